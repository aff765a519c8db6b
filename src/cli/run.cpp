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
#include "sarif_format.h"
#include "setter_run.h"
#include "system.h"
#include "word_input.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace catena::cli {
namespace {

namespace fs = std::filesystem;

// Printed as it stands by --help. It is one literal made of adjacent pieces, so the #if inside can
// swap a single line as long as each branch is a complete string piece.
constexpr std::string_view Usage =
    "Uso: catena-check [--semplice | --doppia] [--cartella-resoconti CARTELLA] FILE...\n"
    "     catena-check [--formato=testo|gnu|json|sarif] [--nessun-resoconto] [...] FILE... | -\n"
    "     catena-check [le stesse opzioni] [--dizionario[=PERCORSO]] [--ponti] [--suggerimenti]\n"
    "                  [--parole-mie FILE] FILE...\n"
    "     catena-check --percorso DA A [--semplice | --doppia] [--tutti[=N]] [--comuni]\n"
    "                  [--evita FILE] [--limite=N] [--formato=testo|json]\n"
    "     catena-check --par [--semplice | --doppia] [--comuni] [--evita FILE] [--limite=N]\n"
    "                  [--formato=testo|gnu|json] FILE\n"
    "\n"
    "Verifica la catena di parole in FILE (una parola per riga) come fa il programma catena\n"
    "premendo CARICA, DOPPI ?, CATENA ? ed ESCI, e scrive \"CatErrori.txt\" e \"CatRegole.txt\".\n"
    "FILE può essere anche \"-\" (l'ingresso standard) o una pipe come <(comando).\n"
    "\n"
    "  --doppia, --double   catena doppia: ammessi anche due passi fra parole vicine "
    "(predefinito)\n"
    "  --semplice, --simple  catena semplice: un solo passo fra parole vicine\n"
    "  --cartella-resoconti CARTELLA, --report-dir CARTELLA\n"
    "                       cartella dei due resoconti (predefinita: la cartella corrente)\n"
    "  --nessun-resoconto   non scrive i resoconti\n"
    "  --formato=FORMATO    ciò che stampa sull'uscita standard:\n"
    "                         testo  i cinque contatori, uno per riga (predefinito)\n"
    "                         gnu    una riga FILE:RIGA: errore: ... per ogni uso ripetuto di\n"
    "                                una parola e per ogni passo non permesso, poi i cinque\n"
    "                                contatori su una riga\n"
    "                         json   un documento JSON con le chiavi file, modo, righe_lette,\n"
    "                                parole, doppi, errori_regole, parole_ripetute (parola,\n"
    "                                righe) e passi_errati (riga, precedente, parola)\n"
    "                         sarif  un registro SARIF 2.1.0: un risultato per ogni riga del\n"
    "                                formato gnu, con le regole catena/doppio, catena/passo e\n"
    "                                catena/parola\n"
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
    "  --ponti              dopo i contatori, per ogni errore di regola le due parole e la riga\n"
    "                       dei ponti come la finestra la mostra sotto gli errori: fino a\n"
    "                       cinque parole del dizionario che le collegano, con i segni dei due\n"
    "                       passi, senza quelle già nella catena (o un ponte di più parole, o\n"
    "                       \"Nessun ponte nel dizionario\"):\n"
    "                       \"CASA -> COSE: Ponti: COSA #/#, CASE #/#\"; poi per ogni\n"
    "                       parola sconosciuta il motivo e fino a cinque parole a un passo:\n"
    "                       \"CAXA (non è nel dizionario): forse CASA, CARA\"\n"
    "  --suggerimenti       senza --ponti, dopo i contatori solo le parole a un passo da ogni\n"
    "                       parola sconosciuta: \"CAXA: forse CASA, CARA\" (con --formato=json,\n"
    "                       come con --ponti: \"ponti\" in passi_errati e \"suggerimenti\" in\n"
    "                       sconosciute)\n"
    "  --percorso DA A      la catena più breve da DA ad A fra le parole del dizionario\n"
    "                       (witalian), stampata come file di parole, una per riga\n"
    "  --tutti[=N]          con --percorso, fino a N catene più brevi (senza N, fino a 100);\n"
    "                       dalla seconda in poi la prima parola comincia con \"=\"\n"
    "  --evita FILE         con --percorso o --par, non passa per le parole di FILE\n"
    "  --comuni             con --percorso o --par, solo parole comuni (quelle che hanno una\n"
    "                       frequenza nel dizionario)\n"
    "  --limite=N           con --percorso o --par, cerca catene fino a N passi (predefinito 12)\n"
    "  --par                per ogni catena di FILE (dalla prima parola all'ultima, ricominciando\n"
    "                       alle righe \"=\") i passi usati e i passi della catena più breve:\n"
    "                       CASA → MARE: 5 passi, il più breve 3: CASA CARA MARA MARE\n"
    "  -h, --help           mostra questo aiuto\n"
    "  -V, --version        mostra la versione\n"
    "  --                   fine delle opzioni: ciò che segue è il FILE\n"
    "\n"
    "Con più di un FILE ciascuno è verificato per conto suo e il codice di uscita è il peggiore;\n"
    "i resoconti sono scritti solo se è data la cartella, ognuno in una sottocartella che ha il\n"
    "nome del suo file. Con json un documento per file, uno per riga; con sarif un solo registro.\n"
    "Le righe sono contate da 1, come in un editor, comprese quelle ignorate.\n"
    "Sull'errore standard avvisa di ciò che il caricamento scarta: righe che cominciano con una\n"
    "lettera minuscola, parole tagliate a una lettera accentata, un file senza parole.\n"
    "Con --dizionario stampa anche un sesto contatore (Sconosciute=). Una parola è nel\n"
    "dizionario se lo è in minuscolo o con l'accento sull'ultima vocale (CITTA vale città);\n"
    "i nomi propri e le sigle no.\n"
    "Codice di uscita: 0 nessun errore, 1 doppi, errori di regola o parole sconosciute trovati,\n"
    "2 uso errato, file, cartella o dizionario non utilizzabili, uscita che non si può scrivere.\n"
    "Con --percorso: 0 catena trovata, 1 nessuna catena entro il limite, 2 parole o file non\n"
    "utilizzabili.\n";

// CATENA_VERSION must expand to a string literal, since it is joined to its neighbours at compile
// time.
constexpr std::string_view Version = "catena-check " CATENA_VERSION "\n";

// Filled by parse and only read afterwards. The defaults are what a bare FILE gets: double chain,
// both reports in the current folder, the counters as text.
struct Options {
    bool doubleChain = true;
    // Empty means that no folder was given: one file then reports into ".", several files write no
    // reports at all.
    std::string reportDir;
    bool writeReports = true;
    OutputFormat format = OutputFormat::Text;
    std::vector<std::string> files;
    bool help = false;
    bool version = false;
    bool wordCheck = false;
    std::string dictionaryPath;             // "" for the system's dictionary
    std::optional<std::string> playerWords; // none for the default file
    bool bridges = false;
    SetterOptions setter;
    bool suggestions = false;
};

// Absent leaves the index and the value untouched, so the caller can go on to try another option;
// Missing means the name was the last argument.
enum class ValueOption { Absent, Taken, Missing };

// Takes the value of option `name`, given as "NAME VALUE" or "NAME=VALUE".
ValueOption valueOf(std::span<const std::string_view> args, std::size_t& i, std::string_view name,
                    std::string& value) {
    const std::string_view arg = args[i];
    if (arg == name) {
        // The next argument is taken whatever it looks like, even if it starts with "-". Moving i
        // onto it makes parse's loop step past it: with "--formato json uno.txt" the next argument
        // parsed is uno.txt.
        if (i + 1 >= args.size())
            return ValueOption::Missing;
        value = args[++i];
        return ValueOption::Taken;
    }
    // The "=" has to come right after the name, so "--formatox" is not taken for "--formato".
    // "--formato=" counts as Taken with an empty value, which the caller has to judge.
    if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return ValueOption::Taken;
    }
    return ValueOption::Absent;
}

