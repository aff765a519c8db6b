// The open-file dialog on its record, the same for every platform: the request taken from the
// record, the platform's chooser, and the chosen path written back.
#include "open_file_record.h"

#include "platform.h"
#include "system.h"

#include <algorithm>

namespace catena {
namespace {

// The texts of the filter, split at their NULs; a last text without its NUL counts too.
std::vector<std::string> filterTexts(const std::string& filter) {
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t end = std::min(filter.find('\0', start), filter.size());
        texts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

// How many characters, the final NUL counted, a text buffer of the record can take.
std::size_t capacityOf(const std::string& buffer, std::uint32_t declared) {
    return std::min<std::size_t>(buffer.size(), declared);
}

// Writes the text and one NUL at the start of the buffer, when it has room for both; the rest
// of the buffer stays.
bool writeWithNul(std::string& buffer, std::uint32_t declared, const std::string& text) {
    if (text.size() + 1 > capacityOf(buffer, declared))
        return false;
    buffer.replace(0, text.size() + 1, text + '\0');
    return true;
}

// The offsets of the file's name and of its extension (or of the final NUL, without one).
void setNameOffsets(OPENFILENAME& ofn, const std::string& path) {
    const std::size_t nameStart = path.find_last_of("/\\") + 1; // 0 when there is no folder
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    ofn.nFileOffset = static_cast<std::uint16_t>(nameStart);
    ofn.nFileExtension = static_cast<std::uint16_t>(hasExtension ? dot + 1 : path.size());
}

std::string folderOf(const std::string& path) {
    return os::TextOf(os::PathOf(path).parent_path()); // "/" for a file at the top
}

} // namespace

std::vector<FileFilter> FileFiltersOf(const std::string& filter) {
    const std::vector<std::string> texts = filterTexts(filter);
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i + 1 < texts.size() && !texts[i].empty(); i += 2)
        filters.push_back({texts[i], texts[i + 1]});
    return filters;
}

OpenFileRequest OpenFileRequestOf(const OPENFILENAME& ofn) {
    return {
        .owner = ofn.hwndOwner,
        .title = ofn.lpstrTitle,
        .filters = FileFiltersOf(ofn.lpstrFilter),
        .folder = ofn.lpstrInitialDir,
        .fileName = WithoutPadding(ofn.lpstrFile.substr(0, ofn.lpstrFile.find('\0'))),
        .mustExist = (ofn.Flags & OFN_FILEMUSTEXIST) != 0,
    };
}

std::string WithoutPadding(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool TakeChosenFile(Platform& platform, OPENFILENAME& ofn, const std::string& path) {
    if (!writeWithNul(ofn.lpstrFile, ofn.nMaxFile, path))
        return false;
    setNameOffsets(ofn, path);
    (void)writeWithNul(ofn.lpstrFileTitle, ofn.nMaxFileTitle, path.substr(ofn.nFileOffset));
    // A file named without the chooser may stand in a folder that does not exist: the current
    // folder then stays, and the load tells which file it cannot open.
    int error = 0;
    (void)platform.SetCurrentFolder(folderOf(path), error);
    return true;
}

int Platform::GetOpenFileNameA(OPENFILENAME& ofn) {
    const std::optional<std::string> path = ShowFileChooser(OpenFileRequestOf(ofn));
    return path && TakeChosenFile(*this, ofn, *path) ? 1 : 0;
}

} // namespace catena
