// The load command. A confirmed choice starts over from the start values (the folder and the
// chain mode are kept); a file that cannot be read leaves the window as it was before the
// choice. While the file is read and sorted the window handles its events every few
// milliseconds, so a menu item or ESCI can run in the middle of the load; the load then stops if
// the program is ending or a load chosen meanwhile has taken over.
#include "load_word_file.h"

#include "choose_open_file.h"
#include "system.h"
#include "text_form.h"
#include "word_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace catena {
namespace {

// Large chunks spread best over the cores; the window handles its events while one is counted,
// and between chunks. The memory goes on to the sort.
constexpr std::size_t ChunkBytes = 8 << 20;
constexpr std::size_t SmallChunkBytes = 64 << 10;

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

// Lets the window handle its events once a slice has passed since it last did; false once the
// load must stop: the program is ending, or a load chosen meanwhile has taken over.
class EventSlicer {
public:
    EventSlicer(Platform& platform, const LoadContext& context)
        : m_platform(platform), m_context(context), m_serial(context.serial) {}

    bool handleEventsIfDue() {
        if (std::chrono::steady_clock::now() < m_next)
            return true;
        if (!m_platform.DoEvents() || m_context.serial != m_serial)
            return false;
        m_next = std::chrono::steady_clock::now() + m_context.eventSlice;
        return true;
    }

private:
    Platform& m_platform;
    const LoadContext& m_context;
    std::uint64_t m_serial;
    std::chrono::steady_clock::time_point m_next{};
};

enum class ReadOutcome { Done, Failed, Stopped };

// Reads the file into List1, letting the window handle its events between chunks and while each
// is counted.
ReadOutcome readRows(FormState& form, EventSlicer& slicer, std::FILE* file, int& error) {
    // The rows never hold more bytes than the file.
    // A file that gives no size (an empty one, or one of the system's) is read in small chunks.
    std::size_t chunkBytes = SmallChunkBytes;
    if (const std::uint64_t fileSize = os::FileSize(file); fileSize > 0) {
        const auto size = static_cast<std::size_t>(fileSize);
        form.List1.Reserve(0, size);
        chunkBytes = std::min(ChunkBytes, size + 1);
    }
    WordFileCleaner cleaner(form.List1);
    cleaner.SetWhileWaiting([&] { return slicer.handleEventsIfDue(); });
    RawBuffer<char> chunk(chunkBytes);
    std::optional<Utf16Decoder> utf16; // a UTF-16 file is read as the same text in UTF-8
    TextForm textForm = TextForm::EightBit;
    for (bool first = true;; first = false) {
        if (!slicer.handleEventsIfDue())
            return ReadOutcome::Stopped;
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        const std::string_view bytes(chunk.data(), got);
        if (first) {
            utf16 = Utf16DecoderFor(bytes);
            textForm = MarkedFormOf(bytes);
        }
        if (textForm == TextForm::EightBit && bytes.find('\0') != std::string_view::npos)
            textForm = TextForm::NotText;
        cleaner.Feed(utf16 ? utf16->Decode(bytes) : bytes);
        if (cleaner.Stopped())
            return ReadOutcome::Stopped;
        form.LinesRead = cleaner.LinesRead();
        if (got < chunk.size()) {
            if (std::ferror(file)) {
                error = errno;
                return ReadOutcome::Failed;
            }
            break;
        }
    }
    if (utf16)
        cleaner.Feed(utf16->Finish());
    cleaner.Finish();
    if (cleaner.Stopped())
        return ReadOutcome::Stopped;
    form.LinesRead = cleaner.LinesRead();
    form.BreakMark = std::string(cleaner.BreakMark());
    form.Results.Lines = cleaner.Lines();
    form.Results.Notices = cleaner.Notices();
    form.Results.Notices.form = textForm;
    return ReadOutcome::Done;
}

// A load that cannot be completed leaves the window as it was before the choice.
void putBack(FormState& form, LoadContext& context) {
    context.wordFile.reset();
    if (context.restorePoint)
        RestoreLoadedState(form, std::move(*context.restorePoint));
    context.restorePoint.reset();
}

// Sorts List1 into List2, the window handling its events meanwhile; false when the load must
// stop (and then touches nothing).
bool copySorted(FormState& form, EventSlicer& slicer) {
    if (!form.List2.AddAllOf(form.List1, [&] { return slicer.handleEventsIfDue(); }))
        return false;
    form.Idx = form.List1.RowCount();
    if (!form.List1.Empty())
        form.CurLine = std::string(form.List1.Row(form.List1.RowCount() - 1));
    return true;
}

enum class LoadOutcome { Done, Failed, Stopped };

// Reads the chosen file into List1 and sorts it into List2. A failure puts back what was there
// before and tells the user; a load that must stop leaves everything as it is.
LoadOutcome readAndSort(FormState& form, Platform& platform, LoadContext& context,
                        const std::string& path) {
    EventSlicer slicer(platform, context);
    int error = 0;
    ReadOutcome outcome = ReadOutcome::Failed;
    try {
        outcome = readRows(form, slicer, context.wordFile.get(), error);
    } catch (const std::bad_alloc&) {
        error = ENOMEM; // a file too large for the memory left
    }
    if (outcome == ReadOutcome::Stopped)
        return LoadOutcome::Stopped;
    if (outcome == ReadOutcome::Failed) {
        putBack(form, context);
        platform.ShowFailure({.kind = FailureKind::ReadWordFile, .path = path, .error = error});
        return LoadOutcome::Failed;
    }
    form.List1.Visible = true;
    form.Label7.Visible = true;
    platform.Repaint();
    try {
        if (!copySorted(form, slicer))
            return LoadOutcome::Stopped;
    } catch (const std::bad_alloc&) {
        putBack(form, context);
        platform.ShowFailure({.kind = FailureKind::ReadWordFile, .path = path, .error = ENOMEM});
        return LoadOutcome::Failed;
    }
    return LoadOutcome::Done;
}

// Steps 1 and 2 of every load: the chooser opens in LastFolder, the current folder at the first
// load. False when that folder cannot be made current.
bool enterLastFolder(FormState& form, Platform& platform, int& error) {
    if (form.LastFolder.empty())
        form.LastFolder = platform.CurrentFolder();
    return platform.SetCurrentFolder(form.LastFolder, error);
}

// Reads the chosen file (the chooser's result less its NUL) into the lists.
bool loadChosen(FormState& form, Platform& platform, LoadContext& context,
                const std::string& chosen) {
    form.LastFolder = platform.CurrentFolder();
    const std::string path = chosen.substr(0, chosen.size() - 1); // less the NUL

    int error = 0;
    std::string detail;
    FileHandle file = openWordFile(path, error, detail);
    if (!file) {
        platform.ShowFailure(
            {.kind = FailureKind::OpenWordFile, .path = path, .error = error, .detail = detail});
        return false;
    }

    // Start over. A load under way (this one was chosen from inside it) is abandoned, and what
    // stood before that load remains the state to put back. (Its sort reads a snapshot of its
    // rows, which outlives them.)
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
    const LoadOutcome outcome = readAndSort(form, platform, context, path);
    --context.running;
    if (outcome != LoadOutcome::Done)
        return false;
    context.restorePoint.reset();
    ++context.completed;
    return true;
}

} // namespace

