// Italian wording of the failures the platform reports.
#include "failure.h"

#include "system.h" // EDQUOT where <cerrno> lacks it

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace catena {
namespace {

// Where the window's user chooses another folder for the reports.
constexpr std::string_view OtherReportFolder =
    "Un'altra cartella si sceglie da Strumenti \u2192 \u00ABCartella dei resoconti\u2026\u00BB; "
    "la scelta resta nel file delle impostazioni.";

// The window quotes names with «…», as its own messages do; the command line with "…", as a
// shell would take them.
std::string quoted(const std::string& text, FrontEnd frontEnd) {
    return frontEnd == FrontEnd::Window ? "\u00AB" + text + "\u00BB" : "\"" + text + "\"";
}

// The reports that could not be written, in the folder `path`: one reason for all when they share
// it, else each report with its own.
std::string reportsNotWritten(const Failure& failure, FrontEnd frontEnd) {
    const std::string folder = " nella cartella " + quoted(failure.path, frontEnd);
    // A single report needs the singular wording; without this return, all_of over an empty list
    // would be true and lead to the plural one.
    if (failure.moreFiles.empty())
        return "Impossibile scrivere il resoconto " + quoted(failure.file, frontEnd) + folder +
               ": " + ReasonText(failure.error) + ".";
    // The error numbers are compared, not their wordings: EACCES beside EPERM reads the same but
    // still counts as two reasons.
    const bool oneReason =
        std::all_of(failure.moreFiles.begin(), failure.moreFiles.end(),
                    [&](const FileError& other) { return other.error == failure.error; });
    if (oneReason) {
        std::string names = quoted(failure.file, frontEnd);
        // The last name is joined with " e ", the earlier ones with commas: reports a, b and c
        // give "a", "b" e "c" on the command line.
        for (std::size_t i = 0; i < failure.moreFiles.size(); ++i)
            names += (i + 1 == failure.moreFiles.size() ? " e " : ", ") +
                     quoted(failure.moreFiles[i].file, frontEnd);
        return "Impossibile scrivere i resoconti " + names + folder + ": " +
               ReasonText(failure.error) + ".";
    }
    // With differing reasons each report carries its own, separated by semicolons inside one pair
    // of brackets, so the folder is named just once.
    std::string each = quoted(failure.file, frontEnd) + ": " + ReasonText(failure.error);
    for (const FileError& other : failure.moreFiles)
        each += "; " + quoted(other.file, frontEnd) + ": " + ReasonText(other.error);
    return "Impossibile scrivere i resoconti" + folder + " (" + each + ").";
}

// The mistakes of `lines`, one a line, each after a dash.
std::string mistakeList(const std::string& lines) {
    // Each entry starts with its own line break, so the list can follow the colon of the message
    // directly, and text without any mistakes adds nothing.
    std::string list;
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        // Empty lines are dropped: "a\n\nb" gives two entries, and a final line break adds no
        // third.
        if (end > start)
            list += "\n\u2013 " + lines.substr(start, end - start);
        start = end + 1;
    }
    return list;
}

} // namespace

