// A bridge of more than one word, for a broken step that has no bridge of one: the shortest chain
// of up to three words between the step's two words, through the words of a ChainWords, the
// chain of the most common words first.
#pragma once

#include "chain_words.h"
#include "dictionary.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

inline constexpr std::size_t MostBridgeWords = 3;

// How many of the shortest bridges are weighed for one without the chain's own words: enough that
// one is likely among them.
inline constexpr std::size_t MostLongBridgesWeighed = 50;

// The chain from `previous` to `failing`, both included, with two or three words between them;
// empty when there is none (or a one-word bridge would do). Of the shortest chains, the one
// whose rarest word is the most common in the dictionary's frequency list, then the one of the
// more common words on the whole, then the first in alphabetical order. `leftOut` as in
// ChainQuery (the words already used in the chain, for one).
[[nodiscard]] std::vector<std::string>
FindLongBridge(std::string_view previous, std::string_view failing, bool doubleChain,
               const ChainWords& words, const Dictionary& dictionary,
               std::vector<std::uint8_t> leftOut = {}, const std::atomic<bool>* stop = nullptr);

// The same chains, every one of the shortest length up to `most`, in that order (the first is
// FindLongBridge's).
[[nodiscard]] std::vector<std::vector<std::string>>
FindLongBridges(std::string_view previous, std::string_view failing, bool doubleChain,
                const ChainWords& words, const Dictionary& dictionary, std::size_t most,
                const std::atomic<bool>* stop = nullptr);

// Of FindLongBridges' bridges (at least one), the first that brings in no word the chain holds
// already, or the first when each does.
[[nodiscard]] const std::vector<std::string>&
ChooseLongBridge(const std::vector<std::vector<std::string>>& bridges,
                 const std::function<bool(std::string_view)>& inChain);

// "Ponte di 2 parole: CASA → CARA → MARA → MARE".
[[nodiscard]] std::string LongBridgeText(const std::vector<std::string>& bridge);

} // namespace catena
