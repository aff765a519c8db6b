// The quick test's rules come from the affix file as hunspell reads it: one byte a flag, groups
// of SFX and PFX lines under a header that gives their count, "0" for an empty strip or add.
#include "affix_filter.h"

#include "fnv1a.h"
#include "parallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cctype>
#include <charconv>
#include <cstring>
#include <tuple>

namespace catena {
namespace {

constexpr std::size_t BitsPerForm = 24;
constexpr unsigned BitsSetPerForm = 7;   // all in one 64-bit word: one memory access a form
constexpr std::size_t SampledRoots = 16; // one root in so many is counted to size the filter
constexpr char KeySeparator = '\xFF';    // never in a folded form of a word
// The hashes gathered before they are set. The processor fetches the words a batch changes
// before any is changed, since a locked change of a word that is not in the cache stalls the
// thread and a fetch does not. WebAssembly has no such fetch: there a batch is large (2 MB over
// all threads, and as much to sort it, but at least 4096 hashes a thread) and set in the order
// of the words it changes, a few words apart, which the processor then fetches ahead by itself.
#if defined(__wasm__)
constexpr bool SortedBatches = true;
#else
constexpr bool SortedBatches = false;
#endif
constexpr std::size_t HashesPerBatch = 256;
constexpr std::size_t SortedHashesPerBuild = std::size_t{1} << 18;
constexpr std::size_t LeastSortedHashesPerBatch = std::size_t{1} << 12;
// Roots a call: in the page, WebAssembly's faster code for a function takes over only from its
// next call, so a long loop runs in a few hundred calls rather than one.
constexpr std::size_t RootsPerCall = 512;

std::uint64_t mixed(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The hash of a form given in pieces (a stem, then what a rule adds), then mixed.
class FormHash {
public:
    FormHash() = default;
    explicit FormHash(std::uint64_t state) : m_hash(state) {}
    void add(std::string_view piece) { m_hash.Add(piece); }
    // The same for capitals A to Z, as their lower-case letters.
    void addLowered(std::string_view capitals) {
        for (unsigned char c : capitals)
            m_hash.Add(c | 0x20u);
    }
    [[nodiscard]] std::uint64_t value() const { return mixed(m_hash.Value()); }
    [[nodiscard]] std::uint64_t state() const { return m_hash.Value(); }

private:
    Fnv1a m_hash;
};

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        if (at > start)
            fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

bool isCount(std::string_view field, int& count) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), count);
    return error == std::errc() && end == field.data() + field.size() && count >= 0;
}

// Lines that only shape suggestions, name the file or forbid words: none of them makes hunspell
// accept a word that the roots and the affix rules do not give. Any other line but SFX and PFX
// turns the test off.
constexpr std::array<std::string_view, 26> HarmlessDirectives = {
    "SET",        "TRY",           "KEY",          "MAP",         "REP",         "PHONE",
    "NAME",       "LANG",          "HOME",         "VERSION",     "WORDCHARS",   "NOSUGGEST",
    "KEEPCASE",   "FORBIDDENWORD", "NEEDAFFIX",    "PSEUDOROOT",  "SUBSTANDARD", "MAXNGRAMSUGS",
    "MAXCPDSUGS", "NOSPLITSUGS",   "SUGSWITHDOTS", "ONLYMAXDIFF", "MAXDIFF",     "FORBIDWARN",
    "WARN",       "FULLSTRIP",
};

bool isHarmless(std::string_view directive) {
    return std::find(HarmlessDirectives.begin(), HarmlessDirectives.end(), directive) !=
           HarmlessDirectives.end();
}

std::string ruleText(std::string_view field, TextEncoding encoding) {
    return field == "0" ? std::string() : FoldAccents(field, encoding);
}

// The suffix rules of one flag that strip the same letters.
struct SuffixGroup {
    std::string strip;
    std::vector<std::string> adds;
};

struct PrefixText {
    unsigned char flag;
    std::string add;
    std::string strip;
    bool operator<(const PrefixText& other) const {
        return std::tie(flag, add, strip) < std::tie(other.flag, other.add, other.strip);
    }
    bool operator==(const PrefixText& other) const = default;
};

