#include "check_chain.h"

#include "classify_step.h"
#include "step_row.h"

namespace catena {
namespace {

// The pair and length pre-code for the step from PrevWord to CurLine: WordA is the longer word
// (the previous one when the lengths are equal), and lengths three or more apart are an error.
void setPair(FormState& form) {
    std::string_view lenCode = "-";
    const std::string& longer =
        form.PrevWord.size() < form.CurLine.size() ? form.CurLine : form.PrevWord;
    const std::string& shorter = &longer == &form.CurLine ? form.PrevWord : form.CurLine;
    if (form.CurLine.size() == form.PrevWord.size())
        lenCode = "#";
    if (form.CurLine == form.PrevWord)
        lenCode = "=";
    if (form.PrevWord.size() < form.CurLine.size())
        lenCode = "+";
    if (longer.size() - shorter.size() > 2)
        lenCode = RuleErrorCode;
    form.WordA = longer;
    form.WordB = shorter;
    form.LenCode = lenCode;
}

void hideForPass(FormState& form) {
    form.List1.SetSelected(NoRow);
    form.List2.Visible = false;
    form.List3.Visible = false;
    form.Label2.Visible = false;
    form.CmdCatena.Visible = false;
    form.Label9.Visible = true;
}

void showResult(FormState& form, RowIndex rulesHeader) {
    form.Label9.Visible = false;
    form.List3.SetSelected(rulesHeader);
    form.List4.Visible = true;
    form.nuLett.Visible = true;
    form.List3.Visible = true;
    form.nuErrori.Visible = true;
    form.Label4.Visible = true;
    form.nuLett.Caption += std::to_string(form.Idx);
    form.nuErrori.Caption += std::to_string(form.List3.RowCount() - form.DupCount - 2);
    for (Control& legend : form.Label8)
        legend.Visible = true;
}

} // namespace

void CheckChain(FormState& form, Platform& platform) {
    hideForPass(form);
    form.PrevWord.clear();
    form.CurLine.clear();
    form.FirstIndex = 1;
    platform.Repaint(); // the banner stays on screen during the loop

    const RowIndex rulesHeader = form.List3.RowCount();
    form.List3.Add(RulesHeader);

    const RowIndex first = form.FirstIndex - 1;
    const RowIndex last = form.List1.RowCount() - 1;
    form.List4.Reserve(static_cast<std::size_t>(last + 1),
                       static_cast<std::size_t>(last + 1) * StepRowWidth);
    for (form.Idx = first; form.Idx <= last; ++form.Idx) {
        form.CurLine.assign(form.List1.Row(form.Idx));
        const bool restart = form.CurLine.starts_with('=');
        if (form.Idx == first) {
            // The first word has nothing before it; a restart mark on it is dropped all the same.
            form.StepCode.clear();
            if (restart)
                form.CurLine.erase(0, 1);
        } else if (restart) {
            form.LenCode.clear();
            form.StepCode.clear();
            form.CurLine.erase(0, 1); // a row of only "=" leaves "": the next word starts from ""
            form.List4.Add(SeparatorRow);
        } else {
            setPair(form);
            form.StepCode = ClassifyStep(form.WordA, form.WordB, form.LenCode, form.DoubleChain());
            if (form.StepCode == RuleErrorCode)
                form.List3.Add(form.CurLine);
        }
        form.List4.Add(StepRow(form.CurLine, form.StepCode).Text());
        form.PrevWord = form.CurLine;
    }
    showResult(form, rulesHeader);
}

} // namespace catena
