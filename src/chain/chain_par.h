// The par of each chain of a word file: the setter's number of steps from its first word to its
// last beside the fewest possible, with one shortest chain. A chain runs from a row to the row
// before the next restart row ("="), or to the end.
#pragma once

#include "display_list.h"
#include "shortest_chain.h"

#include <atomic>
#include <string>
#include <vector>

namespace catena {

struct ChainPar {
    RowIndex firstRow = 0; // of List1
    std::string first;
    std::string last;
    int steps = 0; // the setter's
    ChainResult shortest;
};

// Every chain of List1 with a word in it, in file order, its shortest chain not yet searched.
[[nodiscard]] std::vector<ChainPar> ChainsOf(const DisplayList& List1);

// Searches the shortest chain of each on all cores; `done` (if any) counts the chains searched,
// `stop` (if any) set ends the searches early, leaving the rest Stopped.
void SearchPars(std::vector<ChainPar>& chains, const ChainWords& words, bool doubleChain,
                const std::vector<std::uint8_t>& leftOut, int mostSteps = DefaultMostSteps,
                std::atomic<std::size_t>* done = nullptr, const std::atomic<bool>* stop = nullptr);

// ChainsOf and SearchPars in one.
[[nodiscard]] std::vector<ChainPar> ChainPars(const DisplayList& List1, const ChainWords& words,
                                              bool doubleChain,
                                              const std::vector<std::uint8_t>& leftOut,
                                              int mostSteps = DefaultMostSteps);

} // namespace catena
