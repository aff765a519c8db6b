// A duplicate walks through the occurrences of its word in List1, one more each time it is
// chosen. A rule error selects its own failing step: the k-th rule error of List3 is the k-th
// step row of List4 that carries "!!!", and the List1 row of that step. An unknown word selects
// the first row of List1 that holds it and that row's step row.
#include "show_error_source.h"

#include "step_row.h"

namespace catena {
namespace {

struct StepRows {
    RowIndex list1;
    RowIndex list4;
};

// The List1 and List4 rows of the failing step that the rule-error row n of List3 stands for,
// found with the loop index `idx`.
std::optional<StepRows> failingStep(const FormState& form, RowIndex n, std::int64_t& idx) {
    const RowIndex wanted = n - FirstRuleErrorRow(form);
    RowIndex failing = 0;
    RowIndex separators = 0;
    const RowIndex last = form.List4.RowCount() - 1;
    for (idx = 0; idx <= last; ++idx) {
        const std::string_view row = form.List4.Row(idx);
        if (row == SeparatorRow)
            ++separators;
        else if (IsFailingStepRow(row) && failing++ == wanted)
            return StepRows{idx - separators, idx};
    }
    return std::nullopt;
}

void showFailingStep(FormState& form, RowIndex n) {
    if (const std::optional<StepRows> step = failingStep(form, n, form.Idx)) {
        form.List1.SetSelected(step->list1);
        form.List4.SetSelected(step->list4);
    }
}

// Selects the first row of List1 that holds the unknown word, and its step row in List4.
void showUnknownWord(FormState& form, std::string_view text) {
    const RowIndex rows = form.List1.RowCount();
    for (form.Idx = 0; form.Idx < rows; ++form.Idx) {
        if (WordOfRow(form.List1.Row(form.Idx)) == text)
            break;
    }
    if (form.Idx == rows)
        return;
    form.List1.SetSelected(form.Idx);
    // Its step row: as many step rows come before it as List1 rows, and a separator row before
    // each restarted chain.
    const RowIndex wanted = form.Idx;
    RowIndex steps = 0;
    const RowIndex last = form.List4.RowCount() - 1;
    for (form.Idx = 0; form.Idx <= last; ++form.Idx) {
        if (form.List4.Row(form.Idx) != SeparatorRow && steps++ == wanted) {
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
    if (form.UnknownHeaderRow != NoRow && n > form.UnknownHeaderRow)
        showUnknownWord(form, text);
    else if (n > form.DupCount)
        showFailingStep(form, n);
    else
        showNextOccurrence(form, text);
}

std::optional<BrokenStep> BrokenStepOf(const FormState& form, RowIndex list3Row) {
    if (list3Row < FirstRuleErrorRow(form) ||
        list3Row >= FirstRuleErrorRow(form) + RuleErrorCount(form))
        return std::nullopt;
    std::int64_t idx = 0;
    const std::optional<StepRows> step = failingStep(form, list3Row, idx);
    if (!step || step->list1 < 1)
        return std::nullopt;
    return BrokenStep{WordOfRow(form.List1.Row(step->list1 - 1)),
                      WordOfRow(form.List1.Row(step->list1))};
}

std::vector<BrokenStep> BrokenSteps(const FormState& form) {
    std::vector<BrokenStep> steps;
    RowIndex separators = 0;
    for (RowIndex i = 0; i < form.List4.RowCount(); ++i) {
        const std::string_view row = form.List4.Row(i);
        if (row == SeparatorRow) {
            ++separators;
        } else if (IsFailingStepRow(row) && i - separators >= 1) {
            const RowIndex failing = i - separators;
            steps.push_back(
                {WordOfRow(form.List1.Row(failing - 1)), WordOfRow(form.List1.Row(failing))});
        }
    }
    return steps;
}

} // namespace catena