struct Rules {
    std::array<std::vector<SuffixGroup>, 256> suffixes; // by flag byte
    std::vector<PrefixText> prefixes;
    std::bitset<256> prefixFlags; // the flags of those prefix rules
};

void addSuffix(Rules& rules, unsigned char flag, std::string strip, std::string add) {
    std::vector<SuffixGroup>& groups = rules.suffixes[flag];
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const SuffixGroup& g) { return g.strip == strip; });
    if (group == groups.end())
        group = groups.insert(groups.end(), SuffixGroup{std::move(strip), {}});
    if (std::find(group->adds.begin(), group->adds.end(), add) == group->adds.end())
        group->adds.push_back(std::move(add));
}

bool isPlainLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// One SFX or PFX group: its header line at `at`, then as many rule lines as the header says.
bool readGroup(const std::vector<std::string_view>& lines, std::size_t& at, TextEncoding encoding,
               Rules& rules) {
    const std::vector<std::string_view> header = fieldsOf(lines[at]);
    int count = 0;
    if (header.size() < 4 || header[1].empty() || !isCount(header[3], count))
        return false;
    const bool suffix = header[0] == "SFX";
    for (int k = 0; k < count; ++k) {
        if (++at >= lines.size())
            return false;
        const std::vector<std::string_view> rule = fieldsOf(lines[at]);
        if (rule.size() < 4 || rule[0] != header[0] || rule[1] != header[1])
            return false;
        if (rule[3].find('/') != std::string_view::npos)
            return false; // a second level of affixes
        std::string strip = ruleText(rule[2], encoding);
        std::string add = ruleText(rule[3], encoding);
        if (suffix)
            addSuffix(rules, static_cast<unsigned char>(header[1][0]), std::move(strip),
                      std::move(add));
        else if (isPlainLetters(add))
            rules.prefixes.push_back(
                {static_cast<unsigned char>(header[1][0]), std::move(add), std::move(strip)});
    }
    return true;
}

std::optional<Rules> readRules(std::string_view affixText, TextEncoding encoding) {
    Rules rules;
    const std::vector<std::string_view> lines = linesOf(affixText);
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::vector<std::string_view> fields = fieldsOf(lines[at]);
        if (fields.empty() || fields[0].starts_with('#'))
            continue;
        if (fields[0] == "SFX" || fields[0] == "PFX") {
            if (!readGroup(lines, at, encoding, rules))
                return std::nullopt;
        } else if (!isHarmless(fields[0])) {
            return std::nullopt;
        }
    }
    std::sort(rules.prefixes.begin(), rules.prefixes.end());
    rules.prefixes.erase(std::unique(rules.prefixes.begin(), rules.prefixes.end()),
                         rules.prefixes.end());
    for (const PrefixText& prefix : rules.prefixes)
        rules.prefixFlags.set(prefix.flag);
    return rules;
}

struct Root {
    std::string word; // folded
    std::string_view flags;
};

// A line of the word list: the word up to its "/" (a "\/" belongs to the word), then the
// flags up to the first space or tab, where the morphological fields start.
Root rootOf(std::string_view line, TextEncoding encoding) {
    std::string word;
    std::size_t at = 0;
    for (; at < line.size() && line[at] != '/' && line[at] != '\t' && line[at] != ' '; ++at) {
        if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '/')
            ++at;
        word += line[at];
    }
    std::string_view flags;
    if (at < line.size() && line[at] == '/') {
        const std::size_t end = line.find_first_of(" \t", at + 1);
        flags = line.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
    }
    return {FoldAccents(word, encoding), flags};
}

// The hash of a form as such, or (for a prefix rule's flag) of the form and the flag.
FormHash keyOf(std::optional<unsigned char> prefixFlag) {
    FormHash key;
    if (prefixFlag)
        key.add({static_cast<const char*>(static_cast<const void*>(&*prefixFlag)), 1});
    if (prefixFlag)
        key.add({&KeySeparator, 1});
    return key;
}

