// catena-check: CARICA on the named file, DOPPI ?, CATENA ? and ESCI, as the window runs them.
#include "run.h"

#include "cli_platform.h"
#include "program.h"
#include "system.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace catena::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Usage =
    "Uso: catena-check [--simple | --double] [--report-dir CARTELLA] FILE\n"
    "\n"
    "Verifica la catena di parole in FILE (una parola per riga) come fa il programma catena\n"
    "premendo CARICA, DOPPI ?, CATENA ? ed ESCI, e scrive \"CatErrori.txt\" e \"CatRegole.txt\".\n"
    "\n"
    "  --double             catena doppia: ammessi anche due passi fra parole vicine "
    "(predefinito)\n"
    "  --simple             catena semplice: un solo passo fra parole vicine\n"
    "  --report-dir CARTELLA  cartella dei due resoconti (predefinita: la cartella corrente)\n"
    "  --help               mostra questo aiuto\n"
    "  --version            mostra la versione\n"
    "\n"
    "Stampa i cinque contatori (RigheT=, RigheQui=, ErrDoppi=, RigheQui=, ErrRegole=).\n"
    "Codice di uscita: 0 nessun errore, 1 doppi o errori di regola trovati,\n"
    "2 uso errato o file o cartella non utilizzabili.\n";

constexpr std::string_view Version = "catena-check " CATENA_VERSION "\n";

struct Options {
    bool doubleChain = true;
    std::string reportDir;
    std::string file;
    bool help = false;
    bool version = false;
};

// Parses the arguments; returns the reason when they are not of the usage's form.
std::optional<std::string> parse(std::span<const std::string_view> args, Options& options) {
    bool modeGiven = false;
    bool onlyOperands = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!onlyOperands && arg == "--") {
            onlyOperands = true;
        } else if (!onlyOperands && (arg == "--simple" || arg == "--double")) {
            if (modeGiven && options.doubleChain != (arg == "--double"))
                return "--simple e --double si escludono a vicenda";
            modeGiven = true;
            options.doubleChain = (arg == "--double");
        } else if (!onlyOperands && arg == "--report-dir") {
            if (i + 1 >= args.size())
                return "manca la cartella dopo --report-dir";
            options.reportDir = args[++i];
            if (options.reportDir.empty())
                return "la cartella dopo --report-dir è vuota";
        } else if (!onlyOperands && arg.starts_with("--report-dir=")) {
            options.reportDir = arg.substr(std::string_view("--report-dir=").size());
            if (options.reportDir.empty())
                return "la cartella dopo --report-dir= è vuota";
        } else if (!onlyOperands && arg == "--help") {
            options.help = true;
        } else if (!onlyOperands && arg == "--version") {
            options.version = true;
        } else if (!onlyOperands && arg.starts_with("-") && arg.size() > 1) {
            return "opzione sconosciuta: " + std::string(arg);
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            return "un solo FILE, per favore (in più: " + std::string(arg) + ")";
        }
    }
    if (!options.help && !options.version && options.file.empty())
        return "manca il FILE da verificare";
    return std::nullopt;
}

// The report folder as an absolute path, or the reason it cannot take the reports.
std::optional<std::string> reportFolder(const std::string& given, std::string& folder) {
    std::error_code ec;
    const fs::path path = fs::absolute(given.empty() ? fs::path(".") : os::PathOf(given), ec);
    if (ec)
        return ReasonText(ec.value());
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) // a final separator, not the root
        normal = normal.parent_path();
    folder = os::TextOf(normal);
    if (!fs::exists(path, ec))
        return ReasonText(ENOENT);
    if (!fs::is_directory(path, ec))
        return ReasonText(ENOTDIR);
    if (os::CheckFolderWritable(folder) != 0)
        return ReasonText(errno);
    return std::nullopt;
}

void printCounters(const FormState& form, std::ostream& out) {
    for (const Control* counter :
         {&form.nuinput, &form.nuoutput, &form.nuDoppi, &form.nuLett, &form.nuErrori})
        out << counter->Caption << '\n';
}

// What was written to `out` reaches it: a status of 2 and a message when it could not.
int flushed(std::ostream& out, std::ostream& err, int status) {
    errno = 0;
    out.flush();
    if (out)
        return status;
    const int error = errno;
    err << "catena-check: impossibile scrivere sull'uscita standard"
        << (error != 0 ? ": " + ReasonText(error) : std::string()) << ".\n";
    return ExitTrouble;
}

} // namespace

int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    Options options;
    if (auto problem = parse(args, options)) {
        err << "catena-check: " << *problem << "\n"
            << "Prova 'catena-check --help'.\n";
        return ExitTrouble;
    }
    if (options.help) {
        out << Usage;
        return flushed(out, err, ExitClean);
    }
    if (options.version) {
        out << Version;
        return flushed(out, err, ExitClean);
    }

    std::string folder;
    if (auto problem = reportFolder(options.reportDir, folder)) {
        err << "catena-check: la cartella dei resoconti \"" << folder
            << "\" non è utilizzabile: " << *problem << ".\n";
        return ExitTrouble;
    }
    std::error_code ec;
    const std::string file = os::TextOf(fs::absolute(os::PathOf(options.file), ec));

    CliPlatform platform(file, err);
    Program program(platform, Settings{folder, {}});
    if (!options.doubleChain)
        program.SelectSimpleChain();
    program.LoadWordFile();
    if (platform.Failed())
        return ExitTrouble;
    program.CheckDoubles();
    program.CheckChain();
    program.WriteReportsAndQuit();
    if (platform.Failed())
        return ExitTrouble;

    const FormState& form = program.State();
    printCounters(form, out);
    const bool errorsFound = form.DupCount > 0 || RuleErrorCount(form) > 0;
    return flushed(out, err, errorsFound ? ExitErrorsFound : ExitClean);
}

} // namespace catena::cli
