// The word index. Every key is a 64-bit hash of a text, of the kind of key and of the text's
// length. Texts of letters by position are hashed with one random number per position and
// letter, XORed, so that changing, opening, removing or putting in a letter updates a hash in a
// step or two; letters in any order are hashed with one random number per letter and number of
// times it occurs. A key that two texts share by chance only brings in a word that the step rule
// then turns down.
#include "chain_words.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace catena {
namespace {

constexpr std::size_t Positions = MostIndexedLetters + 2;
constexpr std::size_t Symbols = 27; // A to Z, then the open position
constexpr std::size_t Open = 26;

enum class KeyKind : std::uint64_t {
    Exact = 1,
    Sorted,     // the letters in order
    SortedLess, // the letters in order, one left out
    OpenOne,    // one position open
    Removed,    // one letter removed
    FrontOpen,  // all letters but the last, one position open
};

constexpr std::uint64_t mixed(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

struct HashTables {
    std::array<std::array<std::uint64_t, Symbols>, Positions> at{};         // position, letter
    std::array<std::array<std::uint64_t, Positions>, Symbols> occurrence{}; // letter, count
    std::array<std::array<std::uint64_t, Positions>, 8> kindAndLength{};
};

const HashTables& tables() {
    static const HashTables made = [] {
        HashTables t;
        std::uint64_t seed = 1;
        for (auto& row : t.at)
            for (auto& value : row)
                value = mixed(seed++);
        for (auto& row : t.occurrence)
            for (auto& value : row)
                value = mixed(seed++);
        for (auto& row : t.kindAndLength)
            for (auto& value : row)
                value = mixed(seed++);
        return t;
    }();
    return made;
}

std::uint64_t tag(KeyKind kind, std::size_t length) {
    return tables().kindAndLength[static_cast<std::size_t>(kind)][length];
}

std::size_t letterOf(char c) {
    return static_cast<std::size_t>(c - 'A');
}

bool isIndexable(std::string_view word) {
    return !word.empty() && word.size() <= MostIndexedLetters &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The hashes of one word's texts: the word by position, shifted by -2 to +1 positions after a
// point, and its letters in any order.
class WordHashes {
public:
    explicit WordHashes(std::string_view word) : m_word(word) {
        const auto& at = tables().at;
        const std::size_t n = word.size();
        for (std::size_t k = 0; k < n; ++k)
            m_before[k + 1] = m_before[k] ^ at[k][letterOf(word[k])];
        for (std::size_t k = n; k-- > 0;) {
            const std::size_t letter = letterOf(word[k]);
            m_fromNext[k] = m_fromNext[k + 1] ^ at[k + 1][letter];
            m_fromBack[k] = m_fromBack[k + 1] ^ (k >= 1 ? at[k - 1][letter] : 0);
            m_fromBack2[k] = m_fromBack2[k + 1] ^ (k >= 2 ? at[k - 2][letter] : 0);
        }
        for (char c : word)
            m_sorted ^= tables().occurrence[letterOf(c)][++m_counts[letterOf(c)]];
    }

    [[nodiscard]] std::size_t size() const { return m_word.size(); }
    [[nodiscard]] std::uint64_t whole() const { return m_before[m_word.size()]; }
    // The letter at k changed to `symbol` (a letter or Open), in a text hashed as `base`.
    [[nodiscard]] std::uint64_t changed(std::uint64_t base, std::size_t k,
                                        std::size_t symbol) const {
        const auto& at = tables().at;
        return base ^ at[k][letterOf(m_word[k])] ^ at[k][symbol];
    }
    [[nodiscard]] std::uint64_t removed(std::size_t k) const {
        return m_before[k] ^ m_fromBack[k + 1];
    }
    [[nodiscard]] std::uint64_t removedTwo(std::size_t first, std::size_t second) const {
        return m_before[first] ^ m_fromBack[first + 1] ^ m_fromBack[second] ^
               m_fromBack2[second + 1];
    }
    [[nodiscard]] std::uint64_t putIn(std::size_t k, std::size_t letter) const {
        return m_before[k] ^ tables().at[k][letter] ^ m_fromNext[k];
    }
    // The word without its letter at `gone`, with position `open` of that shorter text open.
    [[nodiscard]] std::uint64_t removedAndOpen(std::size_t gone, std::size_t open) const {
        const auto& at = tables().at;
        const char letter = open < gone ? m_word[open] : m_word[open + 1];
        return removed(gone) ^ at[open][letterOf(letter)] ^ at[open][Open];
    }
    // All letters but the last.
    [[nodiscard]] std::uint64_t front() const { return m_before[m_word.size() - 1]; }
    [[nodiscard]] std::uint64_t sorted() const { return m_sorted; }
    [[nodiscard]] std::uint64_t sortedWithout(std::size_t letter) const {
        return m_sorted ^ tables().occurrence[letter][m_counts[letter]];
    }
    [[nodiscard]] std::size_t count(std::size_t letter) const { return m_counts[letter]; }
    [[nodiscard]] char letterAt(std::size_t k) const { return m_word[k]; }

private:
    std::string_view m_word;
    std::array<std::uint64_t, Positions> m_before{};    // letters 0 to k - 1
    std::array<std::uint64_t, Positions> m_fromNext{};  // letters k to the end, one place on
    std::array<std::uint64_t, Positions> m_fromBack{};  // letters k to the end, one place back
    std::array<std::uint64_t, Positions> m_fromBack2{}; // letters k to the end, two places back
    std::uint64_t m_sorted = 0;
    std::array<std::size_t, 26> m_counts{};
};

void addKeysOf(std::string_view word, WordId id,
               std::vector<std::pair<std::uint64_t, WordId>>& keys) {
    const WordHashes hashes(word);
    const std::size_t n = word.size();
    keys.emplace_back(hashes.whole() ^ tag(KeyKind::Exact, n), id);
    keys.emplace_back(hashes.sorted() ^ tag(KeyKind::Sorted, n), id);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (hashes.count(letter) > 0)
            keys.emplace_back(hashes.sortedWithout(letter) ^ tag(KeyKind::SortedLess, n), id);
    }
    for (std::size_t k = 0; k < n; ++k) {
        keys.emplace_back(hashes.changed(hashes.whole(), k, Open) ^ tag(KeyKind::OpenOne, n), id);
        // Removing any letter of a run of equal letters leaves the same text.
        if (k == 0 || word[k] != word[k - 1])
            keys.emplace_back(hashes.removed(k) ^ tag(KeyKind::Removed, n - 1), id);
    }
    for (std::size_t k = 0; k + 1 < n; ++k)
        keys.emplace_back(hashes.changed(hashes.front(), k, Open) ^ tag(KeyKind::FrontOpen, n - 1),
                          id);
}

} // namespace

ChainWords::ChainWords(std::vector<std::string> words) {
    std::erase_if(words, [](const std::string& word) { return !isIndexable(word); });
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    m_starts.reserve(words.size() + 1);
    m_starts.push_back(0);
    for (const std::string& word : words) {
        m_letters += word;
        m_starts.push_back(static_cast<std::uint32_t>(m_letters.size()));
    }
    std::vector<std::pair<std::uint64_t, WordId>> keys;
    keys.reserve(words.size() * 40);
    for (WordId id = 0; id < words.size(); ++id)
        addKeysOf(Word(id), id, keys);
    build(keys);
}

std::size_t ChainWords::filterSlot(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> m_filterShift);
}

