// A platform operation that failed, as a value: what was attempted, on which path, and the
// system's reason. Front ends turn it into words with FailureMessage.
#pragma once

#include <string>

namespace catena {

enum class FailureKind {
    FolderUnreachable, // the folder the chooser should open in is gone
    OpenWordFile,
    ReadWordFile,
    WriteReport,
    OpenHelpPage,
    ReportFolderMissing,
    OutOfMemory, // a command could not finish; `path` says which
    BadSettings, // values of the settings file at `path` not taken; `detail` says which and why
    DictionaryUnreadable, // a file of the dictionary at `path`; `package` holds it, if Debian's
};

struct Failure {
    FailureKind kind;
    std::string path;    // the file, folder or address concerned
    int error = 0;       // errno, 0 when unknown
    std::string detail;  // what the platform said, when it said more than an errno
    std::string file;    // for a report: its file name; `path` is then its folder
    std::string package; // for a dictionary: its Debian package, "" for the user's own
};

// One Italian sentence naming what failed, the path and the reason.
[[nodiscard]] std::string FailureMessage(const Failure& failure);
// The reason alone, in Italian ("permesso negato", "il file o la cartella non esiste", ...).
[[nodiscard]] std::string ReasonText(int error);

} // namespace catena
