// A duplicate walks through the occurrences of its word in List1, one more each time it is
// chosen. A rule error selects its own failing step: its row of List1 and that row's step row in
// List4. An unknown word selects the first row of List1 that holds it and that row's step row.
// The rows come from the checks' records (row_sources.h).
#include "show_error_source.h"

#include "row_sources.h"
#include "step_row.h"

#include <algorithm>

namespace catena {
namespace {

// Selects the List1 row and its step row in List4; Idx is left at the step row, where the
// search of List4 would stop.
void showRowAndStep(FormState& form, RowIndex row) {
    form.List1.SetSelected(row);
    const RowIndex stepRow = StepRowOf(form, row);
    if (stepRow == NoRow)
        return;
    form.Idx = stepRow;
    form.List4.SetSelected(stepRow);
}

// Selects the next row of List1, after the one shown last, that holds the duplicate.
void showNextOccurrence(FormState& form, const DuplicateWord& duplicate, const std::string& text) {
    if (text != form.DupLastText)
        form.DupLastPos = -1;
    const std::vector<RowIndex> uses = UsesOf(form, duplicate);
    const auto after = std::upper_bound(uses.begin(), uses.end(), form.DupLastPos);
    form.Idx = after != uses.end() ? *after : uses.front();
    form.List1.SetSelected(form.Idx);
    form.DupLastText = text;
    form.DupLastPos = form.Idx;
}

} // namespace

void ShowErrorSource(FormState& form) {
    form.List1.SetSelected(NoRow);
    form.List4.SetSelected(NoRow);
    const std::string text(form.List3.SelectedText());
    if (text.starts_with("----"))
        return; // a header: Idx and the walk stay as they are
    const RowIndex n = form.List3.Selected();
    if (const DuplicateWord* duplicate = DuplicateOfErrorRow(form, n))
        showNextOccurrence(form, *duplicate, text);
    else if (const std::optional<FailingStep> step = FailingStepOfErrorRow(form, n))
        showRowAndStep(form, step->row);
    else if (const RowIndex unknown = UnknownWordRowOfErrorRow(form, n); unknown != NoRow)
        showRowAndStep(form, unknown);
}

std::optional<BrokenStep> BrokenStepOf(const FormState& form, RowIndex list3Row) {
    const std::optional<FailingStep> step = FailingStepOfErrorRow(form, list3Row);
    if (!step)
        return std::nullopt;
    return BrokenStep{WordOfRow(form.List1.Row(step->previous)),
                      WordOfRow(form.List1.Row(step->row))};
}

std::vector<BrokenStep> BrokenSteps(const FormState& form) {
    std::vector<BrokenStep> steps;
    for (const FailingStep& step : FailingSteps(form))
        steps.push_back(
            {WordOfRow(form.List1.Row(step.previous)), WordOfRow(form.List1.Row(step.row))});
    return steps;
}

} // namespace catena