// Calls emit(hash) for the root and for each form a suffix rule of its flags makes from it;
// once as such, and once more for each prefix rule's flag the root carries, since a prefix
// applies only to a root that carries its flag. Only the root's own flags are walked, each
// once: most roots carry a few of the 256.
template <typename Emit>
void formsOf(const Rules& rules, const Root& root, const Emit& emit) {
    std::bitset<256> seen;
    std::array<unsigned char, 256> suffixFlags{};
    std::size_t suffixFlagCount = 0;
    std::array<std::optional<unsigned char>, 257> keys{};
    std::size_t keyCount = 1; // keys[0]: the forms as such
    for (const char flagChar : root.flags) {
        const auto flag = static_cast<unsigned char>(flagChar);
        if (seen.test(flag))
            continue;
        seen.set(flag);
        if (!rules.suffixes[flag].empty())
            suffixFlags[suffixFlagCount++] = flag;
        if (rules.prefixFlags.test(flag))
            keys[keyCount++] = flag;
    }
    for (std::size_t k = 0; k < keyCount; ++k) {
        FormHash whole = keyOf(keys[k]);
        whole.add(root.word);
        emit(whole.value());
        for (std::size_t f = 0; f < suffixFlagCount; ++f) {
            for (const SuffixGroup& group : rules.suffixes[suffixFlags[f]]) {
                if (!root.word.ends_with(group.strip))
                    continue;
                FormHash stem = keyOf(keys[k]);
                stem.add(
                    std::string_view(root.word).substr(0, root.word.size() - group.strip.size()));
                for (const std::string& add : group.adds) {
                    FormHash form = stem;
                    form.add(add);
                    emit(form.value());
                }
            }
        }
    }
}

} // namespace

class AffixFilterBuilder {
public:
    using Batch = AffixFilter::Batch;

    // The forms of the roots on these lines, set in the filter batch by batch.
    [[gnu::noinline]] static void addForms(const Rules& rules,
                                           std::span<const std::string_view> lines,
                                           TextEncoding encoding, AffixFilter& filter,
                                           Batch& hashes) {
        for (const std::string_view line : lines) {
            formsOf(rules, rootOf(line, encoding), [&](std::uint64_t hash) {
                hashes.hashes.push_back(hash);
                if (hashes.hashes.size() == hashes.most)
                    filter.insertAll(hashes);
            });
        }
    }

    static std::optional<AffixFilter> build(std::string_view affixText,
                                            std::string_view wordListText, TextEncoding encoding,
                                            unsigned threads) {
        if (encoding == TextEncoding::Other)
            return std::nullopt;
        std::optional<Rules> rules = readRules(affixText, encoding);
        if (!rules)
            return std::nullopt;
        std::vector<std::string_view> lines = linesOf(wordListText);
        if (!lines.empty())
            lines.erase(lines.begin()); // the count of words
        const std::size_t parts = std::max(1u, threads);

        // A sample of the roots gives the number of forms, and so the filter's size, before
        // any bit is set.
        std::vector<std::size_t> counts(parts, 0);
        ParallelParts(lines.size(), parts,
                      [&](std::size_t part, std::size_t begin, std::size_t end) {
                          for (std::size_t i = begin; i < end; ++i) {
                              if (i % SampledRoots == 0)
                                  formsOf(*rules, rootOf(lines[i], encoding),
                                          [&](std::uint64_t) { counts[part] += SampledRoots; });
                          }
                      });
        AffixFilter filter;
        for (std::size_t count : counts)
            filter.m_forms += count;
        filter.m_bits.assign(std::max<std::size_t>(1, filter.m_forms * BitsPerForm / 64), 0);
        const std::size_t batch =
            SortedBatches ? std::max(LeastSortedHashesPerBatch, SortedHashesPerBuild / parts)
                          : HashesPerBatch;
        ParallelParts(lines.size(), parts, [&](std::size_t, std::size_t begin, std::size_t end) {
            Batch hashes(batch);
            for (std::size_t from = begin; from < end; from += RootsPerCall)
                addForms(*rules, std::span(lines).subspan(from, std::min(RootsPerCall, end - from)),
                         encoding, filter, hashes);
            filter.insertAll(hashes);
        });

        for (PrefixText& prefix : rules->prefixes) {
            const auto first = static_cast<std::size_t>(prefix.add.empty() ? 0 : prefix.add[0]);
            FormHash key = keyOf(prefix.flag);
            key.add(prefix.strip);
            filter.m_prefixes[first].push_back({std::move(prefix.add), key.state()});
        }
        return filter;
    }
};

