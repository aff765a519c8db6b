// Italian wording of the failures the platform reports.
#include "failure.h"

#include "system.h" // EDQUOT where <cerrno> lacks it

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace catena {
namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The reports that could not be written, in the folder `path`: one reason for all when they share
// it, else each report with its own.
std::string reportsNotWritten(const Failure& failure) {
    const std::string folder = " nella cartella " + quoted(failure.path);
    if (failure.moreFiles.empty())
        return "Impossibile scrivere il resoconto " + quoted(failure.file) + folder + ": " +
               ReasonText(failure.error) + ".";
    const bool oneReason =
        std::all_of(failure.moreFiles.begin(), failure.moreFiles.end(),
                    [&](const FileError& other) { return other.error == failure.error; });
    if (oneReason) {
        std::string names = quoted(failure.file);
        for (std::size_t i = 0; i < failure.moreFiles.size(); ++i)
            names += (i + 1 == failure.moreFiles.size() ? " e " : ", ") +
                     quoted(failure.moreFiles[i].file);
        return "Impossibile scrivere i resoconti " + names + folder + ": " +
               ReasonText(failure.error) + ".";
    }
    std::string each = quoted(failure.file) + ": " + ReasonText(failure.error);
    for (const FileError& other : failure.moreFiles)
        each += "; " + quoted(other.file) + ": " + ReasonText(other.error);
    return "Impossibile scrivere i resoconti" + folder + " (" + each + ").";
}

} // namespace

std::string ReasonText(int error) {
    switch (error) {
    case 0:
        return "motivo sconosciuto";
    case ENOENT:
        return "il file o la cartella non esiste";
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
    default:
        return "errore di sistema " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

std::string FailureMessage(const Failure& failure, FrontEnd frontEnd) {
    std::string reason = failure.detail.empty() ? ReasonText(failure.error) : failure.detail;
    const std::string& path = failure.path;
    switch (failure.kind) {
    case FailureKind::FolderUnreachable:
        return "Impossibile aprire la cartella \"" + path + "\": " + reason + ".";
    case FailureKind::OpenWordFile:
        return "Impossibile aprire il file \"" + path + "\": " + reason + ".";
    case FailureKind::ReadWordFile:
        return "Errore durante la lettura del file \"" + path + "\": " + reason +
               ". Il caricamento è stato annullato.";
    case FailureKind::WriteReport:
        return reportsNotWritten(failure) +
               (frontEnd == FrontEnd::Window
                    ? " Le liste restano com'erano e il programma non si chiude."
                    : " Nessun resoconto è stato sostituito.");
    case FailureKind::OpenHelpPage:
        return "Impossibile aprire la pagina di aiuto \"" + path + "\": " + reason + ".";
    case FailureKind::OutOfMemory:
        return "Memoria insufficiente per completare \"" + path +
               "\": le liste sono rimaste incomplete.";
    case FailureKind::BadSettings:
        return "Nel file delle impostazioni \"" + path + "\": " + failure.detail;
    case FailureKind::DictionaryUnreadable:
        return "Impossibile leggere il dizionario \"" + path + "\": " + reason + ". " +
               (failure.package.empty()
                    ? "Controllare il percorso del dizionario (senza \".dic\"), oppure usare "
                      "quello predefinito, del pacchetto Debian \"hunspell-it\"."
                    : "Il file viene dal pacchetto Debian \"" + failure.package +
                          "\": installarlo con \"sudo apt install " + failure.package + "\".");
    case FailureKind::ShippedDictionaryUnreadable:
        return "Impossibile leggere il dizionario \"" + path + "\": " + reason + ". " +
#if defined(_WIN32)
               "Il file viene con catena-check.exe e deve stare accanto al programma: "
               "rimetterlo copiandolo di nuovo dall'archivio del programma.";
#else
               "Il file fa parte della pagina: scaricare di nuovo la pagina.";
#endif
    case FailureKind::PlayerWordsUnreadable:
        return "Impossibile usare il file delle proprie parole \"" + path + "\": " + reason +
               ". Il controllo delle parole resta spento finché il file non si può leggere.";
    case FailureKind::ReportFolderMissing:
        return "La cartella dei resoconti \"" + path + "\" non è utilizzabile: " + reason + ".";
    }
    return reason;
}

} // namespace catena
