// How common a word is: its rank in @zxcvbn-ts/language-it's lists of Italian words by
// frequency (third_party/frequency), the subtitles' list first, then Wikipedia's for the words
// it lacks. The lists are compiled into the program; their ranks are sorted out on first use.
#pragma once

#include "dictionary.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catena {

class WordFrequencies {
public:
    // The lists compiled into the program, sorted out once for the whole process.
    [[nodiscard]] static const WordFrequencies& Italian();

    // Lists as JSON arrays of words, each most common first; a word takes its first rank. Words
    // with anything but letters (l', c'è) are left out, an accent is dropped (perché: PERCHE).
    explicit WordFrequencies(std::span<const std::string_view> lists);

    // `capitals` holds capitals A to Z.
    [[nodiscard]] FrequencyRank RankOf(std::string_view capitals) const;
    [[nodiscard]] std::size_t Size() const { return m_ranks.size(); }

private:
    std::string m_letters;
    std::vector<std::pair<std::string_view, FrequencyRank>> m_ranks; // by word
};

} // namespace catena
