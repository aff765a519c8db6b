/*
 * Runs two searches through the dictionary's words: chains between two given words, and the
 * shortest chain beside each chain of a word file. TakeSetterOption fills SetterOptions one
 * argument at a time; SetterOptionsProblem has to accept them before RunChainSearch runs, since
 * that unwraps the two words without a check. Both runs get their words from searchWords, which
 * reads an index from the cache or builds it from the dictionary, and marks the words to skip in
 * an array beside it. Results go to `out` and messages to `err`, so `out` holds nothing but a word
 * file, JSON or the par lines.
 */
#include "setter_run.h"

#include "chain_par.h"
#include "cli_platform.h"
#include "dictionary_run.h"
#include "load_notices.h"
#include "program.h"
#include "run.h"
#include "search_words.h"
#include "spelling_dictionary.h"
#include "system.h"
#include "word_input.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

namespace catena::cli {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The most chains --tutti lists without a number.
constexpr std::size_t MostChainsListed = 100;

// The whole text has to be the number: "12x" stops from_chars before the end and gives nullopt, as
// do an empty text and a number too large for long.
std::optional<long> numberIn(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The word as the loader would clean it: capitals A to Z (small letters taken as capitals).
std::optional<std::string> wordIn(std::string_view given) {
    std::string word;
    for (char c : given) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        // Anything outside A to Z refuses the whole word rather than being dropped: "casa" gives
        // CASA, but "perché" gives nullopt because of the bytes of its é.
        if (c < 'A' || c > 'Z')
            return std::nullopt;
        word += c;
    }
    if (word.empty())
        return std::nullopt;
    return word;
}

// A word file read by the loader, as CARICA reads it.
struct LoadedRows {
    // Members are destroyed in reverse order, so the program goes before the platform it was built
    // on, and the input, which may hold a memory file, goes last. Keep this order. The pointers
    // also keep each object at its address when LoadedRows is moved.
    std::unique_ptr<WordInput> input;
    std::unique_ptr<CliPlatform> platform;
    std::unique_ptr<Program> program;
};

std::optional<LoadedRows> loadRows(const std::string& file, std::ostream& err) {
    LoadedRows loaded;
    std::string problem;
    std::optional<WordInput> opened = WordInput::Open(file, problem);
    // Only standard input or a pipe can fail here; a plain path that cannot be read shows up in
    // the load below.
    if (!opened) {
        err << "catena-check: " << problem << '\n';
        return std::nullopt;
    }
    loaded.input = std::make_unique<WordInput>(std::move(*opened));
    loaded.platform = std::make_unique<CliPlatform>(err);
    loaded.program = std::make_unique<Program>(*loaded.platform, Settings{});
    loaded.program->LoadWordFile(loaded.input->LoadPath());
    // The load's outcome is read from the platform, so this test has to come after LoadWordFile
    // and before the program's state is used.
    if (loaded.platform->Failed())
        return std::nullopt;
    return loaded;
}

// `leftOut` runs parallel to the index: the entry at a WordId is 1 when the search must skip that
// word. Empty means that no word is marked. The marks stay out of `words`, so one cached index
// serves whatever --comuni and --evita ask.
struct SearchWords {
    std::unique_ptr<ChainWords> words;
    std::vector<std::uint8_t> leftOut;
};

// The index of the dictionary's words is kept in the cache folder for the next run, named
// after what it is made of: the dictionary's files and the player's words, with their sizes and
// times. A cache that cannot be read or written only costs the time to make the index again.
std::string indexCachePath(const SetterOptions& options) {
    const std::string folder = DefaultCacheFolder();
    // An empty path turns the cache off: cachedIndex then finds nothing and keepIndex writes
    // nothing.
    if (folder.empty())
        return {};
    const DictionaryFiles files = SystemDictionaryFiles();
    // This text is part of what is hashed, so changing it gives every cache a new name and the old
    // ones are no longer read.
    std::string identity = "indice 1";
    for (const std::string* path :
         {&files.affix, &files.words, &files.supplement, &options.playerWords}) {
        std::error_code ec;
        const fs::path file = os::PathOf(*path);
        const auto size = fs::file_size(file, ec);
        const auto time = fs::last_write_time(file, ec);
        // The clock's count may be wider than long long (libc++'s is 128 bits).
        const auto ticks = static_cast<long long>(time.time_since_epoch().count());
        // A file that does not exist gives "-" for its size, so creating it later changes the
        // identity, and with it the cache's name.
        identity +=
            '\n' + *path + ' ' +
            (ec ? std::string("-") : std::to_string(static_cast<unsigned long long>(size))) + ' ' +
            std::to_string(ticks);
    }
    char name[48];
    // With a 64-bit size_t the name takes 9 + 16 + 7 = 32 characters, which fits the 48 with its
    // final zero.
    std::snprintf(name, sizeof name, "percorso-%016zx.indice", std::hash<std::string>{}(identity));
    return os::TextOf(os::PathOf(folder) / name);
}

std::unique_ptr<ChainWords> cachedIndex(const std::string& path) {
    if (path.empty())
        return nullptr;
    std::size_t size = 0;
    bool regular = false;
    const void* bytes = os::MapFileForReading(path, size, regular);
    if (bytes == nullptr)
        return nullptr;
    std::unique_ptr<ChainWords> words =
        ChainWords::Load(std::string_view(static_cast<const char*>(bytes), size));
    // The bytes are unmapped before the index is returned, so what Load gives must not point into
    // them. A null from Load is passed on, and searchWords then builds the index anew.
    os::UnmapFile(bytes, size);
    return words;
}

// Written under another name and then renamed, so that a reader never sees half of it; the
// caches of other dictionaries go.
void keepIndex(const ChainWords& words, const std::string& path) {
    if (path.empty())
        return;
    std::error_code ec;
    const fs::path file = os::PathOf(path);
    fs::create_directories(file.parent_path(), ec);
    // When the folder cannot be listed, the iterator starts at its end and the loop does nothing.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = os::TextOf(entry.path().filename());
        // The prefix spares whatever else is in the cache folder. A ".nuovo" file left by an
        // interrupted run carries it too and is removed; the cache of the same name stays until
        // the rename replaces it.
        if (name.starts_with("percorso-") && entry.path() != file)
            fs::remove(entry.path(), ec);
    }
    fs::path written = file;
    written += ".nuovo";
    {
        // The block closes the stream before the file gets its permissions and its final name.
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        const std::string bytes = words.Save();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return fs::remove(written, ec), void();
    }
    // Set before the rename, so the cache appears under its final name already limited to its
    // owner.
    fs::permissions(written, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::rename(written, file, ec);
}

// The dictionary's word list, indexed (from the cache when it is there), with the rare words
// left out for --comuni and the words of --evita.
std::optional<SearchWords> searchWords(const SetterOptions& options, std::ostream& err) {
    SearchWords search;
    const std::string cache = indexCachePath(options);
    // The marks for --comuni need the word frequencies, which come from the dictionary and not
    // from the index, so with that option the cache is passed over and the dictionary loaded.
    if (!options.commonOnly)
        search.words = cachedIndex(cache);
    if (!search.words) {
        DictionaryLoading loading("", options.playerWords);
        SpellingDictionary::Loaded loaded = loading.take();
        if (const Failure* failure = std::get_if<Failure>(&loaded)) {
            CliPlatform(err).ShowFailure(*failure);
            return std::nullopt;
        }
        // `loaded` owns the dictionary, so this reference is good only within the block; RareWords
        // has to be called before it ends.
        const auto& dictionary = *std::get<std::unique_ptr<SpellingDictionary>>(loaded);
        // The words the player refuses the dictionary turns down itself.
        search.words = std::make_unique<ChainWords>(SearchWordsOf(
            dictionary.ListWords(), dictionary.Players().AcceptedWords(), {}, &dictionary));
        // Saved before any word is marked, and with --comuni too, so the next run without that
        // option can use it.
        keepIndex(*search.words, cache);
        if (options.commonOnly) {
            search.leftOut = RareWords(*search.words, dictionary);
            // No marks at all is taken to mean that the dictionary has no frequencies, and stops
            // the run rather than searching among all the words.
            if (search.leftOut.empty()) {
                err << "catena-check: --comuni: il dizionario non ha le frequenze delle parole.\n";
                return std::nullopt;
            }
        }
    }
    if (!options.avoidFile.empty()) {
        std::optional<LoadedRows> avoided = loadRows(options.avoidFile, err);
        if (!avoided)
            return std::nullopt;
        // Makes room for a mark at each WordId when --comuni has made none; marks already there
        // are kept.
        search.leftOut.resize(search.words->Size(), 0);
        const DisplayList& rows = avoided->program->State().List1;
        for (RowIndex row = 0; row < rows.RowCount(); ++row) {
            std::string_view word = rows.Row(row);
            // A row that restarts a chain begins with "=", which is not part of the word: "=CASA"
            // is looked up as CASA. A word the index lacks needs no mark and is passed over.
            if (word.starts_with('='))
                word.remove_prefix(1);
            if (const std::optional<WordId> id = search.words->Find(word))
                search.leftOut[*id] = 1;
        }
    }
    return search;
}

std::string modeName(bool doubleChain) {
    return doubleChain ? "doppia" : "semplice";
}

// Turns the 0 that stands for no --limite into the search's own limit, so that messages and JSON
// give the number really used.
int limitOf(const SetterOptions& options) {
    return options.mostSteps > 0 ? options.mostSteps : DefaultMostSteps;
}

std::string stepsText(int steps) {
    return std::to_string(steps) + (steps == 1 ? " passo" : " passi");
}

// Why no chain was found, after "nessuna catena da X a Y".
std::string noChainText(ChainOutcome outcome, int limit) {
    // Names the limit only when the limit ended the search, as in "entro 5 passi"; any other
    // outcome without a chain is put down to the dictionary's words.
    if (outcome == ChainOutcome::NoneWithinLimit)
        return "entro " + stepsText(limit);
    return "con le parole del dizionario";
}

// The separator goes before each word but the first, which is known by the text still being empty:
// CANE and CARE with " " give "CANE CARE".
std::string joined(const std::vector<std::string>& chain, std::string_view separator) {
    std::string text;
    for (const std::string& word : chain)
        text += (text.empty() ? "" : std::string(separator)) + word;
    return text;
}

} // namespace