// The report folder, under its Italian name or its English one.
ValueOption reportFolderOption(std::span<const std::string_view> args, std::size_t& i,
                               std::string& value) {
    // The second name is tried only after Absent; after Taken, i may already stand on the value,
    // and a second try would read that as an option.
    const ValueOption given = valueOf(args, i, "--cartella-resoconti", value);
    return given != ValueOption::Absent ? given : valueOf(args, i, "--report-dir", value);
}

// With several files, each file's reports go into a folder named after the file.
std::string reportSubfolderOf(const std::string& file) {
    if (file == "-")
        return "ingresso-standard";
    // "catene/uno.txt" gives "uno.txt". A path ending in a separator has no file name, and "." or
    // ".." would lead to the report folder itself or to its parent, so these become "file".
    const std::string name = os::TextOf(os::PathOf(file).filename());
    return name.empty() || name == "." || name == ".." ? "file" : name;
}

// Parses the arguments; returns the reason when they are not of the usage's form.
std::optional<std::string> parse(std::span<const std::string_view> args, Options& options) {
    // Tells a chain mode that was asked for from the default one, so that --semplice alone does
    // not clash with doubleChain being true from the start.
    bool modeGiven = false;
    bool onlyOperands = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string value;
        std::optional<std::string> setterProblem;
        // Tested first, so that after "--" even "--ponti" is a file name. A lone "-" is a FILE
        // too, standing for standard input.
        if (onlyOperands || arg == "-" || !arg.starts_with("-")) {
            options.files.emplace_back(arg);
        } else if (arg == "--") {
            onlyOperands = true;
        } else if (arg == "--simple" || arg == "--double" || arg == "--semplice" ||
                   arg == "--doppia") {
            const bool doubleChain = arg == "--double" || arg == "--doppia";
            // Repeating the same mode is accepted; only two different ones are refused.
            if (modeGiven && options.doubleChain != doubleChain)
                return "--semplice e --doppia si escludono a vicenda";
            modeGiven = true;
            options.doubleChain = doubleChain;
        } else if (const ValueOption given = reportFolderOption(args, i, value);
                   given != ValueOption::Absent) {
            // arg is a copy made before i moved, so the message names the option as it was typed
            // and not its value.
            if (given == ValueOption::Missing)
                return "manca la cartella dopo " + std::string(arg);
            // An empty folder has to be refused here, because further on an empty reportDir reads
            // as "not given".
            if (value.empty())
                return std::string("la cartella dopo ") + std::string(arg) + " è vuota";
            options.reportDir = value;
        } else if (const ValueOption given = valueOf(args, i, "--formato", value);
                   given != ValueOption::Absent) {
            if (given == ValueOption::Missing)
                return "manca il formato dopo --formato (testo, gnu, json o sarif)";
            // An empty value, as in "--formato=", goes through the same lookup. When the option is
            // repeated the last format holds.
            const std::optional<OutputFormat> format = OutputFormatNamed(value);
            if (!format)
                return "formato sconosciuto: \"" + value + "\" (testo, gnu, json o sarif)";
            options.format = *format;
        } else if (arg == "--nessun-resoconto") {
            options.writeReports = false;
        } else if ((arg == "--dizionario" || arg.starts_with("--dizionario="))) {
            // The path is accepted only after "=". valueOf would also take the next argument, and
            // in "--dizionario uno.txt" that is the FILE to check.
            options.wordCheck = true;
            if (arg.starts_with("--dizionario=")) {
                options.dictionaryPath = arg.substr(std::string_view("--dizionario=").size());
                // Refused because an empty dictionaryPath already stands for the system's
                // dictionary.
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
        } else if (TakeSetterOption(args, i, options.setter, setterProblem)) {
            // A true result says only that the argument belonged to the chain search; what was
            // wrong with it comes back separately in setterProblem.
            if (setterProblem)
                return *setterProblem;
        } else {
            return "opzione sconosciuta: " + std::string(arg);
        }
    }
    // Help and version need no FILE, so the checks below are skipped. The loop has still seen
    // every argument, so an unknown option next to --help is reported as an error.
    if (options.help || options.version)
        return std::nullopt;
    // Checks that involve several options wait until the loop is over, since the options may come
    // in any order.
    if (auto problem = SetterOptionsProblem(options.setter, !options.files.empty(), options.format))
        return problem;
    // Only --percorso can do without a FILE: it takes its two words from the command line.
    if (!options.setter.path && options.files.empty())
        return "manca il FILE da verificare";
    if (options.setter.par && options.files.size() > 1)
        return "con --par un solo FILE";
    // The same condition under which run makes one subfolder per file. "a/uno.txt" and "b/uno.txt"
    // would both go to "uno.txt", and the second file's reports would land on the first's.
    if (options.files.size() > 1 && !options.reportDir.empty() && options.writeReports) {
        std::vector<std::string> names;
        for (const std::string& file : options.files)
            names.push_back(reportSubfolderOf(file));
        // Sorting brings equal names side by side, which is all that adjacent_find can see.
        std::sort(names.begin(), names.end());
        if (auto same = std::adjacent_find(names.begin(), names.end()); same != names.end())
            return "due FILE hanno lo stesso nome \"" + *same +
                   "\": i loro resoconti andrebbero nella stessa cartella";
    }
    return std::nullopt;
}

