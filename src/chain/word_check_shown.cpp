#include "word_check_shown.h"

#include "check_words.h"

namespace catena {
namespace {

const std::string UnknownCounterCaption = FormState().nuSconosciute.Caption;

} // namespace

bool AddWordCheckToChain(FormState& form, const Dictionary& dictionary, Platform& platform) {
    if (!form.List4.Visible || form.UnknownHeaderRow != NoRow)
        return false;
    // The banner stands over the middle and right columns only while their lists are hidden.
    form.List4.Visible = false;
    form.List3.Visible = false;
    form.Label9.Visible = true;
    platform.Repaint();
    auto showLists = [&form] {
        form.Label9.Visible = false;
        form.List4.Visible = true;
        form.List3.Visible = true;
    };
    form.nuSconosciute.Caption = UnknownCounterCaption;
    try {
        CheckWords(form, dictionary, platform);
    } catch (...) {
        showLists(); // memory ran out: the chain as it was checked stays on show
        throw;
    }
    showLists();
    return true;
}

void RemoveWordCheckFromChain(FormState& form) {
    if (form.UnknownHeaderRow == NoRow)
        return;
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
