// A plain word list, one word a line in UTF-8 (witalian's /usr/share/dict/italian), that
// supplements the hunspell dictionary: it knows forms that hunspell misses (siede, soleva).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

class SupplementWords {
public:
    explicit SupplementWords(std::string_view text);
    // The words as Prepared() gave them: their number, then one a line, sorted, nothing left to
    // sort out. Nothing when the bytes are not that (a cache file cut short or damaged).
    [[nodiscard]] static std::unique_ptr<SupplementWords> FromPrepared(std::string_view prepared);
    [[nodiscard]] std::string Prepared() const;
    // The set holds views into the buffer, so neither is copied nor moved.
    SupplementWords(const SupplementWords&) = delete;
    SupplementWords& operator=(const SupplementWords&) = delete;

    // True when one of the word's spellings (spellings.h) is a line of the list; `lowerCase`
    // holds letters a to z only.
    [[nodiscard]] bool Knows(std::string_view lowerCase) const {
        return std::binary_search(m_words.begin(), m_words.end(), lowerCase);
    }
    // The same for a word in capitals A to Z, in a hash table: one comparison a word.
    [[nodiscard]] bool KnowsCapitals(std::string_view capitals) const;
    // Whether the words (capitals A to Z) stand in alphabetical order.
    [[nodiscard]] static bool InOrder(std::span<const std::string_view> capitals);
    // KnowsCapitals for words asked in alphabetical order, as the word check asks them: the
    // answer is among the next few words of the sorted list on from the last one, read in
    // order rather than from anywhere in memory (a word before the last one is searched for in
    // the whole list).
    class Walk {
    public:
        explicit Walk(const SupplementWords& words) : m_words(words.m_words) {}
        [[nodiscard]] bool KnowsCapitals(std::string_view capitals);

    private:
        const std::vector<std::string_view>& m_words;
        std::size_t m_at = 0;    // where the last word asked is or would be
        std::string_view m_last; // the last word asked, kept by the caller
        bool m_asked = false;
    };
    [[nodiscard]] std::size_t Size() const { return m_words.size(); }
    // The lower-case forms of the words, in byte order.
    [[nodiscard]] const std::vector<std::string_view>& Words() const { return m_words; }

private:
    SupplementWords() = default;
    void buildTable() const;

    // Each line that is a spelling of a word, as that word's lower-case form, so that one
    // lookup answers for every spelling; sorted, which takes less memory than a hash table.
    std::string m_letters;
    std::vector<std::string_view> m_words;
    // Open addressing over m_words: a slot holds a word's index + 1, 0 when empty; a power of
    // two at least twice the words. Made at the first KnowsCapitals: the word check's words,
    // asked in order, never need it.
    mutable std::once_flag m_tableMade;
    mutable std::vector<std::uint32_t> m_slots;
};

} // namespace catena