bool LoadWordFile(FormState& form, Platform& platform, LoadContext& context) {
    if (int error = 0; !enterLastFolder(form, platform, error)) {
        platform.ShowFailure(
            {.kind = FailureKind::FolderUnreachable, .path = form.LastFolder, .error = error});
        form.LastFolder.clear(); // the next load starts from the current folder again
        return false;
    }
    const std::string chosen =
        ChooseOpenFile(platform, context.record, context.owner, wordFileFilter());
    if (chosen.empty())
        return false;
    return loadChosen(form, platform, context, chosen);
}

bool LoadWordFile(FormState& form, Platform& platform, LoadContext& context,
                  const std::string& path) {
    // A relative name names a file of the current folder as it is now, before the load moves it.
    const std::filesystem::path named = os::PathOf(path);
    const std::string absolute =
        os::IsAbsolutePath(path) ? path : os::TextOf(os::PathOf(platform.CurrentFolder()) / named);
    // The chooser would open in LastFolder; when that folder is gone, it opens in the current one.
    if (int error = 0; !enterLastFolder(form, platform, error))
        form.LastFolder.clear();
    const std::string chosen =
        ChooseNamedFile(platform, context.record, context.owner, wordFileFilter(), absolute);
    if (chosen.empty()) {
        platform.ShowFailure(
            {.kind = FailureKind::OpenWordFile, .path = absolute, .error = ENAMETOOLONG});
        return false;
    }
    return loadChosen(form, platform, context, chosen);
}

} // namespace catena