namespace {

// The word of the filter a form's hash falls into, and the bits it sets there.
std::uint64_t bitsOf(std::uint64_t hash) {
    std::uint64_t bits = 0;
    std::uint64_t choice = mixed(hash ^ 0x9E3779B97F4A7C15ull);
    for (unsigned k = 0; k < BitsSetPerForm; ++k, choice >>= 6)
        bits |= std::uint64_t{1} << (choice & 63);
    return bits;
}

} // namespace

std::size_t AffixFilter::wordOf(std::uint64_t hash) const {
    return static_cast<std::size_t>(((hash >> 32) * wordCount()) >> 32);
}

void AffixFilter::insertAll(Batch& batch) {
    std::vector<std::uint64_t>& hashes = batch.hashes;
    if constexpr (SortedBatches) {
        // By the hashes' top 16 bits, which pick the word.
        std::vector<std::uint64_t>& sorted = batch.sorted;
        sorted.resize(hashes.size());
        for (const unsigned shift : {48u, 56u}) {
            std::array<std::size_t, 257> starts{};
            for (const std::uint64_t hash : hashes)
                ++starts[((hash >> shift) & 0xFF) + 1];
            for (std::size_t digit = 0; digit < 256; ++digit)
                starts[digit + 1] += starts[digit];
            for (const std::uint64_t hash : hashes)
                sorted[starts[(hash >> shift) & 0xFF]++] = hash;
            hashes.swap(sorted);
        }
    } else {
        for (const std::uint64_t hash : hashes)
            __builtin_prefetch(&m_bits[wordOf(hash)], 1);
    }
    for (const std::uint64_t hash : hashes)
        // std::atomic_ref, which the page's C++ library lacks.
        __atomic_fetch_or(&m_bits[wordOf(hash)], bitsOf(hash), __ATOMIC_RELAXED);
    hashes.clear();
}

bool AffixFilter::holds(std::uint64_t hash) const {
    const std::uint64_t bits = bitsOf(hash);
    return (wordAt(wordOf(hash)) & bits) == bits;
}

std::optional<AffixFilter> AffixFilter::Build(std::string_view affixText,
                                              std::string_view wordListText, TextEncoding encoding,
                                              unsigned threads) {
    return AffixFilterBuilder::build(affixText, wordListText, encoding, threads);
}

void AffixFilter::AddWords(const std::vector<std::string_view>& lowerCaseWords) {
    Batch hashes(lowerCaseWords.size());
    for (std::string_view word : lowerCaseWords) {
        FormHash hash;
        hash.add(word);
        hashes.hashes.push_back(hash.value());
    }
    insertAll(hashes);
}

// A rule applies when the word starts with what it adds (the word in capitals, the rule in
// lower case).
bool AffixFilter::tryPrefixes(const std::vector<PrefixRule>& rules,
                              std::string_view capitals) const {
    for (const PrefixRule& rule : rules) {
        if (rule.add.size() > capitals.size() ||
            !std::equal(rule.add.begin(), rule.add.end(), capitals.begin(),
                        [](char lower, char capital) { return lower == (capital | 0x20); }))
            continue;
        FormHash rest(rule.keyState);
        rest.addLowered(capitals.substr(rule.add.size()));
        if (holds(rest.value()))
            return true;
    }
    return false;
}

void AffixFilter::MayKnow(std::span<const std::string_view> capitals,
                          std::span<std::uint8_t> mayKnow) const {
    constexpr std::size_t Batch = 16;
    std::array<std::uint64_t, Batch> hashes{};
    for (std::size_t begin = 0; begin < capitals.size(); begin += Batch) {
        const std::size_t count = std::min(Batch, capitals.size() - begin);
        for (std::size_t k = 0; k < count; ++k) {
            FormHash whole;
            whole.addLowered(capitals[begin + k]);
            hashes[k] = whole.value();
            __builtin_prefetch(addressOf(wordOf(hashes[k])));
        }
        for (std::size_t k = 0; k < count; ++k) {
            const std::string_view word = capitals[begin + k];
            const bool may =
                holds(hashes[k]) || tryPrefixes(m_prefixes[0], word) ||
                (!word.empty() &&
                 tryPrefixes(m_prefixes[static_cast<unsigned char>(word[0] | 0x20)], word));
            mayKnow[begin + k] = may ? 1 : 0;
        }
    }
}

