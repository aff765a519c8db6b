// Lookups in two passes. The first, split over the cores, settles most words at once: the word
// list knows them, or the quick test (affix_filter.h) says hunspell cannot. The rest go to
// hunspell, whose objects are not documented as safe to share between threads: each worker
// takes one of its own from a pool. A hunspell object takes about 45-60 ms and 11 MB to load and
// a spelling about 4 us to check: the first is made when a word needs it (or ahead, on a core
// of its own, see MakeSpellerAside), and more only when the words left for hunspell would keep
// them busy for longer than their loading.
#include "spelling_dictionary.h"

#include "affix_filter.h"
#include "fnv1a.h"
#include "mapped_file.h"
#include "parallel.h"
#include "spellings.h"
#include "supplement_words.h"
#include "system.h"
#include "word_frequencies.h"
#include "word_shape.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <hunspell.h>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

namespace catena {
namespace {

#if defined(_WIN32)
// The names of the files beside catena-check.exe.
constexpr std::string_view ShippedHunspellName = "it_IT";
constexpr std::string_view ShippedWordListName = "italian.txt";
#else
constexpr std::string_view SystemHunspellBase = "/usr/share/hunspell/it_IT";
constexpr std::string_view SystemWordList = "/usr/share/dict/italian";
#endif

constexpr std::size_t MostSpellers = 4;
constexpr std::size_t SpellerLoadMicros = 60000;
constexpr std::size_t HunspellWordMicros = 9; // a word and its accented spellings
constexpr std::size_t WordsPerPart = 20000;
constexpr std::size_t WordsPerTake = 64;

// Runs `work` on a thread of its own, joined with the others; at once where no thread can be
// started (the page's WebAssembly).
template <typename Work>
void startOrRun(JoinedThreads& threads, Work work) {
    if (ThreadsAvailable())
        threads.Start(std::move(work));
    else
        work();
}

// Reads the file, or its first `most` bytes.
std::optional<Failure> readText(const std::string& path, const std::string& package,
                                std::string& text, std::size_t most = SIZE_MAX) {
    const int error = os::ReadWholeFile(path, text, most);
    if (error == 0)
        return std::nullopt;
    return Failure{.kind = FailureKind::DictionaryUnreadable,
                   .path = path,
                   .error = error,
                   .package = package};
}

// Hunspell's word list starts with the number of its words.
bool startsWithCount(std::string_view words) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(words.data(), words.data() + words.size(), count);
    return error == std::errc() && (end == words.data() + words.size() || *end == '\n' ||
                                    *end == '\r' || *end == ' ' || *end == '\t');
}

// The SET line of the affix file; hunspell reads a file without one as ISO 8859-1.
TextEncoding encodingOf(std::string_view affix) {
    for (std::size_t at = 0; at < affix.size();) {
        const std::size_t end = std::min(affix.find('\n', at), affix.size());
        const std::string_view line = affix.substr(at, end - at);
        if (line.starts_with("SET ") || line.starts_with("SET\t")) {
            std::string_view name = line.substr(4);
            name.remove_prefix(std::min(name.find_first_not_of(" \t"), name.size()));
            return EncodingNamed(name.substr(0, name.find_first_of(" \t\r")));
        }
        at = end + 1;
    }
    return TextEncoding::Latin1;
}

// The words the prefix rules write elided (l', dell', quest'), in capitals without the
// apostrophe, as a player's DELL' reaches the check.
std::unordered_set<std::string> elidedFormsOf(std::string_view affix) {
    std::unordered_set<std::string> elided;
    for (std::size_t at = 0; at < affix.size();) {
        const std::size_t end = std::min(affix.find('\n', at), affix.size());
        std::string_view line = affix.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with("PFX "))
            continue;
        // PFX flag strip add [condition]: the fourth field is what the rule writes.
        for (int field = 0; field < 3; ++field) {
            line.remove_prefix(std::min(line.find_first_of(" \t"), line.size()));
            line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        }
        const std::size_t apostrophe = line.find('\'');
        if (apostrophe == 0 || apostrophe == std::string_view::npos)
            continue;
        std::string word(line.substr(0, apostrophe));
        if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            continue;
        for (char& c : word)
            c = static_cast<char>(c - 'a' + 'A');
        elided.insert(std::move(word));
    }
    return elided;
}

