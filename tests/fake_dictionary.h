// A dictionary for the core's tests: the words it is given, and nothing else.
#pragma once

#include "dictionary.h"

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace catena::test {

class FakeDictionary final : public Dictionary {
public:
    FakeDictionary(std::initializer_list<std::string> words) : m_words(words) {}
    explicit FakeDictionary(const std::vector<std::string>& words)
        : m_words(words.begin(), words.end()) {}

    void LookUp(std::span<const std::string_view> words,
                std::span<std::uint8_t> known) const override {
        m_lookedUp += words.size();
        for (std::size_t i = 0; i < words.size(); ++i)
            known[i] = m_words.contains(std::string(words[i])) ? 1 : 0;
    }

    // How many words were asked about, over all calls.
    [[nodiscard]] std::size_t lookedUp() const { return m_lookedUp; }

    // Ranks for some words, 1 the most common; the others have none.
    void setRanks(std::map<std::string, FrequencyRank> ranks) { m_ranks = std::move(ranks); }
    [[nodiscard]] FrequencyRank RankOf(std::string_view word) const override {
        const auto found = m_ranks.find(std::string(word));
        return found == m_ranks.end() ? NoFrequencyRank : found->second;
    }

private:
    std::set<std::string> m_words;
    std::map<std::string, FrequencyRank> m_ranks;
    mutable std::atomic<std::size_t> m_lookedUp{0};
};

} // namespace catena::test
