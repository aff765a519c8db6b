// The words a shortest chain may go through, indexed by their letters so that the words one step
// away from a word are found by a few hundred lookups instead of a pass over the list: by the
// word itself, by its letters in order (rearrangements), by its letters with one left out (a
// rearrangement with one letter replaced), by the word with one position left open, by the word
// with one letter removed, and by its letters but the last with one position left open (the
// double mode's step between words of one length that compares all but the last letter).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

using WordId = std::uint32_t;

// Words longer than this are not indexed (witalian's longest has 24 letters).
inline constexpr std::size_t MostIndexedLetters = 30;

class ChainWords {
public:
    // The words that are capitals A to Z of 1 to MostIndexedLetters letters, each once; any other
    // text is left out.
    explicit ChainWords(std::vector<std::string> words);

    [[nodiscard]] std::size_t Size() const { return m_starts.size() - 1; }
    [[nodiscard]] std::string_view Word(WordId id) const {
        return std::string_view(m_letters).substr(m_starts[id], m_starts[id + 1] - m_starts[id]);
    }
    [[nodiscard]] std::optional<WordId> Find(std::string_view word) const;

    // The words that may be one step from `word` (fromWord) or one step before it, in the mode:
    // every such word is among them, with others that the step rule then turns down. Appends
    // to `out`, which may then hold a word more than once.
    void AppendCandidates(std::string_view word, bool doubleChain, bool fromWord,
                          std::vector<WordId>& out) const;

    // The index as bytes, to be kept in a cache file of this machine; and back. Load gives null
    // for bytes that are not such an index whole (any bytes may be given).
    [[nodiscard]] std::string Save() const;
    [[nodiscard]] static std::unique_ptr<ChainWords> Load(std::string_view bytes);

    // How many keys the index holds, for the benchmark.
    [[nodiscard]] std::size_t KeyCount() const { return m_entries.size(); }

    struct Entry {
        std::uint32_t check; // the key's upper 32 bits
        WordId id;
    };

private:
    ChainWords() = default;
    void appendWithKey(std::uint64_t key, std::vector<WordId>& out) const;
    [[nodiscard]] std::size_t filterSlot(std::uint64_t key) const;
    void build(const std::vector<std::pair<std::uint64_t, WordId>>& keys);

    std::string m_letters;
    std::vector<std::uint32_t> m_starts; // word i is m_letters[m_starts[i], m_starts[i + 1])
    // A hash table in two arrays: the keys of bucket b are m_entries[m_buckets[b],
    // m_buckets[b + 1]).
    std::vector<std::uint32_t> m_buckets;
    std::vector<Entry> m_entries;
    std::uint64_t m_bucketMask = 0;
    // One bit a slot, set for the slots the keys fall in: most lookups are of keys that no word
    // has, and this small table, which the cache holds, turns most of them away.
    std::vector<std::uint64_t> m_filter;
    int m_filterShift = 63;
};

} // namespace catena