// Hunspell keeps one table of letters for all its objects, counted by a plain integer as
// objects are made and destroyed: making or destroying two at once could free the table under
// a third. Every object of the program is made and destroyed under this lock.
std::mutex& spellerLifeLock() {
    // Never destroyed: an object may still be in the making on its own thread as the program
    // ends (catena-check leaves its dictionary standing).
    static std::mutex& lock = *new std::mutex;
    return lock;
}

// Through hunspell's C interface, the same in Debian's libhunspell and in the hunspell that the
// cross builds compile.
struct SpellerDelete {
    void operator()(Hunhandle* speller) const {
        const std::lock_guard lock(spellerLifeLock());
        Hunspell_destroy(speller);
    }
};
using Speller = std::unique_ptr<Hunhandle, SpellerDelete>;

Speller makeSpeller(const std::string& affix, const std::string& words) {
    const std::lock_guard lock(spellerLifeLock());
    return Speller(Hunspell_create(affix.c_str(), words.c_str()));
}

// Hunspell objects for the workers, each used by one thread at a time.
class SpellerPool {
public:
    // No object is made before a word needs one: each takes 45-60 ms, under one lock.
    SpellerPool(std::string affix, std::string words)
        : m_affix(std::move(affix)), m_words(std::move(words)) {}

    ~SpellerPool() {
        if (m_aside.joinable())
            m_aside.join();
    }
    SpellerPool(const SpellerPool&) = delete;
    SpellerPool& operator=(const SpellerPool&) = delete;

    // An idle object; the first one, made now; or the next one given back (or the one being
    // made aside).
    Speller take() {
        for (;;) {
            if (Speller first = tryTake(1))
                return first;
            std::unique_lock lock(m_mutex);
            m_freed.wait(lock, [this] { return !m_idle.empty() || m_made == 0; });
            if (!m_idle.empty())
                return takeIdle();
        }
    }

    // The first object made now on a thread of its own, for a check that will want it.
    void makeFirstAside() {
        {
            const std::lock_guard lock(m_mutex);
            if (m_made > 0)
                return;
            ++m_made;
        }
        m_aside = std::thread([this] {
            Speller speller;
            try {
                speller = makeSpeller(m_affix, m_words);
            } catch (...) {
                // memory ran out: the check makes its own when it needs one
            }
            if (speller) {
                give(std::move(speller));
                return;
            }
            {
                const std::lock_guard lock(m_mutex);
                --m_made;
            }
            m_freed.notify_all();
        });
    }

    // An idle object; a new one while fewer than `most` exist; else none.
    Speller tryTake(std::size_t most) {
        std::unique_lock lock(m_mutex);
        if (!m_idle.empty())
            return takeIdle();
        if (m_made >= most)
            return nullptr;
        ++m_made;
        lock.unlock();
        try {
            return makeSpeller(m_affix, m_words);
        } catch (...) {
            const std::lock_guard relock(m_mutex);
            --m_made;
            throw;
        }
    }

    void give(Speller speller) {
        {
            const std::lock_guard lock(m_mutex);
            m_idle.push_back(std::move(speller));
        }
        m_freed.notify_one();
    }

    // The objects made or being made.
    [[nodiscard]] std::size_t made() const {
        const std::lock_guard lock(m_mutex);
        return m_made;
    }

private:
    Speller takeIdle() {
        Speller speller = std::move(m_idle.back());
        m_idle.pop_back();
        return speller;
    }

    const std::string m_affix;
    const std::string m_words;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    std::vector<Speller> m_idle;
    std::size_t m_made = 0;
    std::thread m_aside;
};

// What the dictionary makes from its files once, kept in the cache folder for the next loads:
// the quick test, and the supplement's words sorted out. A cache file is named after the files
// it was made from, and what they are (path, size, time of change) comes first in it, so that
// one made from other files is never taken.
class CacheFile {
public:
    CacheFile(const std::string& folder, std::string_view kind,
              std::initializer_list<const std::string*> sources) {
        if (folder.empty())
            return;
        for (const std::string* path : sources) {
            os::FileIdentity file;
            if (path->empty())
                continue;
            if (os::IdentifyFile(*path, file) != 0)
                return;
            m_identity += *path + '\n' + std::to_string(file.size) + ' ' +
                          std::to_string(file.changedSeconds) + '.' +
                          std::to_string(file.changedNanoseconds) + ' ' +
                          std::to_string(file.volume) + ':' + std::to_string(file.file) + '\n';
        }
        const std::uint64_t hash = HashOf(m_identity);
        char name[24];
        std::snprintf(name, sizeof name, "-%016llx.bin", static_cast<unsigned long long>(hash));
        m_folder = folder;
        m_path = folder + '/' + std::string(kind) + name;
    }

