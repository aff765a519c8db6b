#include "word_frequencies.h"

#include "spellings.h"

#include <algorithm>

namespace catena {

extern const std::string_view FrequencyLists[];
extern const unsigned FrequencyListCount;

namespace {

// The word in capitals, or "" when it is not made of letters alone.
std::string capitalsOf(std::string_view word) {
    std::string folded = FoldAccents(word, TextEncoding::Utf8);
    for (char& c : folded) {
        if (c < 'a' || c > 'z')
            return {};
        c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

} // namespace

const WordFrequencies& WordFrequencies::Italian() {
    static const WordFrequencies frequencies({FrequencyLists, FrequencyListCount});
    return frequencies;
}

WordFrequencies::WordFrequencies(std::span<const std::string_view> lists) {
    std::vector<std::pair<std::size_t, std::size_t>> places; // in m_letters
    std::vector<FrequencyRank> ranks;
    FrequencyRank rank = 0;
    for (std::string_view list : lists) {
        // The words are the JSON strings of the array; one with an escape is no plain word.
        for (std::size_t at = list.find('"'); at != std::string_view::npos;) {
            const std::size_t end = list.find('"', at + 1);
            if (end == std::string_view::npos)
                break;
            const std::string_view word = list.substr(at + 1, end - at - 1);
            at = list.find('"', end + 1);
            ++rank;
            const std::string capitals =
                word.find('\\') == std::string_view::npos ? capitalsOf(word) : std::string();
            if (capitals.empty())
                continue;
            places.emplace_back(m_letters.size(), capitals.size());
            m_letters += capitals;
            ranks.push_back(rank);
        }
    }
    m_ranks.reserve(places.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        m_ranks.emplace_back(std::string_view(m_letters).substr(places[i].first, places[i].second),
                             ranks[i]);
    // By word, and for each word its best rank first, which is the one kept.
    std::sort(m_ranks.begin(), m_ranks.end());
    m_ranks.erase(std::unique(m_ranks.begin(), m_ranks.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  m_ranks.end());
}

FrequencyRank WordFrequencies::RankOf(std::string_view capitals) const {
    const auto found = std::lower_bound(m_ranks.begin(), m_ranks.end(), capitals,
                                        [](const std::pair<std::string_view, FrequencyRank>& entry,
                                           std::string_view word) { return entry.first < word; });
    return found != m_ranks.end() && found->first == capitals ? found->second : NoFrequencyRank;
}

} // namespace catena
