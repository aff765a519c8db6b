/*
 * Finds the shortest chains between the two words of a broken step and puts those with the most
 * common words in front. One search, shared by the function that gives a single bridge and the one
 * that gives several, collects the tied chains, weighs each by its inner words' ranks and sorts
 * them. Choosing among several bridges by the words already in a chain is a separate later step,
 * and so is the text shown for a bridge.
 */
#include "long_bridge.h"

#include "shortest_chain.h"

#include <algorithm>
#include <tuple>

namespace catena {
namespace {

// Enough ties to find the common ones among them; a bridge of three words rarely has more.
constexpr std::size_t MostTiesWeighed = 500;

// The rarest word's rank, then the ranks added up: smaller is more common.
std::pair<FrequencyRank, std::uint64_t> rarenessOf(const std::vector<std::string>& chain,
                                                   const Dictionary& dictionary) {
    FrequencyRank rarest = 0;
    std::uint64_t total = 0;
    // The first and last words are the step's own, the same in every chain compared, so they are
    // not weighed.
    for (std::size_t i = 1; i + 1 < chain.size(); ++i) {
        const FrequencyRank rank = dictionary.RankOf(chain[i]);
        rarest = std::max(rarest, rank);
        total += rank;
    }
    return {rarest, total};
}

} // namespace

namespace {

std::vector<std::vector<std::string>> ordered(std::string_view previous, std::string_view failing,
                                              bool doubleChain, const ChainWords& words,
                                              const Dictionary& dictionary,
                                              std::vector<std::uint8_t> leftOut,
                                              const std::atomic<bool>* stop) {
    ChainQuery query;
    query.from = previous;
    query.to = failing;
    query.doubleChain = doubleChain;
    // Three words between the ends make four steps.
    query.mostSteps = static_cast<int>(MostBridgeWords) + 1;
    query.mostChains = MostTiesWeighed;
    query.leftOut = std::move(leftOut);
    query.stop = stop;
    ChainResult result = ShortestChains(words, query);
    // A chain of one or two steps has at most one word between its ends, which is no long bridge.
    if (result.outcome != ChainOutcome::Found || result.steps < 3)
        return {};
    // The chains come in alphabetical order, which the stable sort keeps among equals.
    std::vector<std::pair<std::pair<FrequencyRank, std::uint64_t>, std::size_t>> order;
    for (std::size_t i = 0; i < result.chains.size(); ++i)
        order.emplace_back(rarenessOf(result.chains[i], dictionary), i);
    // The rarest rank decides before the sum: inner ranks 600 and 700 give (700, 1300) and go
    // ahead of 10 and 900, which give (900, 910).
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::vector<std::string>> chains;
    for (const auto& [rareness, i] : order)
        chains.push_back(std::move(result.chains[i]));
    return chains;
}

} // namespace

std::vector<std::string> FindLongBridge(std::string_view previous, std::string_view failing,
                                        bool doubleChain, const ChainWords& words,
                                        const Dictionary& dictionary,
                                        std::vector<std::uint8_t> leftOut,
                                        const std::atomic<bool>* stop) {
    std::vector<std::vector<std::string>> chains =
        ordered(previous, failing, doubleChain, words, dictionary, std::move(leftOut), stop);
    return chains.empty() ? std::vector<std::string>() : std::move(chains.front());
}

std::vector<std::vector<std::string>>
FindLongBridges(std::string_view previous, std::string_view failing, bool doubleChain,
                const ChainWords& words, const Dictionary& dictionary, std::size_t most,
                const std::atomic<bool>* stop) {
    std::vector<std::vector<std::string>> chains =
        ordered(previous, failing, doubleChain, words, dictionary, {}, stop);
    // Cut only after the sort, so that the chains dropped are the rarest ones, not the last in the
    // alphabet.
    if (chains.size() > most)
        chains.resize(most);
    return chains;
}

// The result refers into `bridges`, which must outlive it and must not be empty.
const std::vector<std::string>&
ChooseLongBridge(const std::vector<std::vector<std::string>>& bridges,
                 const std::function<bool(std::string_view)>& inChain) {
    for (const std::vector<std::string>& bridge : bridges) {
        // Only the inner words are asked about; each bridge needs its two end words for this range
        // to be valid.
        if (std::none_of(bridge.begin() + 1, bridge.end() - 1,
                         [&](const std::string& word) { return inChain(word); }))
            return bridge;
    }
    return bridges.front();
}

// The count leaves out the two ends, so the bridge must hold at least both: size() - 2 is unsigned
// and would wrap.
std::string LongBridgeText(const std::vector<std::string>& bridge) {
    std::string text = "Ponte di " + std::to_string(bridge.size() - 2) + " parole: ";
    for (std::size_t i = 0; i < bridge.size(); ++i)
        text += (i > 0 ? " → " : "") + bridge[i];
    return text;
}

} // namespace catena