    // The quick test kept, read where the file is mapped; nothing when there is no such file,
    // it was made from other files, or its bytes are not a whole test.
    [[nodiscard]] std::optional<AffixFilter> mappedQuickTest() const {
        if (m_path.empty())
            return std::nullopt;
        auto file = std::make_shared<const MappedFile>(m_path);
        const std::string head = m_identity + '\0';
        if (!file->Mapped() || !file->Bytes().starts_with(head))
            return std::nullopt;
        const std::string_view kept = file->Bytes().substr(head.size());
        return AffixFilter::InPlace(kept, std::move(file));
    }

    // What was kept, or nothing when there is no such file or it was made from other files.
    [[nodiscard]] std::optional<std::string> read() const {
        std::string bytes;
        if (m_path.empty() || readText(m_path, "", bytes))
            return std::nullopt;
        const std::string head = m_identity + '\0';
        if (!std::string_view(bytes).starts_with(head))
            return std::nullopt;
        bytes.erase(0, head.size());
        return bytes;
    }

    // Written in one step, so that a reader finds a whole file or none; a folder that cannot be
    // written only means no cache.
    void write(std::string_view kept) const {
        if (m_path.empty() || os::MakeFolders(m_folder) != 0)
            return;
        static_cast<void>(os::WriteFileAtomically(m_path, m_identity + '\0' + std::string(kept)));
    }

private:
    std::string m_identity;
    std::string m_folder;
    std::string m_path;
};

} // namespace

struct SpellingDictionary::Parts {
    TextEncoding encoding = TextEncoding::Latin1;
    std::unique_ptr<SupplementWords> supplement;
    std::unique_ptr<SpellerPool> spellers;
    std::unordered_set<std::string> elided;

    // The quick test, made or taken from the cache only when a word needs it: a chain of words
    // that the lists settle never waits for it.
    bool wantQuickTest = true;
    DictionaryFiles files;
    std::string affix;
    mutable std::once_flag quickTestMade;
    mutable std::optional<AffixFilter> quickTest;
    mutable bool quickTestFromCache = false;

    [[nodiscard]] const AffixFilter* quickTestNow() const {
        std::call_once(quickTestMade, [this] { makeQuickTest(); });
        return quickTest ? &*quickTest : nullptr;
    }

    // Without the test (a word list that cannot be read now, a rule it does not follow) every
    // word left goes to hunspell: slower, never wrong.
    void makeQuickTest() const {
        if (!wantQuickTest)
            return;
        const CacheFile cache(files.cacheFolder, "test-rapido",
                              {&files.affix, &files.words, &files.supplement});
        quickTest = cache.mappedQuickTest();
        quickTestFromCache = quickTest.has_value();
        if (quickTest)
            return;
        std::string words;
        if (readText(files.words, files.package, words))
            return;
        quickTest = AffixFilter::Build(
            affix, words, encoding, static_cast<unsigned>(std::max<std::size_t>(1, UsableCores())));
        if (!quickTest)
            return;
        if (supplement)
            quickTest->AddWords(supplement->Words());
        cache.write(quickTest->Saved());
    }

