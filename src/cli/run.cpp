// catena-check: CARICA on the named file, DOPPI ?, CATENA ? and ESCI, as the window runs them.
#include "run.h"

#include "cli_platform.h"
#include "dictionary_run.h"
#include "findings.h"
#include "load_notices.h"
#include "mapped_file.h"
#include "open_file_name.h"
#include "output_format.h"
#include "program.h"
#include "system.h"
#include "word_input.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace catena::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Usage =
    "Uso: catena-check [--simple | --double] [--report-dir CARTELLA] FILE\n"
    "     catena-check [--formato=testo|gnu|json] [--nessun-resoconto] [...] FILE | -\n"
    "     catena-check [le stesse opzioni] [--dizionario[=PERCORSO]] [--ponti] [--suggerimenti]\n"
    "                  [--parole-mie FILE] FILE\n"
    "\n"
    "Verifica la catena di parole in FILE (una parola per riga) come fa il programma catena\n"
    "premendo CARICA, DOPPI ?, CATENA ? ed ESCI, e scrive \"CatErrori.txt\" e \"CatRegole.txt\".\n"
    "FILE può essere anche \"-\" (l'ingresso standard) o una pipe come <(comando).\n"
    "\n"
    "  --double             catena doppia: ammessi anche due passi fra parole vicine "
    "(predefinito)\n"
    "  --simple             catena semplice: un solo passo fra parole vicine\n"
    "  --report-dir CARTELLA  cartella dei due resoconti (predefinita: la cartella corrente)\n"
    "  --nessun-resoconto   non scrive i resoconti\n"
    "  --formato=FORMATO    ciò che stampa sull'uscita standard:\n"
    "                         testo  i cinque contatori, uno per riga (predefinito)\n"
    "                         gnu    una riga FILE:RIGA: errore: ... per ogni uso ripetuto di\n"
    "                                una parola e per ogni passo non permesso, poi i cinque\n"
    "                                contatori su una riga\n"
    "                         json   un documento JSON con le chiavi file, modo, righe_lette,\n"
    "                                parole, doppi, errori_regole, parole_ripetute (parola,\n"
    "                                righe) e passi_errati (riga, precedente, parola)\n"
    "  --dizionario         controlla anche che ogni parola sia nel dizionario italiano\n"
    "                       (hunspell-it e witalian): le parole sconosciute vanno in fondo\n"
    "                       a CatErrori.txt, una volta ciascuna, e sono contate in Sconosciute=\n"
    "  --dizionario=PERCORSO  lo stesso con un altro dizionario di hunspell (PERCORSO.dic\n"
    "                       e PERCORSO.aff)\n"
    "  --parole-mie FILE    le proprie parole, una per riga (\"*PAROLA\" ne rifiuta una);\n"
#if defined(_WIN32) // where DefaultPlayerWordsPath looks on each system
    "                       senza l'opzione %APPDATA%\\catena\\parole.txt, se c'è\n"
#else
    "                       senza l'opzione ~/.config/catena/parole.txt, se c'è\n"
#endif
    "  --ponti              dopo i contatori, per ogni errore di regola le due parole e fino a\n"
    "                       cinque parole del dizionario che le collegano (\"nessun ponte\"\n"
    "                       se non ce ne sono)\n"
    "  --suggerimenti       dopo i contatori (e i ponti), per ogni parola sconosciuta fino a\n"
    "                       cinque parole del dizionario a un passo: \"CAXA: forse CASA, CARA\"\n"
    "                       (con --formato=json, come con --ponti: \"ponti\" in passi_errati e\n"
    "                       \"suggerimenti\" in sconosciute)\n"
    "  -h, --help           mostra questo aiuto\n"
    "  -V, --version        mostra la versione\n"
    "  --                   fine delle opzioni: ciò che segue è il FILE\n"
    "\n"
    "Le righe sono contate da 1, come in un editor, comprese quelle ignorate.\n"
    "Sull'errore standard avvisa di ciò che il caricamento scarta: righe che cominciano con una\n"
    "lettera minuscola, parole tagliate a una lettera accentata, un file senza parole.\n"
    "Con --dizionario stampa anche un sesto contatore (Sconosciute=). Una parola è nel\n"
    "dizionario se lo è in minuscolo o con l'accento sull'ultima vocale (CITTA vale città);\n"
    "i nomi propri e le sigle no.\n"
    "Codice di uscita: 0 nessun errore, 1 doppi, errori di regola o parole sconosciute trovati,\n"
    "2 uso errato, file, cartella o dizionario non utilizzabili, uscita che non si può scrivere.\n";