void ChainWords::build(const std::vector<std::pair<std::uint64_t, WordId>>& keys) {
    // Eight slots a key: about one lookup in nine of a key no word has gets past the filter.
    int filterBits = 6;
    while ((std::size_t{1} << filterBits) < keys.size() * 8)
        ++filterBits;
    m_filterShift = 64 - filterBits;
    m_filter.assign((std::size_t{1} << filterBits) / 64, 0);
    for (const auto& key : keys) {
        const std::size_t slot = filterSlot(key.first);
        m_filter[slot / 64] |= std::uint64_t{1} << (slot % 64);
    }

    std::size_t buckets = 1;
    while (buckets < keys.size())
        buckets *= 2;
    m_bucketMask = buckets - 1;
    m_buckets.assign(buckets + 1, 0);
    for (const auto& key : keys)
        ++m_buckets[(key.first & m_bucketMask) + 1];
    for (std::size_t b = 0; b < buckets; ++b)
        m_buckets[b + 1] += m_buckets[b];
    m_entries.resize(keys.size());
    std::vector<std::uint32_t> next(m_buckets.begin(), m_buckets.end() - 1);
    for (const auto& [hash, id] : keys)
        m_entries[next[hash & m_bucketMask]++] = {static_cast<std::uint32_t>(hash >> 32), id};
}

