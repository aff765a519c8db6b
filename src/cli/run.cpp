// catena-check: CARICA on the named file, DOPPI ?, CATENA ? and ESCI, as the window runs them.
#include "run.h"

#include "cli_platform.h"
#include "dictionary_run.h"
#include "program.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace catena::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Usage =
    "Uso: catena-check [--simple | --double] [--report-dir CARTELLA] FILE\n"
    "     catena-check [le stesse opzioni] [--dizionario[=PERCORSO]] [--ponti] FILE\n"
    "\n"
    "Verifica la catena di parole in FILE (una parola per riga) come fa il programma catena\n"
    "premendo CARICA, DOPPI ?, CATENA ? ed ESCI, e scrive \"CatErrori.txt\" e \"CatRegole.txt\".\n"
    "\n"
    "  --double             catena doppia: ammessi anche due passi fra parole vicine "
    "(predefinito)\n"
    "  --simple             catena semplice: un solo passo fra parole vicine\n"
    "  --report-dir CARTELLA  cartella dei due resoconti (predefinita: la cartella corrente)\n"
    "  --dizionario         controlla anche che ogni parola sia nel dizionario italiano\n"
    "                       (hunspell-it e witalian): le parole sconosciute vanno in fondo\n"
    "                       a CatErrori.txt, una volta ciascuna, e sono contate in Sconosciute=\n"
    "  --dizionario=PERCORSO  lo stesso con un altro dizionario di hunspell (PERCORSO.dic\n"
    "                       e PERCORSO.aff)\n"
    "  --ponti              dopo i contatori, per ogni errore di regola le due parole e fino a\n"
    "                       cinque parole del dizionario che le collegano (\"nessun ponte\"\n"
    "                       se non ce ne sono)\n"
    "  --help               mostra questo aiuto\n"
    "  --version            mostra la versione\n"
    "\n"
    "Stampa i cinque contatori (RigheT=, RigheQui=, ErrDoppi=, RigheQui=, ErrRegole=), e con\n"
    "--dizionario un sesto (Sconosciute=). Una parola è nel dizionario se lo è in minuscolo o\n"
    "con l'accento sull'ultima vocale (CITTA vale città); i nomi propri e le sigle no.\n"
    "Codice di uscita: 0 nessun errore, 1 doppi, errori di regola o parole sconosciute trovati,\n"
    "2 uso errato o file, cartella o dizionario non utilizzabili.\n";

constexpr std::string_view Version = "catena-check 0.1.0\n";

struct Options {
    bool doubleChain = true;
    std::string reportDir;
    std::string file;
    bool help = false;
    bool version = false;
    bool wordCheck = false;
    std::string dictionaryPath; // "" for the system's dictionary
    bool bridges = false;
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
        } else if (!onlyOperands && arg.starts_with("--report-dir=")) {
            options.reportDir = arg.substr(std::string_view("--report-dir=").size());
        } else if (!onlyOperands && (arg == "--dizionario" || arg.starts_with("--dizionario="))) {
            options.wordCheck = true;
            if (arg.starts_with("--dizionario=")) {
                options.dictionaryPath = arg.substr(std::string_view("--dizionario=").size());
                if (options.dictionaryPath.empty())
                    return "manca il percorso del dizionario dopo --dizionario=";
            }
        } else if (!onlyOperands && arg == "--ponti") {
            options.bridges = true;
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
    const fs::path path = fs::absolute(given.empty() ? fs::path(".") : fs::path(given), ec);
    if (ec)
        return ReasonText(ec.value());
    folder = path.lexically_normal().string();
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (!fs::exists(path, ec))
        return ReasonText(ENOENT);
    if (!fs::is_directory(path, ec))
        return ReasonText(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return ReasonText(errno);
    return std::nullopt;
}

void printCounters(const FormState& form, std::ostream& out) {
    for (const Control* counter :
         {&form.nuinput, &form.nuoutput, &form.nuDoppi, &form.nuLett, &form.nuErrori})
        out << counter->Caption << '\n';
    if (form.nuSconosciute.Visible)
        out << form.nuSconosciute.Caption << '\n';
}

bool keepDictionary = false;

} // namespace

void KeepDictionaryAtExit() {
    keepDictionary = true;
}

int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    Options options;
    if (auto problem = parse(args, options)) {
        err << "catena-check: " << *problem << "\n"
            << "Prova 'catena-check --help'.\n";
        return ExitTrouble;
    }
    if (options.help) {
        out << Usage;
        return ExitClean;
    }
    if (options.version) {
        out << Version;
        return ExitClean;
    }

    std::string folder;
    if (auto problem = reportFolder(options.reportDir, folder)) {
        err << "catena-check: la cartella dei resoconti \"" << folder
            << "\" non è utilizzabile: " << *problem << ".\n";
        return ExitTrouble;
    }
    std::error_code ec;
    const std::string file = fs::absolute(options.file, ec).string();

    // The dictionary is read meanwhile.
    std::optional<DictionaryLoading> dictionary;
    if (options.wordCheck || options.bridges)
        dictionary.emplace(options.dictionaryPath);

    CliPlatform platform(file, err);
    Program program(platform, Settings{folder, {}});
    if (!options.doubleChain)
        program.SelectSimpleChain();
    program.LoadWordFile();
    if (platform.Failed())
        return ExitTrouble;
    program.CheckDoubles();
    if (dictionary) {
        SpellingDictionary::Loaded loaded = dictionary->take();
        if (const Failure* failure = std::get_if<Failure>(&loaded)) {
            platform.ShowFailure(*failure);
            return ExitTrouble;
        }
        program.SetDictionary(std::move(std::get<std::unique_ptr<SpellingDictionary>>(loaded)));
        program.SetWordCheck(options.wordCheck);
    }
    program.CheckChain();
    program.WriteReportsAndQuit();
    if (platform.Failed())
        return ExitTrouble;

    const FormState& form = program.State();
    printCounters(form, out);
    if (options.bridges)
        PrintBridges(form, *program.WordDictionary(), out);
    const bool errorsFound =
        form.DupCount > 0 || RuleErrorCount(form) > 0 || UnknownWordCount(form) > 0;
    if (keepDictionary && program.WordDictionary())
        new std::shared_ptr<const Dictionary>(program.WordDictionary()); // never freed, on purpose
    return errorsFound ? ExitErrorsFound : ExitClean;
}

} // namespace catena::cli
