// The line under the error list: for a selected rule error its bridges, for a selected unknown
// word why it is one and what it may have meant. The window, the page and catena-check --ponti
// show the same text for the same step, made here from what the searches found.
#pragma once

#include "chain_words.h"
#include "dictionary.h"
#include "find_bridges.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

// What the searches found for a broken step, before the chain's own words are weighed: the
// one-word bridges in FindBestBridges' order (all of them, or those it chose), and only when there
// is none the bridges of two or three words in FindLongBridges' order.
struct StepBridges {
    std::vector<Bridge> bridges;
    std::vector<std::vector<std::string>> longBridges;
};

// Both searches for the step from `previous` to `failing`: every one-word bridge, and when there
// is none MostLongBridgesWeighed bridges of several words through the list `words` gives (called
// only then, as its index is costly to make). `stop`, once true, cuts the long search short.
[[nodiscard]] StepBridges FindStepBridges(std::string_view previous, std::string_view failing,
                                          bool doubleChain, const Dictionary& dictionary,
                                          const std::function<const ChainWords&()>& words,
                                          const std::atomic<bool>* stop = nullptr);

// "Ponti: CASE #/#, COSA #/#" with at most five bridges the chain does not hold, each with the
// codes of its two steps; "Ponte già nella catena: CASA -/#" when the chain holds every one;
// without any, "Ponte di 2 parole: CASA → CARA → MARA → MARE" (the first that brings in no word of
// the chain, or the first); else "Nessun ponte nel dizionario".
[[nodiscard]] std::string BridgeLine(const StepBridges& found, const UsedWord& used);

// "CAXA (non è nel dizionario): forse CASA, CARA, CAVA", or "XYZ (sigla): nessun suggerimento".
[[nodiscard]] std::string SuggestionLine(std::string_view word, UnknownReason reason,
                                         const std::vector<std::string>& suggestions);

} // namespace catena
