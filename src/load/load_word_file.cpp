// The load command. A confirmed choice starts over from the start values (the folder and the
// chain mode are kept); a file that cannot be read leaves the window as it was before the
// choice. While the file is read the window handles its events every few milliseconds, so a
// menu item or ESCI can run in the middle of the load; the loop then stops if the program is
// ending or a load chosen meanwhile has taken over.
#include "load_word_file.h"

#include "choose_open_file.h"
#include "system.h"
#include "word_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>
#include <string>
#include <vector>

namespace catena {
namespace {

// Large enough for the cleaning to spread over the cores, small enough to handle events often.
constexpr std::size_t ChunkBytes = 8 << 20;
constexpr std::size_t SmallChunkBytes = 64 << 10;
constexpr auto EventSlice = std::chrono::milliseconds(20);

const std::string& wordFileFilter() {
    static const std::string filter =
        std::string("Files txt (*.txt)") + '\0' + "*.txt" + '\0' + "Tutti i file (*)" + '\0' + "*";
    return filter;
}

// Opens the word file for reading. Only a regular file is taken: a folder would fail at the
// first read, and a pipe or a device could block the window or never end.
FileHandle openWordFile(const std::string& path, int& error, std::string& detail) {
    FileHandle file(os::OpenRegularFileForReading(path));
    if (!file) {
        error = errno;
        if (error == 0)
            detail = "non è un file normale";
    }
    return file;
}

class EventSlicer {
public:
    bool due() { return std::chrono::steady_clock::now() >= m_next; }
    void handled() { m_next = std::chrono::steady_clock::now() + EventSlice; }

private:
    std::chrono::steady_clock::time_point m_next{};
};

enum class ReadOutcome { Done, Failed, Stopped };

// Reads the file into List1, letting the window handle its events between chunks.
ReadOutcome readRows(FormState& form, Platform& platform, LoadContext& context, std::FILE* file,
                     int& error) {
    const std::uint64_t serial = context.serial;
    // The rows never hold more bytes than the file.
    // A file that gives no size (an empty one, or one of the system's) is read in small chunks.
    std::size_t chunkBytes = SmallChunkBytes;
    if (const std::uint64_t fileSize = os::FileSize(file); fileSize > 0) {
        const auto size = static_cast<std::size_t>(fileSize);
        form.List1.Reserve(0, size);
        chunkBytes = std::min(ChunkBytes, size + 1);
    }
    WordFileCleaner cleaner(form.List1);
    RawBuffer<char> chunk(chunkBytes);
    EventSlicer slicer;
    for (;;) {
        if (slicer.due()) {
            if (!platform.DoEvents() || context.serial != serial)
                return ReadOutcome::Stopped;
            slicer.handled();
        }
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        cleaner.Feed(std::string_view(chunk.data(), got));
        form.LinesRead = cleaner.LinesRead();
        if (got < chunk.size()) {
            if (std::ferror(file)) {
                error = errno;
                return ReadOutcome::Failed;
            }
            break;
        }
    }
    cleaner.Finish();
    form.LinesRead = cleaner.LinesRead();
    form.BreakMark = std::string(cleaner.BreakMark());
    return ReadOutcome::Done;
}

// A load that cannot be completed leaves the window as it was before the choice.
void putBack(FormState& form, LoadContext& context) {
    context.wordFile.reset();
    if (context.restorePoint)
        RestoreLoadedState(form, std::move(*context.restorePoint));
    context.restorePoint.reset();
}

void copySorted(FormState& form) {
    form.List2.AddAllOf(form.List1);
    form.Idx = form.List1.RowCount();
    if (!form.List1.Empty())
        form.CurLine = std::string(form.List1.Row(form.List1.RowCount() - 1));
}

void showLoaded(FormState& form) {
    form.Label7.Visible = false;
    form.List2.Visible = true;
    form.List3.Visible = true;
    form.Label2.Visible = true;
    form.Label3.Visible = true;
    form.CmdDoppi.Visible = true;
    if (form.LinesRead)
        form.nuinput.Caption += std::to_string(*form.LinesRead);
    form.nuoutput.Caption += std::to_string(form.List1.RowCount());
}

} // namespace

void LoadWordFile(FormState& form, Platform& platform, LoadContext& context) {
    if (form.LastFolder.empty())
        form.LastFolder = platform.CurrentFolder();
    if (int error = 0; !platform.SetCurrentFolder(form.LastFolder, error)) {
        platform.ShowFailure(
            {.kind = FailureKind::FolderUnreachable, .path = form.LastFolder, .error = error});
        form.LastFolder.clear(); // the next load starts from the current folder again
        return;
    }

    const std::string chosen =
        ChooseOpenFile(platform, context.record, context.owner, wordFileFilter());
    if (chosen.empty())
        return;
    form.LastFolder = platform.CurrentFolder();
    const std::string path = chosen.substr(0, chosen.size() - 1); // less the NUL

    int error = 0;
    std::string detail;
    FileHandle file = openWordFile(path, error, detail);
    if (!file) {
        platform.ShowFailure(
            {.kind = FailureKind::OpenWordFile, .path = path, .error = error, .detail = detail});
        return;
    }

    // Start over. A load under way (this one was chosen from inside it) is abandoned, and what
    // stood before that load remains the state to put back.
    if (context.running > 0)
        (void)TakeLoadedState(form);
    else
        context.restorePoint = TakeLoadedState(form);
    ++context.serial;
    context.wordFile = std::move(file);
    form.ChosenFile = path;

    form.List1.Visible = false;
    form.CmdVai.Visible = false;
    platform.Repaint();

    ++context.running;
    ReadOutcome outcome = ReadOutcome::Failed;
    try {
        outcome = readRows(form, platform, context, context.wordFile.get(), error);
    } catch (const std::bad_alloc&) {
        error = ENOMEM; // a file too large for the memory left
    }
    --context.running;
    if (outcome == ReadOutcome::Stopped)
        return;
    if (outcome == ReadOutcome::Failed) {
        putBack(form, context);
        platform.ShowFailure({.kind = FailureKind::ReadWordFile, .path = path, .error = error});
        return;
    }
    form.List1.Visible = true;
    form.Label7.Visible = true;
    platform.Repaint();
    try {
        copySorted(form);
    } catch (const std::bad_alloc&) {
        putBack(form, context);
        platform.ShowFailure({.kind = FailureKind::ReadWordFile, .path = path, .error = ENOMEM});
        return;
    }
    context.restorePoint.reset();
    showLoaded(form);
    ++context.completed;
}

} // namespace catena