bool TakeSetterOption(std::span<const std::string_view> args, std::size_t& i,
                      SetterOptions& options, std::optional<std::string>& problem) {
    const std::string_view arg = args[i];
    auto numberAfter = [&](std::string_view name, auto& value, long least) {
        // Skips the name and its "=": for "--tutti=5" the name has 7 characters, so the number
        // starts at index 8. "--tutti=" leaves an empty text, which is refused like a number below
        // `least`.
        const std::optional<long> number = numberIn(arg.substr(name.size() + 1));
        if (!number || *number < least)
            problem = "dopo " + std::string(name) + "= ci vuole un numero da " +
                      std::to_string(least) + " in su";
        else
            value = static_cast<std::remove_reference_t<decltype(value)>>(*number);
    };
    if (arg == "--percorso") {
        // Both words must follow: with 4 arguments, --percorso at index 1 takes 2 and 3, while at
        // index 2 it is refused. `i` then moves to the last argument, so a lone word after the
        // option counts as taken.
        if (i + 2 >= args.size()) {
            problem = "--percorso vuole due parole: --percorso DA A";
            i = args.size() - 1;
            return true;
        }
        options.path = true;
        options.from = args[++i];
        options.to = args[++i];
    } else if (arg == "--par") {
        options.par = true;
    } else if (arg == "--tutti") {
        options.mostChains = MostChainsListed;
    } else if (arg.starts_with("--tutti=")) {
        numberAfter("--tutti", options.mostChains, 1);
    } else if (arg.starts_with("--limite=")) {
        numberAfter("--limite", options.mostSteps, 1);
    } else if (arg == "--comuni") {
        options.commonOnly = true;
    } else if (arg == "--evita" || arg.starts_with("--evita=")) {
        if (arg == "--evita") {
            if (i + 1 >= args.size()) {
                problem = "manca il file dopo --evita";
                return true;
            }
            options.avoidFile = args[++i];
        } else {
            options.avoidFile = arg.substr(std::string_view("--evita=").size());
        }
        if (options.avoidFile.empty())
            problem = "manca il file dopo --evita";
    } else {
        return false;
    }
    return true;
}