constexpr std::string_view Version = "catena-check " CATENA_VERSION "\n";

struct Options {
    bool doubleChain = true;
    std::string reportDir;
    bool writeReports = true;
    OutputFormat format = OutputFormat::Text;
    std::string file;
    bool help = false;
    bool version = false;
    bool wordCheck = false;
    std::string dictionaryPath;             // "" for the system's dictionary
    std::optional<std::string> playerWords; // none for the default file
    bool bridges = false;
    bool suggestions = false;
};

enum class ValueOption { Absent, Taken, Missing };

// Takes the value of option `name`, given as "NAME VALUE" or "NAME=VALUE".
ValueOption valueOf(std::span<const std::string_view> args, std::size_t& i, std::string_view name,
                    std::string& value) {
    const std::string_view arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size())
            return ValueOption::Missing;
        value = args[++i];
        return ValueOption::Taken;
    }
    if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return ValueOption::Taken;
    }
    return ValueOption::Absent;
}

// Parses the arguments; returns the reason when they are not of the usage's form.
std::optional<std::string> parse(std::span<const std::string_view> args, Options& options) {
    bool modeGiven = false;
    bool onlyOperands = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string value;
        if (onlyOperands || arg == "-" || !arg.starts_with("-")) {
            if (!options.file.empty())
                return "un solo FILE, per favore (in più: " + std::string(arg) + ")";
            options.file = arg;
        } else if (arg == "--") {
            onlyOperands = true;
        } else if (arg == "--simple" || arg == "--double") {
            if (modeGiven && options.doubleChain != (arg == "--double"))
                return "--simple e --double si escludono a vicenda";
            modeGiven = true;
            options.doubleChain = (arg == "--double");
        } else if (const ValueOption given = valueOf(args, i, "--report-dir", value);
                   given != ValueOption::Absent) {
            if (given == ValueOption::Missing)
                return "manca la cartella dopo --report-dir";
            if (value.empty())
                return std::string("la cartella dopo ") + std::string(arg) + " è vuota";
            options.reportDir = value;
        } else if (const ValueOption given = valueOf(args, i, "--formato", value);
                   given != ValueOption::Absent) {
            if (given == ValueOption::Missing)
                return "manca il formato dopo --formato (testo, gnu o json)";
            const std::optional<OutputFormat> format = OutputFormatNamed(value);
            if (!format)
                return "formato sconosciuto: \"" + value + "\" (testo, gnu o json)";
            options.format = *format;
        } else if (arg == "--nessun-resoconto") {
            options.writeReports = false;
        } else if ((arg == "--dizionario" || arg.starts_with("--dizionario="))) {
            options.wordCheck = true;
            if (arg.starts_with("--dizionario=")) {
                options.dictionaryPath = arg.substr(std::string_view("--dizionario=").size());
                if (options.dictionaryPath.empty())
                    return "manca il percorso del dizionario dopo --dizionario=";
            }
        } else if (const ValueOption given = valueOf(args, i, "--parole-mie", value);
                   given != ValueOption::Absent) {
            if (given == ValueOption::Missing || value.empty())
                return "manca il file dopo --parole-mie";
            options.playerWords = value;
        } else if (arg == "--ponti") {
            options.bridges = true;
        } else if (arg == "--suggerimenti") {
            options.suggestions = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version" || arg == "-V") {
            options.version = true;
        } else {
            return "opzione sconosciuta: " + std::string(arg);
        }
    }
    if (!options.help && !options.version && options.file.empty())
        return "manca il FILE da verificare";
    return std::nullopt;
}

