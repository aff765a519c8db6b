// From a result to its rows: which rows of List1 and List4 a row of List3 stands for, and which
// row of List1 a step row of List4 stands for. Each walk is written here once, over the records
// of the checks; the navigation, the tooltips, the outputs and the page all ask here.
#pragma once

#include "form_state.h"

#include <optional>
#include <string_view>
#include <vector>

namespace catena {

// The List4 row of the step row of List1 row `row`; NoRow before CATENA ? or for a row outside
// the list.
[[nodiscard]] RowIndex StepRowOf(const LoadedState& state, RowIndex row);
// The List1 row of a step row of List4; NoRow for a separator or a row outside the list.
[[nodiscard]] RowIndex List1RowOfStepRow(const LoadedState& state, RowIndex stepRow);

// The duplicated word that a row of the duplicates section of List3 names; null for any other row.
[[nodiscard]] const DuplicateWord* DuplicateOfErrorRow(const LoadedState& state, RowIndex errorRow);
// The word of a duplicate record.
[[nodiscard]] std::string_view WordOf(const LoadedState& state, const DuplicateWord& duplicate);
// The rows of List1 that hold the duplicated word, in file order.
[[nodiscard]] std::vector<RowIndex> UsesOf(const LoadedState& state,
                                           const DuplicateWord& duplicate);

// A step that breaks the rules: the List1 row of its word, the row of the word before it, and
// its code.
struct FailingStep {
    RowIndex row = NoRow;
    RowIndex previous = NoRow;
    std::string_view code;
};
// The failing step of each rule error of List3, in List3's order.
[[nodiscard]] std::vector<FailingStep> FailingSteps(const LoadedState& state);
// The failing step that a rule-error row of List3 stands for; none for any other row.
[[nodiscard]] std::optional<FailingStep> FailingStepOfErrorRow(const LoadedState& state,
                                                               RowIndex errorRow);

// The first row of List1 that holds the unknown word of a row of List3's unknown words section;
// NoRow for any other row.
[[nodiscard]] RowIndex UnknownWordRowOfErrorRow(const LoadedState& state, RowIndex errorRow);
// For each unknown word, in the order of the records, every row of List1 that holds it (restart
// rows included), in file order.
[[nodiscard]] std::vector<std::vector<RowIndex>> UsesOfUnknownWords(const LoadedState& state);

// The List1 row of an error row of List3: for a duplicate, the use of its word it names (the
// first duplicate row of a word is its second use in the file, the next one its third...); for a
// rule error, the second word of its failing step. NoRow for a header, an unknown word or a row
// outside the list.
[[nodiscard]] RowIndex List1RowOfErrorRow(const LoadedState& state, RowIndex errorRow);

// The List1 row that a row of List1, List3 or List4 stands for, as above (a row of List1 stands
// for itself); NoRow for any other list or row. Its file line is then Results.Lines.LineOf.
[[nodiscard]] RowIndex List1RowOf(const LoadedState& state, const DisplayList& list, RowIndex row);

} // namespace catena
