// What a word's letters alone say about it. Hunspell's Italian dictionary accepts symbols and
// abbreviations written in lower case (kg, km, ecc, ing), every Roman numeral through a rule of
// its own (ii, xl, mcm) and every single letter; none of them is a word of the game. Real words
// that are written like a numeral (mi, di, ci, vi, li) are words when the word list has them.
#pragma once

#include <string_view>

namespace catena {

enum class WordShape {
    Ordinary,
    NotAWord,     // a single letter but A, E, I, O; no vowel; a symbol or an abbreviation
    RomanNumeral, // a word only when the word list or the player's own words have it
};

// `capitals` holds capitals A to Z; Y counts as a vowel (YOGA, HOBBY).
[[nodiscard]] WordShape ShapeOf(std::string_view capitals);

// A Roman numeral written the usual way, 1 to 4999 (I, IV, XL, MCM, MMXXIV).
[[nodiscard]] bool IsRomanNumeral(std::string_view capitals);

} // namespace catena
