#include "check_doubles.h"

namespace catena {

void CheckDoubles(FormState& form) {
    form.List3.Add(DuplicatesHeader);
    form.PrevWord.clear();
    form.CurLine.clear();
    form.List3.Visible = true;
    form.nuDoppi.Visible = true;

    // Equal rows stand together in the sorted list. Restart rows are never duplicates.
    std::string_view previous = form.PrevWord;
    const RowIndex last = form.List2.RowCount() - 1;
    for (form.Idx = 0; form.Idx <= last; ++form.Idx) {
        const std::string_view row = form.List2.Row(form.Idx);
        if (!row.starts_with('=') && row == previous)
            form.List3.Add(row);
        previous = row;
    }
    form.PrevWord = previous;
    form.CurLine = form.PrevWord;

    form.DupCount = form.List3.RowCount() - 1;
    form.nuDoppi.Caption += std::to_string(form.DupCount);
    form.CmdDoppi.Visible = false;
    form.CmdCatena.Visible = true;
    form.List3.SetSelected(0);
}

} // namespace catena
