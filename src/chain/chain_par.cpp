/*
 * Splits a word list into chains and searches the shortest chain between the end words of each.
 * ChainsOf fills all but shortest, which SearchPars writes in place from several threads, so the
 * vector must keep its size meanwhile.
 */
#include "chain_par.h"

#include "parallel.h"

namespace catena {

std::vector<ChainPar> ChainsOf(const DisplayList& List1) {
    std::vector<ChainPar> chains;
    bool open = false; // a chain with a word in it is being read
    for (RowIndex row = 0; row < List1.RowCount(); ++row) {
        std::string_view word = List1.Row(row);
        // A "=" in row 0 is no restart and stays part of the word.
        const bool restart = row > 0 && word.starts_with('=');
        if (restart) {
            word.remove_prefix(1);
            open = false;
        }
        // An empty row leaves the chain open, but a bare "=" has just closed it, so the next word
        // starts another.
        if (word.empty())
            continue;
        if (!open) {
            chains.push_back({row, std::string(word), std::string(word), 0, {}});
            open = true;
            continue;
        }
        // CASA, CARA, MARA give 2 steps, as the opening word counts none.
        chains.back().last = word;
        ++chains.back().steps;
    }
    return chains;
}

void SearchPars(std::vector<ChainPar>& chains, const ChainWords& words, bool doubleChain,
                const std::vector<std::uint8_t>& leftOut, int mostSteps,
                std::atomic<std::size_t>* done, const std::atomic<bool>* stop) {
    // Chains differ widely in their cost, so each thread takes the next chain left.
    std::atomic<std::size_t> next{0};
    auto searchOn = [&] {
        // next++ gives each index to one thread, so chains[i] needs no lock. stop is not tested
        // here, so done still reaches chains.size().
        for (std::size_t i = next++; i < chains.size(); i = next++) {
            ChainQuery query;
            query.from = chains[i].first;
            query.to = chains[i].last;
            query.doubleChain = doubleChain;
            query.mostSteps = mostSteps;
            query.leftOut = leftOut;
            query.stop = stop;
            chains[i].shortest = ShortestChains(words, query);
            if (done != nullptr)
                ++*done;
        }
    };
    // With no chains, max keeps the bound at 1, as 0 threads would wrap in threads - 1; 3 chains
    // on 8 cores take 2 helpers and the caller.
    const std::size_t threads =
        ThreadsAvailable() ? std::min(UsableCores(), std::max<std::size_t>(chains.size(), 1)) : 1;
    JoinedThreads helpers(threads - 1);
    for (std::size_t t = 1; t < threads; ++t)
        helpers.Start(searchOn);
    searchOn();
}

std::vector<ChainPar> ChainPars(const DisplayList& List1, const ChainWords& words, bool doubleChain,
                                const std::vector<std::uint8_t>& leftOut, int mostSteps) {
    std::vector<ChainPar> chains = ChainsOf(List1);
    SearchPars(chains, words, doubleChain, leftOut, mostSteps);
    return chains;
}

} // namespace catena