// Expects an errno value and returns a phrase without a capital or a full stop, because the
// callers set it after a colon and close the sentence themselves.
std::string ReasonText(int error) {
    switch (error) {
    // No error number was recorded, so strerror would have nothing useful to say.
    case 0:
        return "motivo sconosciuto";
    case ENOENT:
        return "il file o la cartella non esiste";
    // Numbers that mean the same to the user share a wording. Two names that have the same number
    // on some platform cannot both be cases, or the switch does not compile there.
    case EACCES:
    case EPERM:
        return "permesso negato";
    case EISDIR:
        return "è una cartella, non un file";
    case ENOTDIR:
        return "una parte del percorso non è una cartella";
    case ENOSPC:
        return "spazio esaurito sul disco";
    case EDQUOT:
        return "quota del disco superata";
    case EROFS:
        return "il disco è di sola lettura";
    case ENAMETOOLONG:
        return "il percorso è troppo lungo";
    case EIO:
        return "errore di lettura o scrittura sul disco";
    case EMFILE:
    case ENFILE:
        return "troppi file aperti";
    case ELOOP:
        return "troppi collegamenti simbolici nel percorso";
    case ETXTBSY:
    case EBUSY:
        return "il file è in uso";
    case ENOMEM:
        return "memoria insufficiente";
    case EFBIG:
        return "il file è troppo grande";
    // The number is kept beside the system's own text, which comes from the C library and need not
    // be in Italian.
    default:
        return "errore di sistema " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

// Builds the whole message for one failure. The kind picks the sentence; the front end decides the
// quotes and, for some kinds, the advice that follows.
std::string FailureMessage(const Failure& failure, FrontEnd frontEnd) {
    // A detail given with the failure wins over the wording of its error number. The kinds that do
    // not use this string are report writing, which words each file's own error, memory shortage
    // and bad settings.
    std::string reason = failure.detail.empty() ? ReasonText(failure.error) : failure.detail;
    const std::string path = quoted(failure.path, frontEnd);
    auto q = [frontEnd](const std::string& text) { return quoted(text, frontEnd); };
    switch (failure.kind) {
    case FailureKind::FolderUnreachable:
        return "Impossibile aprire la cartella " + path + ": " + reason + ".";
    case FailureKind::OpenWordFile:
        return "Impossibile aprire il file " + path + ": " + reason + ".";
    case FailureKind::ReadWordFile:
        return "Errore durante la lettura del file " + path + ": " + reason +
               ". Il caricamento è stato annullato.";
    // Both front ends get the same account of the reports, then a different ending: the window
    // says that the lists stay and the program does not close, and where to choose another folder;
    // the command line says that no report was replaced.
    case FailureKind::WriteReport:
        return reportsNotWritten(failure, frontEnd) +
               (frontEnd == FrontEnd::Window
                    ? " Le liste restano com'erano e il programma non si chiude. " +
                          std::string(OtherReportFolder)
                    : " Nessun resoconto è stato sostituito.");
    case FailureKind::OpenHelpPage:
        return "Impossibile aprire la pagina di aiuto " + path + ": " + reason + ".";
    case FailureKind::OutOfMemory:
        return "Memoria insufficiente per completare " + path +
               ": le liste sono rimaste incomplete.";
    // Here the detail is not a reason but a list of mistakes separated by line breaks, so it goes
    // through mistakeList and the message ends without a full stop.
    case FailureKind::BadSettings:
        return "Nel file delle impostazioni " + path + ":" + mistakeList(failure.detail);
    case FailureKind::WriteSettings:
        return "Impossibile salvare le impostazioni nel file " + path + ": " + reason +
               ". Le scelte fatte valgono fino alla chiusura del programma.";
    case FailureKind::DictionaryUnreadable:
        // Without a package name the advice is to check the path or use the default dictionary;
        // with one, the same name is used both for the package and in the install command.
        return "Impossibile leggere il dizionario " + path + ": " + reason + ". " +
               (failure.package.empty()
                    ? "Controllare il percorso del dizionario (senza " + q(".dic") +
                          "), oppure usare quello predefinito, del pacchetto Debian " +
                          q("hunspell-it") + "."
                    : "Il file viene dal pacchetto Debian " + q(failure.package) +
                          ": installarlo con " + q("sudo apt install " + failure.package) + ".");
    case FailureKind::ShippedDictionaryUnreadable:
        // The advice is chosen when the program is built: the Windows build speaks of a file
        // beside the program, any other build of a file that belongs to the page.
        return "Impossibile leggere il dizionario " + path + ": " + reason + ". " +
#if defined(_WIN32)
               "Il file viene con catena-check.exe e deve stare accanto al programma: "
               "rimetterlo copiandolo di nuovo dall'archivio del programma.";
#else
               "Il file fa parte della pagina: scaricare di nuovo la pagina.";
#endif
    case FailureKind::PlayerWordsUnreadable:
        return "Impossibile usare il file delle proprie parole " + path + ": " + reason +
               ". Il controllo delle parole resta spento finché il file non si può leggere.";
    case FailureKind::ReportFolderMissing:
        // Only the window adds how to choose another folder, since that advice names one of its
        // menus.
        return "La cartella dei resoconti " + path + " non è utilizzabile: " + reason + "." +
               (frontEnd == FrontEnd::Window ? " " + std::string(OtherReportFolder) : "");
    }
    // Reached only by a kind that has no case above. As the switch has no default, a compiler that
    // checks enum switches can warn when a new kind is left without a message.
    return reason;
}

} // namespace catena
