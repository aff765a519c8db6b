// The shortest chains between two words through the words of a ChainWords: a breadth-first
// search from both ends at once over the step rule of ClassifyStep in the mode, one-way steps
// included (SALE -> ALTO is a step of the double mode, ALTO -> SALE is not).
#pragma once

#include "chain_words.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace catena {

// The longest chain looked for, in steps, unless the caller says otherwise.
inline constexpr int DefaultMostSteps = 12;

struct ChainQuery {
    std::string from;
    std::string to;
    bool doubleChain = true;
    int mostSteps = DefaultMostSteps;
    std::size_t mostChains = 1;
    // One byte a word of the list, 1 for a word the chain must not go through; empty for none.
    // The two ends are never left out, and need not be in the list at all.
    std::vector<std::uint8_t> leftOut;
    // Set from another thread to end the search early.
    const std::atomic<bool>* stop = nullptr;
};

enum class ChainOutcome {
    Found,
    NoneWithinLimit, // none of at most mostSteps steps; a longer one may exist
    None,            // none at all through these words
    Stopped,
};

struct ChainResult {
    ChainOutcome outcome = ChainOutcome::None;
    int steps = 0; // of each chain found
    // Up to mostChains chains, each from `from` to `to`, in alphabetical order of their words.
    std::vector<std::vector<std::string>> chains;
};

[[nodiscard]] ChainResult ShortestChains(const ChainWords& words, const ChainQuery& query);

} // namespace catena