    // Settles what it can of the words: 1 known, 0 unknown, 2 left for the quick test and
    // hunspell. The player's words decide first, then the shape of the word (word_shape.h),
    // then the word list.
    void firstPass(std::span<const std::string_view> words, std::span<std::uint8_t> known,
                   const PlayerWords& player) const {
        // Words in alphabetical order (the word check's) are looked up along the sorted list.
        std::optional<SupplementWords::Walk> walk;
        if (supplement && SupplementWords::InOrder(words))
            walk.emplace(*supplement);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string_view word = words[i];
            if (const PlayerWords::Verdict verdict = player.VerdictOn(word);
                verdict != PlayerWords::Verdict::None) {
                known[i] = verdict == PlayerWords::Verdict::Accepted ? 1 : 0;
                continue;
            }
            const WordShape shape = ShapeOf(word);
            if (word.empty() || shape == WordShape::NotAWord) {
                known[i] = 0; // hunspell takes the empty text for a word
                continue;
            }
            if (supplement && (walk ? walk->KnowsCapitals(word) : supplement->KnowsCapitals(word)))
                known[i] = 1;
            else
                known[i] = shape == WordShape::RomanNumeral ? 0 : 2;
        }
    }

    // An unknown word that hunspell has with a capital (Roma) is a name; in capitals (ONU), an
    // acronym.
    [[nodiscard]] UnknownReason reasonFromHunspell(std::string_view word) const {
        Speller speller = spellers->take();
        UnknownReason reason = UnknownReason::NotInDictionary;
        for (std::string spelling : SpellingsOf(word, encoding)) {
            spelling[0] = static_cast<char>(spelling[0] - 'a' + 'A');
            if (Hunspell_spell(speller.get(), spelling.c_str()) != 0) {
                reason = UnknownReason::ProperName;
                break;
            }
        }
        if (reason == UnknownReason::NotInDictionary &&
            Hunspell_spell(speller.get(), std::string(word).c_str()) != 0)
            reason = UnknownReason::Abbreviation;
        spellers->give(std::move(speller));
        return reason;
    }

    [[nodiscard]] bool hunspellKnows(Hunhandle& speller, std::string_view word) const {
        for (const std::string& spelling : SpellingsOf(word, encoding)) {
            if (Hunspell_spell(&speller, spelling.c_str()) != 0)
                return true;
        }
        return false;
    }

    void secondPass(std::span<const std::string_view> words, const std::vector<std::size_t>& left,
                    std::span<std::uint8_t> known) const {
        // The objects already made are all used; another is made when the words would keep it
        // busy for twice its loading.
        const std::size_t work = left.size() * HunspellWordMicros;
        const std::size_t workers = std::min(
            std::clamp<std::size_t>(std::max(work / (2 * SpellerLoadMicros), spellers->made()), 1,
                                    std::min<std::size_t>(MostSpellers, UsableCores())),
            (left.size() + WordsPerTake - 1) / WordsPerTake);
        std::atomic<std::size_t> next{0};
        ParallelParts(workers, workers, [&](std::size_t worker, std::size_t, std::size_t) {
            // The first worker waits for an object; the others help when they get one at once.
            Speller speller = worker == 0 ? spellers->take() : spellers->tryTake(workers);
            if (!speller)
                return;
            for (std::size_t begin; (begin = next.fetch_add(WordsPerTake)) < left.size();) {
                const std::size_t end = std::min(begin + WordsPerTake, left.size());
                for (std::size_t k = begin; k < end; ++k)
                    known[left[k]] = hunspellKnows(*speller, words[left[k]]) ? 1 : 0;
            }
            spellers->give(std::move(speller));
        });
    }
};

DictionaryFiles SystemDictionaryFiles() {
#if defined(_WIN32)
    // catena-check.exe carries hunspell-it's files and witalian's list beside it.
    const std::string folder = os::ProgramFolder() + '\\';
    return {.affix = folder + std::string(ShippedHunspellName) + ".aff",
            .words = folder + std::string(ShippedHunspellName) + ".dic",
            .supplement = folder + std::string(ShippedWordListName),
            .shipped = true};
#else
    // The page puts the files it carries where Debian installs them.
    const std::string base(SystemHunspellBase);
    return {
        .affix = base + ".aff", .words = base + ".dic", .package = "hunspell-it",
        .supplement = std::string(SystemWordList), .supplementPackage = "witalian",
#if defined(__EMSCRIPTEN__)
        .shipped = true
#endif
    };
#endif
}

DictionaryFiles DictionaryFilesAt(std::string_view pathWithoutDic) {
    const std::string base(pathWithoutDic);
    return {.affix = base + ".aff", .words = base + ".dic"};
}

