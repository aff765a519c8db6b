/*
 * Answers chain searches in two stages: prepare builds or reuses an index of words, then Find runs
 * one query on it. A dictionary once read stays for the life of the object, while the index and
 * the rare-word marks are made again when the path of the player's words changes. Failures come
 * back as text in the problem field, and the search is then not run.
 */
#include "page_chain_finder.h"

#include "failure.h"
#include "search_words.h"

#include <variant>

namespace catena::web {

std::string PageChainFinder::prepare(const std::string& playerWordsPath) {
    // The first call gets past this even with an empty path, which equals the initial
    // m_playerWordsPath, because m_words is still null.
    if (m_words && playerWordsPath == m_playerWordsPath)
        return {};
    // Dropped before anything can fail: if path B fails after path A worked, going back to A finds
    // no index and builds it again.
    m_words.reset();
    m_rare.clear();
    if (!m_dictionary) {
        // The page carries hunspell-it and witalian where Debian puts them (worker.js).
        SpellingDictionary::Loaded loaded = SpellingDictionary::Load(SystemDictionaryFiles());
        if (const auto* failure = std::get_if<Failure>(&loaded))
            return FailureMessage(*failure);
        m_dictionary = std::move(std::get<std::unique_ptr<SpellingDictionary>>(loaded));
    }
    std::shared_ptr<const PlayerWords> players;
    if (!playerWordsPath.empty()) {
        LoadedPlayerWords read = ReadPlayerWords(playerWordsPath);
        if (const auto* failure = std::get_if<Failure>(&read))
            return FailureMessage(*failure);
        players = std::get<std::shared_ptr<const PlayerWords>>(std::move(read));
    }
    // The joined dictionary is separate, so m_dictionary stays without player's words for the next
    // path.
    const std::unique_ptr<SpellingDictionary> withPlayers =
        players ? m_dictionary->WithPlayerWords(players) : nullptr;
    const SpellingDictionary& dictionary = withPlayers ? *withPlayers : *m_dictionary;
    // The words the player refuses the dictionary turns down itself.
    m_words = std::make_unique<ChainWords>(SearchWordsOf(
        dictionary.ListWords(), dictionary.Players().AcceptedWords(), {}, &dictionary));
    m_rare = RareWords(*m_words, dictionary);
    m_playerWordsPath = playerWordsPath;
    return {};
}

FoundChains PageChainFinder::Find(const std::string& from, const std::string& to, bool doubleChain,
                                  bool commonOnly, const std::string& playerWordsPath) {
    FoundChains found;
    found.problem = prepare(playerWordsPath);
    if (!found.problem.empty())
        return found;
    // Asked only after prepare, which fills m_rare.
    if (commonOnly && m_rare.empty()) {
        found.problem = "Il dizionario non ha le frequenze delle parole: «solo parole comuni» non "
                        "si può usare.";
        return found;
    }
    ChainQuery query;
    query.from = from;
    query.to = to;
    query.doubleChain = doubleChain;
    query.mostSteps = found.limit;
    query.mostChains = MostChainsListed;
    if (commonOnly)
        query.leftOut = m_rare;
    found.result = ShortestChains(*m_words, query);
    return found;
}

} // namespace catena::web
