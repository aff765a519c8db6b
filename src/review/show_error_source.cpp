// A duplicate walks through the occurrences of its word in List1, one more each time it is
// chosen. A rule error selects its own failing step: the k-th rule error of List3 is the k-th
// step row of List4 that carries "!!!", and the List1 row of that step.
#include "show_error_source.h"

#include "step_row.h"

namespace catena {
namespace {

// Selects the failing step that the rule-error row n of List3 stands for.
void showFailingStep(FormState& form, RowIndex n) {
    const RowIndex wanted = n - FirstRuleErrorRow(form);
    RowIndex failing = 0;
    RowIndex separators = 0;
    const RowIndex last = form.List4.RowCount() - 1;
    for (form.Idx = 0; form.Idx <= last; ++form.Idx) {
        const std::string_view row = form.List4.Row(form.Idx);
        if (row == SeparatorRow) {
            ++separators;
        } else if (IsFailingStepRow(row) && failing++ == wanted) {
            form.List1.SetSelected(form.Idx - separators);
            form.List4.SetSelected(form.Idx);
            return;
        }
    }
}

// Selects the next row of List1, after the one shown last, that holds the duplicate.
void showNextOccurrence(FormState& form, const std::string& text) {
    if (text != form.DupLastText)
        form.DupLastPos = -1;
    const RowIndex count = form.List1.RowCount();
    for (RowIndex step = 1; step <= count; ++step) {
        form.Idx = (form.DupLastPos + step) % count;
        if (form.List1.Row(form.Idx) == text) {
            form.List1.SetSelected(form.Idx);
            form.DupLastText = text;
            form.DupLastPos = form.Idx;
            return;
        }
    }
}

} // namespace

void ShowErrorSource(FormState& form) {
    form.List1.SetSelected(NoRow);
    form.List4.SetSelected(NoRow);
    const std::string text(form.List3.SelectedText());
    if (text.starts_with("----"))
        return; // a header: Idx and the walk stay as they are
    const RowIndex n = form.List3.Selected();
    if (n < 1)
        return; // nothing selected
    if (n > form.DupCount)
        showFailingStep(form, n);
    else
        showNextOccurrence(form, text);
}

} // namespace catena
