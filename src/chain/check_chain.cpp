#include "check_chain.h"

#include "classify_step.h"
#include "step_row.h"

namespace catena {
namespace {

struct Pair {
    std::string_view WordA;
    std::string_view WordB;
    std::string_view LenCode;
};

// The pair and length pre-code for the step from the previous word to the current one: WordA
// is the longer word (the previous one when the lengths are equal), and lengths three or more
// apart are an error in any mode.
Pair pairFor(std::string_view previous, std::string_view current) {
    Pair pair{previous, current, "-"};
    if (current.size() == previous.size())
        pair.LenCode = "#";
    if (current == previous)
        pair.LenCode = "=";
    if (previous.size() < current.size())
        pair = {current, previous, "+"};
    if (pair.WordA.size() - pair.WordB.size() > 2)
        pair.LenCode = RuleErrorCode;
    return pair;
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

    // The loop works on views of List1's rows; the state variables get what the last row left.
    std::string_view previous = form.PrevWord;
    std::string_view current = form.CurLine;
    Pair pair{form.WordA, form.WordB, form.LenCode};
    std::string stepCode;
    const RowIndex first = form.FirstIndex - 1;
    const RowIndex last = form.List1.RowCount() - 1;
    form.List4.Reserve(static_cast<std::size_t>(last + 1),
                       static_cast<std::size_t>(last + 1) * StepRowWidth);
    for (form.Idx = first; form.Idx <= last; ++form.Idx) {
        current = form.List1.Row(form.Idx);
        const bool restart = current.starts_with('=');
        if (form.Idx == first) {
            // The first word has nothing before it; a restart mark on it is dropped all the same.
            stepCode.clear();
            if (restart)
                current.remove_prefix(1);
        } else if (restart) {
            pair.LenCode = {};
            stepCode.clear();
            current.remove_prefix(1); // a row of only "=" leaves "": the next word starts from ""
            form.List4.Add(SeparatorRow);
        } else {
            pair = pairFor(previous, current);
            stepCode = ClassifyStep(pair.WordA, pair.WordB, pair.LenCode, form.DoubleChain());
            if (stepCode == RuleErrorCode)
                form.List3.Add(current);
        }
        form.List4.Add(StepRow(current, stepCode).Text());
        previous = current;
    }
    // Copies first: the views may point into the variables they replace.
    std::string wordA(pair.WordA), wordB(pair.WordB), lenCode(pair.LenCode), word(current);
    form.WordA = std::move(wordA);
    form.WordB = std::move(wordB);
    form.LenCode = std::move(lenCode);
    form.StepCode = std::move(stepCode);
    form.CurLine = word;
    form.PrevWord = std::move(word);
    showResult(form, rulesHeader);
}

} // namespace catena
