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

// The restart rows before and at `row`: each puts a separator row into List4.
RowIndex restartsUpTo(const Findings& found, RowIndex row) {
    const auto past = std::upper_bound(found.Restarts.begin(), found.Restarts.end(), row,
                                       [](RowIndex r, RecordRow restart) { return r < restart; });
    return past - found.Restarts.begin();
}

} // namespace

RowIndex StepRowOf(const LoadedState& state, RowIndex row) {
    if (!inList(state.List1, row))
        return NoRow;
    const RowIndex stepRow = row + restartsUpTo(state.Results, row);
    return inList(state.List4, stepRow) ? stepRow : NoRow;
}

RowIndex List1RowOfStepRow(const LoadedState& state, RowIndex stepRow) {
    if (!inList(state.List4, stepRow))
        return NoRow;
    // The separator of the k-th restart stands at List4 row restart + k: count those before.
    const std::vector<RecordRow>& restarts = state.Results.Restarts;
    RowIndex low = 0;
    auto high = static_cast<RowIndex>(restarts.size());
    while (low < high) {
        const RowIndex mid = low + (high - low) / 2;
        if (restarts[static_cast<std::size_t>(mid)] + mid < stepRow)
            low = mid + 1;
        else
            high = mid;
    }
    const auto separators = low;
    if (separators < static_cast<RowIndex>(restarts.size()) &&
        restarts[static_cast<std::size_t>(separators)] + separators == stepRow)
        return NoRow; // the separator itself
    const RowIndex source = stepRow - separators;
    return inList(state.List1, source) ? source : NoRow;
}

const DuplicateWord* DuplicateOfErrorRow(const LoadedState& state, RowIndex errorRow) {
    if (errorRow < 1 || errorRow > state.DupCount)
        return nullptr;
    const std::vector<DuplicateWord>& duplicates = state.Results.Duplicates;
    const auto past = std::upper_bound(
        duplicates.begin(), duplicates.end(), errorRow,
        [](RowIndex r, const DuplicateWord& duplicate) { return r < duplicate.errorRow; });
    if (past == duplicates.begin())
        return nullptr;
    const DuplicateWord& found = *std::prev(past);
    return errorRow < found.errorRow + found.uses - 1 ? &found : nullptr;
}

std::string_view WordOf(const LoadedState& state, const DuplicateWord& duplicate) {
    return state.List2.Row(duplicate.sortedRow);
}

std::vector<RowIndex> UsesOf(const LoadedState& state, const DuplicateWord& duplicate) {
    std::vector<RowIndex> uses;
    uses.reserve(duplicate.uses);
    for (RecordRow k = 0; k < duplicate.uses; ++k)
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
    if (const DuplicateWord* duplicate = DuplicateOfErrorRow(state, errorRow))
        return UsesOf(state,
                      *duplicate)[static_cast<std::size_t>(errorRow - duplicate->errorRow + 1)];
    if (const std::optional<FailingStep> step = FailingStepOfErrorRow(state, errorRow))
        return step->row;
    return NoRow;
}

RowIndex List1RowOf(const LoadedState& state, const DisplayList& list, RowIndex row) {
    if (&list == &state.List1)
        return inList(state.List1, row) ? row : NoRow;
    if (&list == &state.List4)
        return List1RowOfStepRow(state, row);
    if (&list == &state.List3)
        return List1RowOfErrorRow(state, row);
    return NoRow;
}

} // namespace catena