std::string DefaultCacheFolder() {
#if defined(_WIN32)
    const std::string local = os::EnvironmentValue("LOCALAPPDATA");
    return local.empty() ? std::string() : local + "\\catena";
#else
    const std::string cache = os::EnvironmentValue("XDG_CACHE_HOME");
    if (cache.starts_with('/'))
        return cache + "/catena";
    const std::string home = os::EnvironmentValue("HOME");
    if (home.starts_with('/'))
        return home + "/.cache/catena";
    return {};
#endif
}

std::string DefaultPlayerWordsPath() {
#if defined(_WIN32)
    const std::string roaming = os::EnvironmentValue("APPDATA");
    return roaming.empty() ? std::string() : roaming + "\\catena\\parole.txt";
#else
    const std::string config = os::EnvironmentValue("XDG_CONFIG_HOME");
    if (config.starts_with('/'))
        return config + "/catena/parole.txt";
    const std::string home = os::EnvironmentValue("HOME");
    if (home.starts_with('/'))
        return home + "/.config/catena/parole.txt";
    return {};
#endif
}

LoadedPlayerWords ReadPlayerWords(const std::string& path) {
    std::string text;
    if (path.empty())
        return std::make_shared<const PlayerWords>();
    if (auto failure = readText(path, "", text)) {
        if (failure->error == ENOENT)
            return std::make_shared<const PlayerWords>();
        failure->kind = FailureKind::PlayerWordsUnreadable;
        return *failure;
    }
    return std::make_shared<const PlayerWords>(text);
}

SpellingDictionary::SpellingDictionary(std::shared_ptr<const Parts> parts,
                                       std::shared_ptr<const PlayerWords> playerWords,
                                       std::string playerWordsPath)
    : m_parts(std::move(parts)), m_playerWords(std::move(playerWords)),
      m_playerWordsPath(std::move(playerWordsPath)) {}

SpellingDictionary::~SpellingDictionary() = default;

namespace {

// The supplement from the cache, or read and sorted out (and then kept in the cache).
std::variant<std::unique_ptr<SupplementWords>, Failure> supplementOf(const DictionaryFiles& files,
                                                                     const CacheFile& cache) {
    // A cache file that is not whole is made again.
    if (const std::optional<std::string> kept = cache.read()) {
        if (auto words = SupplementWords::FromPrepared(*kept))
            return words;
    }
    std::string text;
    if (auto failure = readText(files.supplement, files.supplementPackage, text))
        return *failure;
    auto words = std::make_unique<SupplementWords>(text);
    cache.write(words->Prepared());
    return words;
}

} // namespace

SpellingDictionary::Loaded SpellingDictionary::Load(const DictionaryFiles& files, bool quickTest) {
    Loaded loaded = loadFrom(files, quickTest);
    if (auto* failure = std::get_if<Failure>(&loaded);
        failure && files.shipped && failure->kind == FailureKind::DictionaryUnreadable)
        failure->kind = FailureKind::ShippedDictionaryUnreadable;
    return loaded;
}

SpellingDictionary::Loaded SpellingDictionary::loadFrom(const DictionaryFiles& files,
                                                        bool quickTest) {
    // Each file must be there; the word list is read in full only to make the quick test.
    std::string affix, words;
    if (auto failure = readText(files.words, files.package, words, 64))
        return *failure;
    if (auto failure = readText(files.affix, files.package, affix))
        return *failure;
    if (!files.supplement.empty()) {
        std::string head;
        if (auto failure = readText(files.supplement, files.supplementPackage, head, 1))
            return *failure;
    }
    if (!startsWithCount(words))
        return Failure{.kind = FailureKind::DictionaryUnreadable,
                       .path = files.words,
                       .detail = "non è un dizionario di hunspell (la prima riga deve dire quante "
                                 "parole contiene)",
                       .package = files.package};

    LoadedPlayerWords player = ReadPlayerWords(files.playerWords);
    if (const Failure* failure = std::get_if<Failure>(&player))
        return *failure;

    auto parts = std::make_shared<Parts>();
    parts->encoding = encodingOf(affix);
    parts->elided = elidedFormsOf(affix);
    if (!files.supplement.empty()) {
        const CacheFile supplementCache(files.cacheFolder, "parole", {&files.supplement});
        auto supplement = supplementOf(files, supplementCache);
        if (const Failure* failure = std::get_if<Failure>(&supplement))
            return *failure;
        parts->supplement = std::move(std::get<std::unique_ptr<SupplementWords>>(supplement));
    }
    parts->wantQuickTest = quickTest;
    parts->files = files;
    parts->affix = std::move(affix);
    parts->spellers = std::make_unique<SpellerPool>(files.affix, files.words);
    return std::unique_ptr<SpellingDictionary>(new SpellingDictionary(
        std::move(parts), std::get<std::shared_ptr<const PlayerWords>>(std::move(player)),
        files.playerWords));
}