std::optional<std::string> SetterOptionsProblem(const SetterOptions& options, bool fileGiven,
                                                OutputFormat format) {
    // An option counts as given when its value differs from the default in SetterOptions, so a
    // default changed there must be changed here as well.
    const bool searchOnly = options.mostChains != 1 || options.commonOnly ||
                            !options.avoidFile.empty() || options.mostSteps != 0;
    if (options.path && options.par)
        return "--percorso e --par si escludono a vicenda";
    if (options.path && fileGiven)
        return "--percorso non vuole un FILE";
    if (!options.path && !options.par && searchOnly)
        return "--tutti, --comuni, --evita e --limite valgono solo con --percorso o --par";
    if (options.par && options.mostChains != 1)
        return "--tutti vale solo con --percorso";
    // Text and JSON suit both searches; gnu passes only with --par, whose results have a line in a
    // file to point to.
    if ((options.path || options.par) && format != OutputFormat::Text &&
        format != OutputFormat::Json && !(options.par && format == OutputFormat::Gnu))
        return options.path ? "con --percorso il formato è testo o json"
                            : "con --par il formato è testo, gnu o json";
    if (options.path) {
        // RunChainSearch relies on this check when it unwraps the same two words.
        for (const std::string& word : {options.from, options.to}) {
            if (!wordIn(word))
                return "«" + word + "» non è una parola: solo lettere da A a Z";
        }
    }
    return std::nullopt;
}