// The report folder as an absolute path, or the reason it cannot take the reports.
std::optional<std::string> reportFolder(const std::string& given, std::string& folder) {
    // Set before the checks, because run names this folder in its message when one of them fails.
    folder = os::AbsoluteFolderPath(given.empty() ? std::string(".") : given);
    if (folder.empty())
        return ReasonText(ENOENT);
    const fs::path path = os::PathOf(folder);
    // With an error_code these calls do not throw; a folder that cannot be examined comes back as
    // false and is refused.
    std::error_code ec;
    if (!fs::exists(path, ec))
        return ReasonText(ENOENT);
    if (!fs::is_directory(path, ec))
        return ReasonText(ENOTDIR);
    // errno carries the reason here, so nothing that might change it may come between the call and
    // ReasonText.
    if (os::CheckFolderWritable(folder) != 0)
        return ReasonText(errno);
    return std::nullopt;
}

// What was written to `out` reaches it: a status of 2 and a message when it could not.
int flushed(std::ostream& out, std::ostream& err, int status) {
    // Cleared so that a value left by some earlier call is not given as the reason. The stream
    // remembers failures, so the test after the flush also catches a write that failed long
    // before; errno may then still be 0, and the message goes out without a reason.
    errno = 0;
    out.flush();
    if (out)
        return status;
    // Copied before the message is written, as writing to err can change errno.
    const int error = errno;
    err << "catena-check: impossibile scrivere sull'uscita standard"
        << (error != 0 ? ": " + ReasonText(error) : std::string()) << ".\n";
    // Replaces the status of the check, even 1 for errors found: whoever reads the output cannot
    // rely on having all of it.
    return ExitTrouble;
}

