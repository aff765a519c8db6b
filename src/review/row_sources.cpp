/*
 * Translates row numbers between the lists by arithmetic and searches over the check records, and
 * changes nothing in the state. List1 and List4 are tied by the running count of restart rows, so
 * one direction is a sum and the other a binary search over that sum. A row of List3 is recognised
 * by where it falls: duplicates by their recorded first row, rule errors and unknown words by
 * their distance from the section's start. The answers hold only while lists and records come from
 * the same checks.
 */
#include "row_sources.h"

#include "classify_step.h"
#include "step_row.h"

#include <algorithm>
#include <unordered_map>

namespace catena {
namespace {

bool inList(const DisplayList& list, RowIndex row) {
    return row >= 0 && row < list.RowCount();
}

} // namespace

// With restarts at List1 rows 0 and 3, rows 0 to 3 give 1, 2, 3 and 5; List4 rows 0 and 4 are the
// separators. The last test also gives NoRow while List4 is still empty.
RowIndex StepRowOf(const LoadedState& state, RowIndex row) {
    if (!inList(state.List1, row))
        return NoRow;
    // Each restart row up to this one has put a separator row into List4.
    const RowIndex stepRow = row + state.Results.Restarts.CountUpTo(row);
    return inList(state.List4, stepRow) ? stepRow : NoRow;
}

RowIndex List1RowOfStepRow(const LoadedState& state, RowIndex stepRow) {
    if (!inList(state.List4, stepRow))
        return NoRow;
    // The step rows grow with the rows of List1: the first row whose step row is not before
    // this one owns it, or has its separator there.
    RowIndex low = 0;
    RowIndex high = state.List1.RowCount();
    while (low < high) {
        const RowIndex mid = low + (high - low) / 2;
        if (mid + state.Results.Restarts.CountUpTo(mid) < stepRow)
            low = mid + 1;
        else
            high = mid;
    }
    // With those restarts, step row 4 stops the search at List1 row 3, whose own step row is 5, so
    // the sums differ.
    if (low == state.List1.RowCount() || low + state.Results.Restarts.CountUpTo(low) != stepRow)
        return NoRow; // a separator
    return low;
}

const DuplicateWord* DuplicateOfErrorRow(const LoadedState& state, RowIndex errorRow) {
    if (errorRow < 1 || errorRow > state.DupCount)
        return nullptr;
    const std::vector<DuplicateWord>& duplicates = state.Results.Duplicates;
    // The search needs the records in ascending order of errorRow. It finds the first record that
    // begins after this row, so the one before it is the only candidate.
    const auto past = std::upper_bound(
        duplicates.begin(), duplicates.end(), errorRow,
        [](RowIndex r, const DuplicateWord& duplicate) { return r < duplicate.errorRow; });
    if (past == duplicates.begin())
        return nullptr;
    const DuplicateWord& found = *std::prev(past);
    // The first use gets no error row: a word used 3 times with errorRow 4 covers rows 4 and 5,
    // and row 6 is no longer its own.
    return errorRow < found.errorRow + UseCount(state.List2, found) - 1 ? &found : nullptr;
}

std::string_view WordOf(const LoadedState& state, const DuplicateWord& duplicate) {
    return state.List2.Row(duplicate.sortedRow);
}

std::vector<RowIndex> UsesOf(const LoadedState& state, const DuplicateWord& duplicate) {
    std::vector<RowIndex> uses;
    const RecordRow count = UseCount(state.List2, duplicate);
    uses.reserve(count);
    // Equal words stand next to each other in the sorted List2, so the uses are the `count` rows
    // from sortedRow on.
    for (RecordRow k = 0; k < count; ++k)
        uses.push_back(state.List2.SourceRow(duplicate.sortedRow + k));
    std::sort(uses.begin(), uses.end()); // the sort keeps no order among equal rows
    return uses;
}

std::vector<FailingStep> FailingSteps(const LoadedState& state) {
    std::vector<FailingStep> steps;
    steps.reserve(state.Results.FailingSteps.size());
    for (RecordRow row : state.Results.FailingSteps)
        steps.push_back({row, RowIndex{row} - 1, RuleErrorCode});
    return steps;
}

std::optional<FailingStep> FailingStepOfErrorRow(const LoadedState& state, RowIndex errorRow) {
    // Without a rules header k means nothing, so the NoRow test has to come before k is used.
    const RowIndex k = errorRow - FirstRuleErrorRow(state);
    if (state.RulesHeaderRow == NoRow || k < 0 || k >= RuleErrorCount(state))
        return std::nullopt;
    const RowIndex row = state.Results.FailingSteps[static_cast<std::size_t>(k)];
    return FailingStep{row, row - 1, RuleErrorCode};
}

RowIndex UnknownWordRowOfErrorRow(const LoadedState& state, RowIndex errorRow) {
    const RowIndex k = errorRow - state.UnknownHeaderRow - 1;
    if (state.UnknownHeaderRow == NoRow || k < 0 || k >= UnknownWordCount(state))
        return NoRow;
    return state.Results.UnknownWords[static_cast<std::size_t>(k)];
}

std::vector<std::vector<RowIndex>> UsesOfUnknownWords(const LoadedState& state) {
    const std::vector<RecordRow>& unknown = state.Results.UnknownWords;
    std::vector<std::vector<RowIndex>> uses(unknown.size());
    if (unknown.empty())
        return uses;
    // One map and one pass over List1 serve all the unknown words. The keys are views, so List1
    // must not change while the map is in use.
    std::unordered_map<std::string_view, std::size_t> entryOf;
    for (std::size_t i = 0; i < unknown.size(); ++i)
        entryOf.emplace(WordOfRow(state.List1.Row(unknown[i])), i);
    for (RowIndex row = 0; row < state.List1.RowCount(); ++row) {
        if (const auto found = entryOf.find(WordOfRow(state.List1.Row(row)));
            found != entryOf.end())
            uses[found->second].push_back(row);
    }
    return uses;
}

RowIndex List1RowOfErrorRow(const LoadedState& state, RowIndex errorRow) {
    // The + 1 skips the first use: for errorRow 4, row 4 takes index 1 and row 5 index 2.
    if (const DuplicateWord* duplicate = DuplicateOfErrorRow(state, errorRow))
        return UsesOf(state,
                      *duplicate)[static_cast<std::size_t>(errorRow - duplicate->errorRow + 1)];
    if (const std::optional<FailingStep> step = FailingStepOfErrorRow(state, errorRow))
        return step->row;
    return NoRow;
}

RowIndex List1RowOf(const LoadedState& state, const DisplayList& list, RowIndex row) {
    // Lists are told apart by address, so a copy of List1 would match none of them.
    if (&list == &state.List1)
        return inList(state.List1, row) ? row : NoRow;
    if (&list == &state.List4)
        return List1RowOfStepRow(state, row);
    if (&list == &state.List3)
        return List1RowOfErrorRow(state, row);
    return NoRow;
}

} // namespace catena