// The report folder as an absolute path, or the reason it cannot take the reports.
std::optional<std::string> reportFolder(const std::string& given, std::string& folder) {
    folder = os::AbsoluteFolderPath(given.empty() ? std::string(".") : given);
    if (folder.empty())
        return ReasonText(ENOENT);
    const fs::path path = os::PathOf(folder);
    std::error_code ec;
    if (!fs::exists(path, ec))
        return ReasonText(ENOENT);
    if (!fs::is_directory(path, ec))
        return ReasonText(ENOTDIR);
    if (os::CheckFolderWritable(folder) != 0)
        return ReasonText(errno);
    return std::nullopt;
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

void printNotices(const LoadNotices& notices, std::ostream& err) {
    for (const std::string& line : NoticeLines(notices))
        err << "catena-check: " << line << '\n';
}

void print(const Options& options, const FormState& form, const Dictionary* dictionary,
           std::ostream& out) {
    if (options.format == OutputFormat::Text) {
        WriteText(form, out);
        return;
    }
    const Findings findings = FindingsOf(form, dictionary, options.bridges || options.suggestions);
    if (options.format == OutputFormat::Gnu)
        WriteGnu(options.file, form, findings, out);
    else
        WriteJson(options.file, form, findings, out);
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
        return flushed(out, err, ExitClean);
    }
    if (options.version) {
        out << Version;
        return flushed(out, err, ExitClean);
    }

    std::string folder;
    if (options.writeReports) {
        if (auto problem = reportFolder(options.reportDir, folder)) {
            err << "catena-check: la cartella dei resoconti \"" << folder
                << "\" non è utilizzabile: " << *problem << ".\n";
            return ExitTrouble;
        }
    }
    std::string problem;
    const std::optional<WordInput> input = WordInput::Open(options.file, problem);
    if (!input) {
        err << "catena-check: " << problem << '\n';
        return ExitTrouble;
    }
    if (input->LoadPath().size() + 1 > OpenFileBufferChars) {
        err << "catena-check: il percorso del file \"" << options.file
            << "\" è troppo lungo: passa i " << OpenFileBufferChars - 1 << " caratteri.\n";
        return ExitTrouble;
    }
    // The dictionary is read meanwhile.
    std::optional<DictionaryLoading> dictionary;
    if (options.wordCheck || options.bridges || options.suggestions)
        dictionary.emplace(options.dictionaryPath,
                           options.playerWords.value_or(DefaultPlayerWordsPath()));

    CliPlatform platform(err);
    Program program(platform, Settings{folder, {}});
    if (!options.doubleChain)
        program.SelectSimpleChain();
    program.LoadWordFile(input->LoadPath());
    if (platform.Failed())
        return ExitTrouble;
    const FormState& form = program.State();
    printNotices(form.Results.Notices, err);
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
    if (options.writeReports) {
        program.WriteReportsAndQuit();
        if (platform.Failed())
            return ExitTrouble;
    }

    print(options, form, program.WordDictionary().get(), out);
    // JSON has them in its document.
    if (options.bridges && options.format != OutputFormat::Json)
        PrintBridges(form, *program.WordDictionary(), out);
    if (options.suggestions && options.format != OutputFormat::Json)
        PrintSuggestions(form, *program.WordDictionary(), out);
    const bool errorsFound =
        form.DupCount > 0 || RuleErrorCount(form) > 0 || UnknownWordCount(form) > 0;
    if (keepDictionary && program.WordDictionary())
        new std::shared_ptr<const Dictionary>(program.WordDictionary()); // never freed, on purpose
    return flushed(out, err, errorsFound ? ExitErrorsFound : ExitClean);
}

} // namespace catena::cli
