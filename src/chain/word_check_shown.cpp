/*
 * Adds the unknown words section to a chain already checked, or takes it off, without running the
 * chain check again. UnknownHeaderRow tells whether the section is there, and WordCheckWaiting
 * whether the banner stands for a dictionary still being read. A wait begun by ShowWordCheckWait
 * ends in either of the other two functions, both of which bring the lists back through showLists.
 */
#include "word_check_shown.h"

#include "check_words.h"

namespace catena {
namespace {

// Taken from a new form, so that a count left in the caption gives way to the text the form starts
// with.
const std::string UnknownCounterCaption = FormState().nuSconosciute.Caption;

// The banner stands over the middle and right columns only while their lists are hidden.
void showBanner(FormState& form) {
    form.List4.Visible = false;
    form.List3.Visible = false;
    form.Label9.Visible = true;
}

void showLists(FormState& form) {
    form.Label9.Visible = false;
    form.List4.Visible = true;
    form.List3.Visible = true;
    form.WordCheckWaiting = false;
}

} // namespace

bool AddWordCheckToChain(FormState& form, const Dictionary& dictionary, Platform& platform) {
    // The banner of a wait hides List4 itself, so a hidden List4 means "not checked yet" only when
    // no wait is on.
    if ((!form.List4.Visible && !form.WordCheckWaiting) || form.UnknownHeaderRow != NoRow)
        return false;
    showBanner(form);
    // CheckWords runs before this function returns, so the banner has to be drawn first.
    platform.Repaint();
    form.nuSconosciute.Caption = UnknownCounterCaption;
    try {
        CheckWords(form, dictionary, platform);
    } catch (...) {
        showLists(form); // memory ran out: the chain as it was checked stays on show
        throw;
    }
    showLists(form);
    return true;
}

bool ShowWordCheckWait(FormState& form) {
    if (form.WordCheckWaiting)
        return true;
    if (!form.List4.Visible || form.UnknownHeaderRow != NoRow)
        return false;
    showBanner(form);
    form.WordCheckWaiting = true;
    return true;
}

void RemoveWordCheckFromChain(FormState& form) {
    if (form.WordCheckWaiting)
        showLists(form);
    if (form.UnknownHeaderRow == NoRow)
        return;
    // The header's row index is also the number of rows above it: with the header at row 5, rows 0
    // to 4 are kept.
    const RowIndex kept = form.UnknownHeaderRow;
    DisplayList rows;
    rows.AddRowsInParts(
        1,
        [&](std::size_t) {
            return DisplayList::PartSize{static_cast<std::size_t>(kept),
                                         form.List3.ByteCount(0, kept)};
        },
        [&](std::size_t, DisplayList::RowSlice& slice) {
            for (RowIndex row = 0; row < kept; ++row)
                slice.Put(form.List3.Row(row));
        });
    // Read before the list is emptied. With 5 rows kept, a selection at row 4 is set again and one
    // at row 5 gives way to NoRow.
    const RowIndex selected = form.List3.Selected();
    form.List3.Clear();
    form.List3.AddAllOf(rows);
    form.UnknownHeaderRow = NoRow;
    form.Results.UnknownWords.clear();
    form.nuSconosciute.Caption = UnknownCounterCaption;
    form.nuSconosciute.Visible = false;
    form.List3.SetSelected(selected < kept ? selected : NoRow);
}

} // namespace catena