namespace {

constexpr std::string_view SavedMagic = "catena: test rapido 1\n";

// Over the words as wordAt gives them, wherever they are.
template <typename WordAt>
std::uint64_t checksumOf(std::size_t count, const WordAt& wordAt) {
    Fnv1a sum(count);
    for (std::size_t i = 0; i < count; ++i)
        sum.Add(wordAt(i));
    return mixed(sum.Value());
}

template <typename Number>
void putNumber(std::string& out, Number number) {
    out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

template <typename Number>
bool takeNumber(std::string_view& in, Number& number) {
    if (in.size() < sizeof number)
        return false;
    std::memcpy(&number, in.data(), sizeof number);
    in.remove_prefix(sizeof number);
    return true;
}

} // namespace

// Magic, form count, checksum of the bits, the prefix rules (first letter, length and text of
// what they add, key state), then the number of words of bits and the bits.
std::string AffixFilter::Saved() const {
    std::string out(SavedMagic);
    putNumber<std::uint64_t>(out, m_forms);
    putNumber<std::uint64_t>(out,
                             checksumOf(wordCount(), [this](std::size_t i) { return wordAt(i); }));
    for (std::size_t first = 0; first < m_prefixes.size(); ++first) {
        for (const PrefixRule& rule : m_prefixes[first]) {
            putNumber<std::uint8_t>(out, 1);
            putNumber<std::uint8_t>(out, static_cast<std::uint8_t>(first));
            putNumber<std::uint32_t>(out, static_cast<std::uint32_t>(rule.add.size()));
            out += rule.add;
            putNumber<std::uint64_t>(out, rule.keyState);
        }
    }
    putNumber<std::uint8_t>(out, 0);
    putNumber<std::uint64_t>(out, wordCount());
    if (m_inPlace.empty())
        out.append(reinterpret_cast<const char*>(m_bits.data()), m_bits.size() * sizeof m_bits[0]);
    else
        out += m_inPlace;
    return out;
}

std::uint64_t AffixFilter::wordAt(std::size_t i) const {
    if (m_inPlace.empty())
        return m_bits[i];
    std::uint64_t word = 0; // the bytes of a file need not be aligned for a 64-bit load
    std::memcpy(&word, m_inPlace.data() + i * sizeof word, sizeof word);
    return word;
}

std::optional<AffixFilter> AffixFilter::Restored(std::string_view in) {
    return restore(in, nullptr);
}

std::optional<AffixFilter> AffixFilter::InPlace(std::string_view in,
                                                std::shared_ptr<const void> keep) {
    if (!keep)
        return std::nullopt;
    return restore(in, std::move(keep));
}

std::optional<AffixFilter> AffixFilter::restore(std::string_view in,
                                                std::shared_ptr<const void> keep) {
    if (!in.starts_with(SavedMagic))
        return std::nullopt;
    in.remove_prefix(SavedMagic.size());
    AffixFilter filter;
    std::uint64_t forms = 0, checksum = 0, words = 0;
    std::uint8_t more = 0;
    if (!takeNumber(in, forms) || !takeNumber(in, checksum))
        return std::nullopt;
    while (takeNumber(in, more) && more == 1) {
        std::uint8_t first = 0;
        std::uint32_t size = 0;
        PrefixRule rule;
        if (!takeNumber(in, first) || !takeNumber(in, size) || in.size() < size)
            return std::nullopt;
        rule.add = in.substr(0, size);
        in.remove_prefix(size);
        if (!takeNumber(in, rule.keyState))
            return std::nullopt;
        filter.m_prefixes[first].push_back(std::move(rule));
    }
    if (more != 0 || !takeNumber(in, words) || words == 0 || words >= (std::uint64_t{1} << 32) ||
        in.size() != words * sizeof(std::uint64_t))
        return std::nullopt;
    if (keep) {
        filter.m_inPlace = in;
        filter.m_keep = std::move(keep);
    } else {
        filter.m_bits.resize(words);
        std::memcpy(filter.m_bits.data(), in.data(), in.size());
    }
    if (checksumOf(filter.wordCount(), [&](std::size_t i) { return filter.wordAt(i); }) != checksum)
        return std::nullopt;
    filter.m_forms = forms;
    return filter;
}

} // namespace catena