// With several files each notice names its file, as the gnu format does.
void printNotices(const LoadNotices& notices, const std::string& file, bool several,
                  std::ostream& err) {
    // With one file the line carries no name; with several it reads "catena-check: uno.txt: ...".
    for (const std::string& line : NoticeLines(notices))
        err << "catena-check: " << (several ? file + ": " : std::string()) << line << '\n';
}

// Text, gnu and JSON are written file by file. SARIF only collects here, because all the files
// share one document, which run writes after the last of them.
void print(const Options& options, const std::string& file, const FormState& form,
           const Findings& findings, SarifLog& sarif, std::ostream& out) {
    if (options.format == OutputFormat::Text)
        WriteText(form, out);
    else if (options.format == OutputFormat::Gnu)
        WriteGnu(file, form, findings, out);
    else if (options.format == OutputFormat::Json)
        WriteJson(file, form, findings, out);
    else
        sarif.Add(file, findings);
}

// Lasts for the whole process and is read at the end of run, so KeepDictionaryAtExit has to be
// called before that.
bool keepDictionary = false;

// What the files of one run share: the options, the dictionary, the SARIF log.
struct FileCheck {
    // A reference: the Options in run must outlive this object, and do, being declared before it.
    const Options& options;
    // May be false while options.writeReports is true: run turns reports off for several files
    // without a folder.
    bool writeReports;
    // Holds a value only if an option needs the dictionary; run starts it before the first file.
    std::optional<DictionaryLoading> loading;
    // Null until the first file that gets as far as needing it, then shared by the files after it.
    std::shared_ptr<const Dictionary> dictionary;
    SarifLog sarif;
    // Tells run to stop, as opposed to a status of 2 that concerns one file alone.
    bool dictionaryFailed = false;
};

