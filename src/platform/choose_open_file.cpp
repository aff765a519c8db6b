// The chooser of the word file, over the platform's open-file dialog.
#include "choose_open_file.h"

#include "open_file_record.h"

namespace catena {
namespace {

// The program's module instance: any address that stays the same for the whole run.
const char moduleInstance = 0;

// The fields the chooser sets on each call; the others keep what the dialog last left in them.
void prepareRecord(Platform& platform, OPENFILENAME& record, const void* owner,
                   const std::string& filter) {
    record.lStructSize = 76;
    record.hwndOwner = owner;
    record.hInstance = &moduleInstance;
    record.lpstrFilter = filter + '\0';
    record.lpstrFile = std::string(OpenFileBufferChars, ' ');
    record.nMaxFile = OpenFileBufferChars + 1;
    record.lpstrFileTitle = std::string(OpenFileBufferChars, ' ');
    record.nMaxFileTitle = OpenFileBufferChars + 1;
    record.lpstrInitialDir = platform.CurrentFolder();
    record.lpstrTitle = "Scegli il file da aprire";
    record.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
}

} // namespace

std::string ChooseOpenFile(Platform& platform, OPENFILENAME& record, const void* owner,
                           const std::string& filter) {
    prepareRecord(platform, record, owner, filter);
    if (platform.GetOpenFileNameA(record) == 0)
        return {};
    return WithoutPadding(record.lpstrFile);
}

std::string ChooseNamedFile(Platform& platform, OPENFILENAME& record, const void* owner,
                            const std::string& filter, const std::string& path) {
    prepareRecord(platform, record, owner, filter);
    if (!TakeChosenFile(platform, record, path))
        return {};
    return WithoutPadding(record.lpstrFile);
}

} // namespace catena