namespace {

constexpr std::string_view SavedMagic = "catena: indice delle parole 1\n";

template <typename T>
void appendArray(std::string& bytes, const std::vector<T>& values) {
    const std::uint64_t count = values.size();
    bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
    if (!values.empty())
        bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

template <typename T>
bool takeArray(std::string_view& bytes, std::vector<T>& values) {
    std::uint64_t count = 0;
    if (bytes.size() < sizeof count)
        return false;
    std::memcpy(&count, bytes.data(), sizeof count);
    bytes.remove_prefix(sizeof count);
    if (count > bytes.size() / sizeof(T))
        return false;
    values.resize(count);
    if (count > 0)
        std::memcpy(values.data(), bytes.data(), count * sizeof(T));
    bytes.remove_prefix(count * sizeof(T));
    return true;
}

bool isPowerOfTwo(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

std::string ChainWords::Save() const {
    std::string bytes(SavedMagic);
    const std::vector<char> letters(m_letters.begin(), m_letters.end());
    appendArray(bytes, letters);
    appendArray(bytes, m_starts);
    appendArray(bytes, m_buckets);
    appendArray(bytes, m_entries);
    appendArray(bytes, m_filter);
    return bytes;
}

std::unique_ptr<ChainWords> ChainWords::Load(std::string_view bytes) {
    if (!bytes.starts_with(SavedMagic))
        return nullptr;
    bytes.remove_prefix(SavedMagic.size());
    std::unique_ptr<ChainWords> words(new ChainWords);
    std::vector<char> letters;
    if (!takeArray(bytes, letters) || !takeArray(bytes, words->m_starts) ||
        !takeArray(bytes, words->m_buckets) || !takeArray(bytes, words->m_entries) ||
        !takeArray(bytes, words->m_filter) || !bytes.empty())
        return nullptr;
    words->m_letters.assign(letters.begin(), letters.end());
    // Everything a lookup relies on: words in order within the letters, buckets in order within
    // the entries, every entry a word, tables of the sizes the lookups take them to have.
    const auto& starts = words->m_starts;
    const auto& buckets = words->m_buckets;
    if (starts.empty() || starts.front() != 0 || starts.back() != words->m_letters.size() ||
        !std::is_sorted(starts.begin(), starts.end()) || buckets.size() < 2 ||
        !isPowerOfTwo(buckets.size() - 1) || buckets.front() != 0 ||
        buckets.back() != words->m_entries.size() ||
        !std::is_sorted(buckets.begin(), buckets.end()) || !isPowerOfTwo(words->m_filter.size()))
        return nullptr;
    for (std::size_t id = 0; id + 1 < starts.size(); ++id) {
        if (!isIndexable(words->Word(static_cast<WordId>(id))))
            return nullptr;
    }
    const std::size_t size = words->Size();
    if (std::any_of(words->m_entries.begin(), words->m_entries.end(),
                    [size](const Entry& entry) { return entry.id >= size; }))
        return nullptr;
    words->m_bucketMask = buckets.size() - 2;
    int filterBits = 0;
    while ((std::size_t{1} << filterBits) < words->m_filter.size() * 64)
        ++filterBits;
    words->m_filterShift = 64 - filterBits;
    return words;
}

std::optional<WordId> ChainWords::Find(std::string_view word) const {
    if (!isIndexable(word))
        return std::nullopt;
    std::vector<WordId> found;
    appendWithKey(WordHashes(word).whole() ^ tag(KeyKind::Exact, word.size()), found);
    for (WordId id : found) {
        if (Word(id) == word)
            return id;
    }
    return std::nullopt;
}

void ChainWords::appendWithKey(std::uint64_t key, std::vector<WordId>& out) const {
    const std::size_t slot = filterSlot(key);
    if ((m_filter[slot / 64] >> (slot % 64) & 1) == 0)
        return;
    const std::size_t bucket = key & m_bucketMask;
    const auto check = static_cast<std::uint32_t>(key >> 32);
    for (std::uint32_t e = m_buckets[bucket]; e < m_buckets[bucket + 1]; ++e) {
        if (m_entries[e].check == check)
            out.push_back(m_entries[e].id);
    }
}

void ChainWords::AppendCandidates(std::string_view word, bool doubleChain, bool fromWord,
                                  std::vector<WordId>& out) const {
    if (!isIndexable(word) || m_entries.empty())
        return;
    const WordHashes hashes(word);
    const std::size_t n = word.size();
    auto lookUp = [&](std::uint64_t hash, KeyKind kind, std::size_t length) {
        appendWithKey(hash ^ tag(kind, length), out);
    };

    // One step: a letter changed, a rearrangement, a letter removed or put in.
    for (std::size_t k = 0; k < n; ++k)
        lookUp(hashes.changed(hashes.whole(), k, Open), KeyKind::OpenOne, n);
    lookUp(hashes.sorted(), KeyKind::Sorted, n);
    for (std::size_t k = 0; k < n; ++k) {
        if (k == 0 || word[k] != word[k - 1])
            lookUp(hashes.removed(k), KeyKind::Exact, n - 1);
    }
    lookUp(hashes.whole(), KeyKind::Removed, n);
    if (!doubleChain)
        return;

    // Two letters changed.
    for (std::size_t open = 0; open < n; ++open) {
        const std::uint64_t opened = hashes.changed(hashes.whole(), open, Open);
        for (std::size_t k = open + 1; k < n; ++k) {
            for (std::size_t letter = 0; letter < 26; ++letter) {
                if (letter != letterOf(word[k]))
                    lookUp(hashes.changed(opened, k, letter), KeyKind::OpenOne, n);
            }
        }
    }
    // Two letters removed or put in.
    for (std::size_t first = 0; first < n; ++first) {
        for (std::size_t second = first + 1; second < n; ++second)
            lookUp(hashes.removedTwo(first, second), KeyKind::Exact, n - 2);
    }
    if (n + 1 <= MostIndexedLetters) {
        for (std::size_t k = 0; k <= n; ++k) {
            for (std::size_t letter = 0; letter < 26; ++letter)
                lookUp(hashes.putIn(k, letter), KeyKind::Removed, n + 1);
        }
    }
    // A letter put in and one changed: the longer word without a letter is the word changed.
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t letter = 0; letter < 26; ++letter) {
            if (letter != letterOf(word[k]))
                lookUp(hashes.changed(hashes.whole(), k, letter), KeyKind::Removed, n);
        }
    }
    // A letter removed and one changed; and, between words of one length, the word without a
    // letter against the next word but its last letter, one position apart.
    for (std::size_t gone = 0; gone < n; ++gone) {
        for (std::size_t open = 0; open + 1 < n; ++open) {
            const std::uint64_t key = hashes.removedAndOpen(gone, open);
            lookUp(key, KeyKind::OpenOne, n - 1);
            if (fromWord)
                lookUp(key, KeyKind::FrontOpen, n - 1);
        }
    }
    if (!fromWord && n >= 2) {
        // The words before this one in that step: without a letter, they are all its letters but
        // the last with one changed.
        for (std::size_t k = 0; k + 1 < n; ++k) {
            for (std::size_t letter = 0; letter < 26; ++letter) {
                if (letter != letterOf(word[k]))
                    lookUp(hashes.changed(hashes.front(), k, letter), KeyKind::Removed, n - 1);
            }
        }
    }
    // The letters rearranged with one of them replaced.
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (hashes.count(letter) > 0)
            lookUp(hashes.sortedWithout(letter), KeyKind::SortedLess, n);
    }
}

} // namespace catena