// CARICA, DOPPI ?, CATENA ? and ESCI on one file, its output printed; its exit status.
int checkFile(FileCheck& check, const std::string& file, const std::string& folder,
              std::ostream& out, std::ostream& err) {
    const Options& options = check.options;
    std::string problem;
    const std::optional<WordInput> input = WordInput::Open(file, problem);
    if (!input) {
        err << "catena-check: " << problem << '\n';
        return ExitTrouble;
    }
    // The longest path accepted has OpenFileBufferChars - 1 characters, the number given in the
    // message. LoadPath is measured, not the name as typed, because it is what gets loaded.
    if (input->LoadPath().size() + 1 > OpenFileBufferChars) {
        err << "catena-check: il percorso del file \"" << file << "\" è troppo lungo: passa i "
            << OpenFileBufferChars - 1 << " caratteri.\n";
        return ExitTrouble;
    }
    // Declared before program, so it is destroyed after it. Failures in the program's steps are
    // not returned but noted here, hence the calls to Failed() after loading and after writing the
    // reports.
    CliPlatform platform(err);
    Program program(platform, Settings{folder, {}});
    // Chosen before loading and checking; for the double chain the program is left as it was
    // built.
    if (!options.doubleChain)
        program.SelectSimpleChain();
    program.LoadWordFile(input->LoadPath());
    if (platform.Failed())
        return ExitTrouble;
    // Obtained once and read again after the checks below, so it has to show the program's current
    // state and not a snapshot.
    const FormState& form = program.State();
    printNotices(form.Results.Notices, file, options.files.size() > 1, err);
    program.CheckDoubles();
    // Asked for only now, since nothing up to the doubles check uses it. Only the first file to
    // get here takes the loaded dictionary; later files find check.dictionary set and skip this.
    if (check.loading && !check.dictionary) {
        SpellingDictionary::Loaded loaded = check.loading->take();
        if (const Failure* failure = std::get_if<Failure>(&loaded)) {
            platform.ShowFailure(*failure);
            check.dictionaryFailed = true;
            return ExitTrouble;
        }
        check.dictionary = std::move(std::get<std::unique_ptr<SpellingDictionary>>(loaded));
    }
    if (check.dictionary) {
        // Both settings come before CheckChain, which is where they count. With --ponti or
        // --suggerimenti alone the dictionary is handed over but the word check stays off.
        program.SetDictionary(check.dictionary);
        program.SetWordCheck(options.wordCheck);
    }
    program.CheckChain();
    if (check.writeReports) {
        // Done before printing, so a file whose reports cannot be written ends with status 2 and
        // nothing on standard output for its check.
        program.WriteReportsAndQuit();
        if (platform.Failed())
            return ExitTrouble;
    }

    // Every output draws on the same records: with --ponti or --suggerimenti they hold the
    // bridges and the suggestions too.
    const Dictionary* dictionary = program.WordDictionary().get();
    const bool helps = options.bridges || options.suggestions;
    // Plain text prints the counters straight from form, so the findings are not built for it and
    // stay empty.
    const Findings findings = options.format == OutputFormat::Text && !helps
                                  ? Findings{}
                                  : FindingsOf(form, dictionary, helps);
    print(options, file, form, findings, check.sarif, out);
    // JSON has them in its document; SARIF is the log alone. --ponti's lines hold the
    // suggestions already, with their reasons.
    const bool listedApart =
        options.format == OutputFormat::Text || options.format == OutputFormat::Gnu;
    // The dictionary cannot be null here: --ponti makes run start the loading, and a failed
    // loading has already returned above. With both options given only this branch runs.
    if (options.bridges && listedApart)
        PrintBridges(form, findings, *dictionary, out);
    else if (options.suggestions && listedApart)
        PrintSuggestions(findings, out);
    // Taken from form and not from findings, which are empty for plain text even when there are
    // errors.
    const bool errorsFound =
        form.DupCount > 0 || RuleErrorCount(form) > 0 || UnknownWordCount(form) > 0;
    return errorsFound ? ExitErrorsFound : ExitClean;
}

} // namespace

