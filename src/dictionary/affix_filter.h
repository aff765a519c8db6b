// A quick test in front of hunspell's own check, which costs a few microseconds a word: it says
// "no" only for words that hunspell surely rejects, so that a long chain of made-up words needs
// few hunspell calls. Hunspell accepts a word that is a root of the word list, or a root with a
// suffix rule applied (its last letters stripped and others added), either of them perhaps with
// a prefix rule in front; the test keeps every root and every suffix form of every root, with
// the rules' conditions and the roots' flags left out (so it keeps more than hunspell accepts,
// never less), in a Bloom filter, and tries the prefix rules at lookup. Accents are folded to
// their vowels on both sides, so one lookup covers every spelling of a word.
#pragma once

#include "spellings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

class AffixFilter {
public:
    // Nothing when the affix file uses a rule the test does not follow (compound words,
    // two-level suffixes, flag aliases, other flag forms, input conversion, ...), or when the
    // encoding cannot write the accents: every word then goes to hunspell.
    [[nodiscard]] static std::optional<AffixFilter> Build(std::string_view affixText,
                                                          std::string_view wordListText,
                                                          TextEncoding encoding, unsigned threads);

    // Words that are known besides hunspell's (lower case, letters a to z only): the test then
    // says "no" only when neither knows the word.
    void AddWords(const std::vector<std::string_view>& lowerCaseWords);

    // For each word (capitals A to Z), 0 only when hunspell rejects every spelling of it
    // (SpellingsOf), 1 otherwise. The filter is fetched for many words at once, so that their
    // memory accesses overlap.
    void MayKnow(std::span<const std::string_view> capitals, std::span<std::uint8_t> mayKnow) const;

    // The whole test as bytes, to keep in a file; and back. Restoring checks the bytes' own
    // checksum and gives nothing for bytes that are not a saved test.
    [[nodiscard]] std::string Saved() const;
    [[nodiscard]] static std::optional<AffixFilter> Restored(std::string_view bytes);
    // The same over bytes that stay where they are (a cache file mapped into memory): the bits
    // are read in place, not copied; `keep` holds the bytes for as long as the test lives.
    [[nodiscard]] static std::optional<AffixFilter> InPlace(std::string_view bytes,
                                                            std::shared_ptr<const void> keep);

    [[nodiscard]] std::size_t FormCount() const { return m_forms; }
    [[nodiscard]] std::size_t Bytes() const { return wordCount() * sizeof(std::uint64_t); }

private:
    struct PrefixRule {
        std::string add;        // folded; letters a to z only, since only such words are asked for
        std::uint64_t keyState; // the hash of the rule's flag and strip, to go on with the rest
    };
    [[nodiscard]] bool tryPrefixes(const std::vector<PrefixRule>& rules,
                                   std::string_view capitals) const;

    [[nodiscard]] std::size_t wordOf(std::uint64_t hash) const;
    // Hashes of forms to set, at most `most` at a time, and room to sort them.
    struct Batch {
        explicit Batch(std::size_t most) : most(most) { hashes.reserve(most); }
        std::size_t most;
        std::vector<std::uint64_t> hashes;
        std::vector<std::uint64_t> sorted;
    };
    void insertAll(Batch& batch);
    [[nodiscard]] bool holds(std::uint64_t hash) const;

    // By the first letter they add; those that add nothing at 0.
    std::array<std::vector<PrefixRule>, 256> m_prefixes;
    std::vector<std::uint64_t> m_bits; // fewer than 2^32 words
    // Or the words in place, unaligned, kept alive by m_keep.
    std::string_view m_inPlace;
    std::shared_ptr<const void> m_keep;
    [[nodiscard]] std::size_t wordCount() const {
        return m_inPlace.empty() ? m_bits.size() : m_inPlace.size() / sizeof(std::uint64_t);
    }
    [[nodiscard]] std::uint64_t wordAt(std::size_t i) const;
    [[nodiscard]] const void* addressOf(std::size_t i) const {
        return m_inPlace.empty() ? static_cast<const void*>(&m_bits[i])
                                 : m_inPlace.data() + i * sizeof(std::uint64_t);
    }
    [[nodiscard]] static std::optional<AffixFilter> restore(std::string_view bytes,
                                                            std::shared_ptr<const void> keep);

    std::size_t m_forms = 0;

    friend class AffixFilterBuilder;
};

} // namespace catena
