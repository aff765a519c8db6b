#include "row_sources.h"

#include "step_row.h"

namespace catena {
namespace {

bool inList(const DisplayList& list, RowIndex row) {
    return row >= 0 && row < list.RowCount();
}

// The List1 row of the `wanted`-th use (from 0) of `word`, in file order.
RowIndex nthUse(const LoadedState& state, std::string_view word, RowIndex wanted) {
    RowIndex uses = 0;
    for (RowIndex row = 0; row < state.List1.RowCount(); ++row)
        if (state.List1.Row(row) == word && uses++ == wanted)
            return row;
    return NoRow;
}

RowIndex duplicateSource(const LoadedState& state, RowIndex errorRow) {
    const std::string_view word = state.List3.Row(errorRow);
    RowIndex earlier = 0; // duplicate rows of the same word before this one
    while (errorRow - earlier - 1 >= 1 && state.List3.Row(errorRow - earlier - 1) == word)
        ++earlier;
    return nthUse(state, word, earlier + 1);
}

RowIndex ruleErrorSource(const LoadedState& state, RowIndex errorRow) {
    const RowIndex wanted = errorRow - FirstRuleErrorRow(state);
    RowIndex failing = 0;
    for (RowIndex row = 0; row < state.List4.RowCount(); ++row)
        if (IsFailingStepRow(state.List4.Row(row)) && failing++ == wanted)
            return List1RowOfStepRow(state, row);
    return NoRow;
}

} // namespace

RowIndex List1RowOfStepRow(const LoadedState& state, RowIndex stepRow) {
    if (!inList(state.List4, stepRow) || state.List4.Row(stepRow) == SeparatorRow)
        return NoRow;
    RowIndex separators = 0;
    for (RowIndex row = 0; row < stepRow; ++row)
        if (state.List4.Row(row) == SeparatorRow)
            ++separators;
    const RowIndex source = stepRow - separators;
    return inList(state.List1, source) ? source : NoRow;
}

RowIndex List1RowOfErrorRow(const LoadedState& state, RowIndex errorRow) {
    if (!inList(state.List3, errorRow) || state.List3.Row(errorRow).starts_with("----"))
        return NoRow;
    if (errorRow >= FirstUnknownWordRow(state))
        return NoRow; // a word stands on many rows: List1RowsOfUnknownWord
    if (errorRow <= state.DupCount)
        return duplicateSource(state, errorRow);
    return ruleErrorSource(state, errorRow);
}

std::vector<RowIndex> List1RowsOfUnknownWord(const LoadedState& state, RowIndex errorRow) {
    std::vector<RowIndex> rows;
    if (!inList(state.List3, errorRow) || errorRow < FirstUnknownWordRow(state))
        return rows;
    const std::string_view word = state.List3.Row(errorRow);
    for (RowIndex row = 0; row < state.List1.RowCount(); ++row)
        if (WordOfRow(state.List1.Row(row)) == word)
            rows.push_back(row);
    return rows;
}

} // namespace catena
