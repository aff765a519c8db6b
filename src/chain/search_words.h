// The words a shortest chain may go through: those of the word list (witalian's), with the
// player's own words and without the words the player refuses, each of them also a word to the
// dictionary of the word check.
#pragma once

#include "chain_words.h"
#include "dictionary.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

// `listWords` in lower case (a to z), the player's words in capitals; the result in capitals.
// The player's own words are taken as they are; the list's words only when `dictionary` (if
// any) knows them.
[[nodiscard]] std::vector<std::string> SearchWordsOf(std::span<const std::string_view> listWords,
                                                     std::span<const std::string> playerWords,
                                                     std::span<const std::string> refusedWords,
                                                     const Dictionary* dictionary);

// One byte a word of `words`, 1 for a word the dictionary's frequency list does not have (what
// "solo parole comuni" leaves out); empty when the dictionary has no frequencies at all.
[[nodiscard]] std::vector<std::uint8_t> RareWords(const ChainWords& words,
                                                  const Dictionary& dictionary);

} // namespace catena
