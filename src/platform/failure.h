// A platform operation that failed, as a value: what was attempted, on which path, and the
// system's reason. Front ends turn it into words with FailureMessage.
#pragma once

#include <string>
#include <vector>

namespace catena {

enum class FailureKind {
    FolderUnreachable, // the folder the chooser should open in is gone
    OpenWordFile,
    ReadWordFile,
    WriteReport,
    OpenHelpPage,
    ReportFolderMissing,
    OutOfMemory,   // a command could not finish; `path` says which
    BadSettings,   // values of the settings file at `path` not taken; `detail` says which and why,
                   // one mistake a line
    WriteSettings, // the settings file at `path` could not be written
    DictionaryUnreadable, // a file of the dictionary at `path`; `package` holds it, if Debian's
    ShippedDictionaryUnreadable, // a file of the dictionary that comes with the program
    PlayerWordsUnreadable,       // the player's own words at `path`, or writing a word to them
};

// One file of several that failed together, and the errno.
struct FileError {
    std::string file;
    int error = 0;
};

struct Failure {
    FailureKind kind;
    std::string path;                 // the file, folder or address concerned
    int error = 0;                    // errno, 0 when unknown
    std::string detail;               // what the platform said, when it said more than an errno
    std::string file;                 // for a report: its file name; `path` is then its folder
    std::vector<FileError> moreFiles; // for reports: the others that failed with `file`
    std::string
        package; // for a dictionary: the Debian package to install, "" for one of the user's
};

// Who shows the message: the window stays open after a failure, the command-line checker ends.
enum class FrontEnd { Window, CommandLine };

// One Italian sentence naming what failed, the path and the reason, and what it means for the
// user of that front end.
[[nodiscard]] std::string FailureMessage(const Failure& failure,
                                         FrontEnd frontEnd = FrontEnd::Window);
// The reason alone, in Italian ("permesso negato", "il file o la cartella non esiste", ...).
[[nodiscard]] std::string ReasonText(int error);

} // namespace catena