int RunChainSearch(const SetterOptions& options, bool doubleChain, OutputFormat format,
                   std::ostream& out, std::ostream& err) {
    std::optional<SearchWords> search = searchWords(options, err);
    if (!search)
        return ExitTrouble;
    ChainQuery query;
    query.from = *wordIn(options.from);
    query.to = *wordIn(options.to);
    query.doubleChain = doubleChain;
    query.mostSteps = limitOf(options);
    query.mostChains = options.mostChains;
    query.leftOut = std::move(search->leftOut);
    const ChainResult result = ShortestChains(*search->words, query);
    const bool found = result.outcome == ChainOutcome::Found;

    if (format == OutputFormat::Json) {
        Json document;
        document["da"] = query.from;
        document["a"] = query.to;
        document["modo"] = modeName(doubleChain);
        document["limite"] = query.mostSteps;
        // Null rather than 0 when there is no chain, since 0 would read as a length.
        document["passi"] = found ? Json(result.steps) : Json(nullptr);
        document["catene"] = result.chains;
        out << document.dump() << '\n';
    } else {
        // A word file: each chain after the first begins with a restart row.
        for (std::size_t c = 0; c < result.chains.size(); ++c) {
            // Two chains from CASA are told apart by their first rows: the first is written
            // "CASA", the second "=CASA".
            for (std::size_t w = 0; w < result.chains[c].size(); ++w)
                out << (c > 0 && w == 0 ? "=" : "") << result.chains[c][w] << '\n';
        }
    }
    if (!found) {
        err << "catena-check: nessuna catena da " << query.from << " a " << query.to << ' '
            << noChainText(result.outcome, query.mostSteps) << " nella catena "
            << modeName(doubleChain) << ".\n";
    }
    out.flush();
    return found ? ExitClean : ExitErrorsFound;
}

int RunPar(const SetterOptions& options, const std::string& file, bool doubleChain,
           OutputFormat format, std::ostream& out, std::ostream& err) {
    // `rows` and `lines` below refer into this program's state, so `loaded` must live until the
    // output is written.
    std::optional<LoadedRows> loaded = loadRows(file, err);
    if (!loaded)
        return ExitTrouble;
    // What the load dropped, as the check of the same file tells it.
    for (const std::string& line : NoticeLines(loaded->program->State().Results.Notices))
        err << "catena-check: " << line << '\n';
    // Comes after the file's load, so an unreadable file ends the run before the dictionary is
    // loaded.
    std::optional<SearchWords> search = searchWords(options, err);
    if (!search)
        return ExitTrouble;
    const DisplayList& rows = loaded->program->State().List1;
    const RowLines& lines = loaded->program->State().Results.Lines;
    const int limit = limitOf(options);
    const std::vector<ChainPar> pars =
        ChainPars(rows, *search->words, doubleChain, search->leftOut, limit);

    if (format == OutputFormat::Json) {
        Json chains = Json::array();
        for (const ChainPar& par : pars) {
            const bool found = par.shortest.outcome == ChainOutcome::Found;
            chains.push_back(
                {{"riga", lines.LineOf(par.firstRow)},
                 {"da", par.first},
                 {"a", par.last},
                 {"passi", par.steps},
                 {"piu_breve", found ? Json(par.shortest.steps) : Json(nullptr)},
                 {"catena", found ? Json(par.shortest.chains.front()) : Json::array()}});
        }
        Json document;
        document["file"] = file;
        document["modo"] = modeName(doubleChain);
        document["limite"] = limit;
        document["catene"] = std::move(chains);
        // The file name may hold bytes that are not UTF-8, on which a plain dump() throws; here
        // they are replaced instead.
        out << document.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    } else {
        for (const ChainPar& par : pars) {
            if (format == OutputFormat::Gnu)
                out << file << ':' << lines.LineOf(par.firstRow) << ": nota: ";
            out << par.first << " → " << par.last << ": " << stepsText(par.steps);
            if (par.shortest.outcome == ChainOutcome::Found)
                out << ", il più breve " << par.shortest.steps << ": "
                    << joined(par.shortest.chains.front(), " ");
            else
                out << ", il più breve: nessuna catena "
                    << noChainText(par.shortest.outcome, limit);
            out << '\n';
        }
    }
    out.flush();
    // A chain for which the search finds nothing is still a result, so it does not change the exit
    // code.
    return ExitClean;
}

} // namespace catena::cli
