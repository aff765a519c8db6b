// The word check of CATENA ?: every word of List1 looked up in the dictionary, once each, and
// the unknown ones listed after the rule errors.
#pragma once

#include "dictionary.h"
#include "form_state.h"
#include "platform.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace catena {

// The rows of List1 where each of its words stands first, in List1's order; a restart mark is
// not part of a word, and a row of only "=" holds none. Rows are numbered in 32 bits here, to
// keep the memory small: a list that long would not fit in memory anyway.
using WordRow = std::uint32_t;
[[nodiscard]] std::vector<WordRow> FirstRowsOfWords(const DisplayList& rows);
// The same from `sorted`, the sorted copy of `rows` (List2 of List1), whose order already holds
// each distinct row once; no row is hashed.
[[nodiscard]] std::vector<WordRow> FirstRowsOfWords(const DisplayList& rows,
                                                    const DisplayList& sorted);

// Whether List1 holds the word, after a restart mark or not; List2, sorted, is searched.
[[nodiscard]] bool ChainHasWord(const FormState& form, std::string_view word);

// Records the first row of each unknown word, in the order of first appearance, and appends the
// unknown words header and each unknown word once to List3. The lookups run aside
// (Platform::RunAside).
void CheckWords(FormState& form, const Dictionary& dictionary, Platform& platform);

} // namespace catena
