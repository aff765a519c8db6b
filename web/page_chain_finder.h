// The page's "Trova una catena…": the shortest chains between two words through the words of
// the dictionary's word list and the player's own words (refused words left out), as the window
// and catena-check --percorso find them. Runs in a worker of its own, which the page ends to
// stop a search.
#pragma once

#include "shortest_chain.h"
#include "spelling_dictionary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace catena::web {

// The chains the panel lists at most: the ties of the shortest length.
inline constexpr std::size_t MostChainsListed = 50;

struct FoundChains {
    // What kept the search from running, in Italian; empty when it ran.
    std::string problem;
    ChainResult result;
    int limit = DefaultMostSteps;
};

class PageChainFinder {
public:
    // `from` and `to` in capitals A to Z; `playerWordsPath` "" for no player's words. The
    // dictionary and its index are kept for the next search with the same player's words.
    [[nodiscard]] FoundChains Find(const std::string& from, const std::string& to, bool doubleChain,
                                   bool commonOnly, const std::string& playerWordsPath);

private:
    // The index for the player's words of the path; its problem in Italian when none.
    [[nodiscard]] std::string prepare(const std::string& playerWordsPath);

    std::unique_ptr<SpellingDictionary> m_dictionary;
    std::string m_playerWordsPath;
    std::unique_ptr<ChainWords> m_words;
    std::vector<std::uint8_t> m_rare;
};

} // namespace catena::web