void KeepDictionaryAtExit() {
    keepDictionary = true;
}

// Settles help and version first, then the two chain searches, and only then checks files. Every
// way out after a successful parse that has written to out passes through flushed, so that a
// failed write changes the status.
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

    // The chain searches read the player's words from their own options, so the choice made here
    // is copied there before either of them starts.
    options.setter.playerWords = options.playerWords.value_or(DefaultPlayerWordsPath());
    // The searches return before the report folder is looked at, so a folder that cannot be used
    // does not stop them.
    if (options.setter.path)
        return flushed(
            out, err,
            RunChainSearch(options.setter, options.doubleChain, options.format, out, err));
    if (options.setter.par)
        return flushed(out, err,
                       RunPar(options.setter, options.files.front(), options.doubleChain,
                              options.format, out, err));

    // With several files the reports are written only into a folder given for them.
    const bool several = options.files.size() > 1;
    // One file without a folder writes into the current one; three files without a folder write no
    // reports.
    const bool writeReports = options.writeReports && (!several || !options.reportDir.empty());
    std::string folder;
    if (writeReports) {
        // Checked once before any file, so an unusable folder ends the run before anything has
        // been printed.
        if (auto problem = reportFolder(options.reportDir, folder)) {
            err << "catena-check: la cartella dei resoconti \"" << folder
                << "\" non è utilizzabile: " << *problem << ".\n";
            return ExitTrouble;
        }
    }
    // The dictionary is read meanwhile, once for every file.
    FileCheck check{options, writeReports, {}, {}, {}};
    // Any of the three options needs the dictionary, not just --dizionario. Starting here lets the
    // first file be loaded while it is being read.
    if (options.wordCheck || options.bridges || options.suggestions)
        check.loading.emplace(options.dictionaryPath,
                              options.playerWords.value_or(DefaultPlayerWordsPath()));
    // Relies on the exit statuses growing with severity: files ending in 1, 2 and 0 give 2.
    int worst = ExitClean;
    for (const std::string& file : options.files) {
        std::string fileFolder = folder;
        if (writeReports && several) {
            fileFolder = os::TextOf(os::PathOf(folder) / os::PathOf(reportSubfolderOf(file)));
            std::error_code ec;
            // A subfolder left by an earlier run is not an error. Only the last level is made, as
            // reportFolder has already found the parent to exist.
            std::filesystem::create_directory(os::PathOf(fileFolder), ec);
            if (ec) {
                err << "catena-check: la cartella dei resoconti \"" << fileFolder
                    << "\" non è utilizzabile: " << ReasonText(ec.value()) << ".\n";
                // Only this file is given up; the ones after it are still checked, and the run
                // ends with 2.
                worst = ExitTrouble;
                continue;
            }
        }
        // Only the text counters need this heading: gnu and JSON are given the file's name to
        // write themselves.
        if (several && options.format == OutputFormat::Text)
            out << file << ":\n";
        const int status = checkFile(check, file, fileFolder, out, err);
        worst = std::max(worst, status);
        // The files after this one would need the same dictionary, so the run stops here; worst
        // already holds 2.
        if (check.dictionaryFailed)
            break;
    }
    // Written even if some files failed or the loop stopped early, so the output is still a
    // complete document with the results collected so far.
    if (options.format == OutputFormat::Sarif)
        check.sarif.Write(out);
    // The extra shared_ptr on the heap keeps the count above zero when check goes out of scope, so
    // the dictionary's destructor does not run.
    if (keepDictionary && check.dictionary)
        new std::shared_ptr<const Dictionary>(check.dictionary); // never freed, on purpose
    return flushed(out, err, worst);
}

} // namespace catena::cli