std::unique_ptr<SpellingDictionary>
SpellingDictionary::WithPlayerWords(std::shared_ptr<const PlayerWords> words) const {
    return std::unique_ptr<SpellingDictionary>(
        new SpellingDictionary(m_parts, std::move(words), m_playerWordsPath));
}

FrequencyRank SpellingDictionary::RankOf(std::string_view word) const {
    return WordFrequencies::Italian().RankOf(word);
}

UnknownReason SpellingDictionary::ReasonUnknown(std::string_view word) const {
    if (word.empty() || m_playerWords->VerdictOn(word) == PlayerWords::Verdict::Refused)
        return UnknownReason::NotInDictionary;
    if (m_parts->elided.contains(std::string(word)))
        return UnknownReason::Elided;
    if (ShapeOf(word) != WordShape::Ordinary)
        return UnknownReason::Abbreviation;
    return m_parts->reasonFromHunspell(word);
}

void SpellingDictionary::LookUp(std::span<const std::string_view> words,
                                std::span<std::uint8_t> known) const {
    const std::size_t parts = std::clamp<std::size_t>(words.size() / WordsPerPart, 1,
                                                      std::min<std::size_t>(8, UsableCores()));
    std::vector<std::vector<std::size_t>> leftOf(parts);
    ParallelParts(words.size(), parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
        m_parts->firstPass(words.subspan(begin, end - begin), known.subspan(begin, end - begin),
                           *m_playerWords);
        for (std::size_t i = begin; i < end; ++i) {
            if (known[i] == 2)
                leftOf[part].push_back(i);
        }
    });
    std::vector<std::size_t> left;
    for (const std::vector<std::size_t>& part : leftOf)
        left.insert(left.end(), part.begin(), part.end());
    if (left.empty())
        return;

    // The quick test turns away most of the rest; hunspell gets what it lets through.
    if (const AffixFilter* filter = m_parts->quickTestNow()) {
        std::vector<std::uint8_t> may(left.size(), 1);
        ParallelParts(left.size(), std::clamp<std::size_t>(left.size() / WordsPerPart, 1, parts),
                      [&](std::size_t, std::size_t begin, std::size_t end) {
                          std::vector<std::string_view> asked;
                          asked.reserve(end - begin);
                          for (std::size_t k = begin; k < end; ++k)
                              asked.push_back(words[left[k]]);
                          filter->MayKnow(asked, std::span(may).subspan(begin, end - begin));
                      });
        std::size_t kept = 0;
        for (std::size_t k = 0; k < left.size(); ++k) {
            if (may[k] == 0)
                known[left[k]] = 0;
            else
                left[kept++] = left[k];
        }
        left.resize(kept);
    }
    if (!left.empty())
        m_parts->secondPass(words, left, known);
}

std::vector<std::string_view> SpellingDictionary::ListWords() const {
    if (!m_parts->supplement)
        return {};
    return m_parts->supplement->Words();
}

void SpellingDictionary::MakeSpellerAside() const {
    if (ThreadsAvailable() && UsableCores() > MaxParts)
        m_parts->spellers->makeFirstAside();
}

SpellingDictionary::Figures SpellingDictionary::Describe() const {
    Figures figures;
    if (m_parts->quickTestNow()) {
        figures.quickTest = true;
        figures.quickTestFromCache = m_parts->quickTestFromCache;
        figures.quickTestForms = m_parts->quickTest->FormCount();
        figures.quickTestBytes = m_parts->quickTest->Bytes();
    }
    figures.supplementWords = m_parts->supplement ? m_parts->supplement->Size() : 0;
    figures.playerWords = m_playerWords->Size();
    figures.spellers = m_parts->spellers->made();
    return figures;
}

} // namespace catena
