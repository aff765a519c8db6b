// Which row of List1 a row of List3 or List4 stands for, so that the window can name its line of
// the word file.
#pragma once

#include "form_state.h"

#include <vector>

namespace catena {

// The List1 row of a step row of List4; NoRow for a separator or a row outside the list.
[[nodiscard]] RowIndex List1RowOfStepRow(const LoadedState& state, RowIndex stepRow);

// The List1 row of an error row of List3: for a duplicate, the use of its word it names (the
// first duplicate row of a word is its second use in the file, the next one its third...); for a
// rule error, the second word of its failing step. NoRow for a header or a row outside the list.
[[nodiscard]] RowIndex List1RowOfErrorRow(const LoadedState& state, RowIndex errorRow);

// The List1 rows where the word of an unknown word's row of List3 stands, in file order; none
// for any other row.
[[nodiscard]] std::vector<RowIndex> List1RowsOfUnknownWord(const LoadedState& state,
                                                           RowIndex errorRow);

} // namespace catena
