// Bridges for a broken step: dictionary words W such that the step from the previous word to W
// and the step from W to the failing word are each allowed in the mode (in the double mode
// either side may be a double step).
#pragma once

#include "dictionary.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

inline constexpr std::size_t MostBridges = 5;

// A rearrangement of the letters on both sides of a bridge is looked for only among this many
// orders of the letters at most (all of them for words of up to eight letters).
inline constexpr std::size_t MostRearrangements = 40320;

// At most `most` bridges, those of fewer steps first (a single step counts one, a double step
// two), then in alphabetical order. The candidates are the strings within one allowed step of
// either word: in the simple mode one letter changed, added or removed; in the double mode two
// such edits, the double steps the rule takes for two edits where a letter moved to the end, and
// the rearrangements of the letters. Only the candidates the step rule lets through on both
// sides are looked up, all in one call.
[[nodiscard]] std::vector<std::string> FindBridges(std::string_view previous,
                                                   std::string_view failing, bool doubleChain,
                                                   const Dictionary& dictionary,
                                                   std::size_t most = MostBridges);

// A bridge with the codes of its two steps, as the window and the JSON output show it.
struct Bridge {
    std::string word;
    std::string_view fromPrevious; // the step code from the previous word to the bridge
    std::string_view toFailing;    // and from the bridge to the failing word
    bool used = false;             // the chain already has the word
    [[nodiscard]] bool operator==(const Bridge&) const = default;
};

// Whether the chain already holds a word, so that a bridge through it would repeat it.
using UsedWord = std::function<bool(std::string_view word)>;

// At most `most` bridges, those of fewer steps first, then the common words before the rare ones
// (Dictionary::RankOf), then in alphabetical order; words the chain already holds are left out,
// unless no other bridge is left: then they are given, marked as used.
[[nodiscard]] std::vector<Bridge>
FindBestBridges(std::string_view previous, std::string_view failing, bool doubleChain,
                const Dictionary& dictionary, const UsedWord& used, std::size_t most = MostBridges);

// From bridges in the order FindBestBridges gives them: the first `most` that the chain does not
// have, or when it has them all, the first `most`, marked as used.
[[nodiscard]] std::vector<Bridge> ChooseBridges(const std::vector<Bridge>& ordered,
                                                const UsedWord& used,
                                                std::size_t most = MostBridges);

inline constexpr std::size_t MostSuggestions = 5;

// Words the dictionary knows one allowed step from an unknown word (in the double mode a double
// step too, but for rearrangements), those of fewer steps first, then the common words, then in
// alphabetical order: CAXA gives CASA, CAVA, CARA.
[[nodiscard]] std::vector<std::string> FindSuggestions(std::string_view word, bool doubleChain,
                                                       const Dictionary& dictionary,
                                                       std::size_t most = MostSuggestions);

} // namespace catena
