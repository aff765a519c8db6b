/*
 * Moves the form from one stage to the next through visibility, captions and selection. Counts are
 * appended to the captions already there, so each function expects to run once on captions that
 * hold no number yet. ShowChainCheckBanner and ShowChainChecked work as a pair: the second takes
 * Label9 down and brings List3 back, while List2 and Label2 stay hidden.
 */
#include "show_stage.h"

#include <string>

namespace catena {

void ShowLoaded(FormState& form) {
    form.Label7.Visible = false;
    form.List2.Visible = true;
    form.List3.Visible = true;
    form.Label2.Visible = true;
    form.Label3.Visible = true;
    form.CmdDoppi.Visible = true;
    if (form.LinesRead)
        form.nuinput.Caption += std::to_string(*form.LinesRead);
    form.nuoutput.Caption += std::to_string(form.List1.RowCount());
}

void ShowDoublesChecked(FormState& form) {
    form.List3.Visible = true;
    form.nuDoppi.Visible = true;
    form.nuDoppi.Caption += std::to_string(form.DupCount);
    form.CmdDoppi.Visible = false;
    form.CmdCatena.Visible = true;
    form.List3.SetSelected(0);
}

void ShowChainCheckBanner(FormState& form) {
    form.List1.SetSelected(NoRow);
    form.List2.Visible = false;
    form.List3.Visible = false;
    form.Label2.Visible = false;
    form.CmdCatena.Visible = false;
    form.Label9.Visible = true;
}

void ShowUnknownWordCount(FormState& form) {
    // Without a section for unknown words the counter keeps its caption and visibility.
    if (form.UnknownHeaderRow == NoRow)
        return;
    form.nuSconosciute.Caption += std::to_string(UnknownWordCount(form));
    form.nuSconosciute.Visible = true;
}

void ShowChainChecked(FormState& form) {
    ShowUnknownWordCount(form);
    form.Label9.Visible = false;
    form.List3.SetSelected(form.RulesHeaderRow);
    form.List4.Visible = true;
    form.nuLett.Visible = true;
    form.List3.Visible = true;
    form.nuErrori.Visible = true;
    form.Label4.Visible = true;
    // Idx must still hold what the check left in it, since error navigation later reuses it for a
    // row position.
    form.nuLett.Caption += std::to_string(form.Idx);
    form.nuErrori.Caption += std::to_string(RuleErrorCount(form));
    for (Control& legend : form.Label8)
        legend.Visible = true;
}

} // namespace catena
