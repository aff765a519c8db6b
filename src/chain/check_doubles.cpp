// The duplicate check. Each row is compared only with the row before it, so the sorted list is
// compared in parts on all cores; the duplicates then go into List3 in their sorted order.
#include "check_doubles.h"

#include "parallel.h"

#include <algorithm>

namespace catena {
namespace {

constexpr std::size_t MinRowsPerPart = 100000;

// Calls take(row) for each row of begin .. end - 1 equal to the one before it (`before` for the
// first row), in a stretch of the sorted list without restart rows. A row that repeats the one
// before is known as such without reading it, and its text is the one already found; counting
// needs only the rows' lengths, so their bytes are read only to be written.
template <typename Take>
void forEachRepeatedRow(const DisplayList& sorted, std::string_view before, RowIndex begin,
                        RowIndex end, const Take& take) {
    std::string_view previous = begin == 0 ? before : sorted.Row(begin - 1);
    for (RowIndex i = begin; i < end; ++i) {
        if (i > 0 && sorted.RepeatsPrevious(i)) {
            take(previous);
            continue;
        }
        const std::string_view row = sorted.Row(i);
        if (i == 0 && row == previous)
            take(row);
        previous = row;
    }
}

// Each part looks for its duplicates twice, to count them and then to write them: a second look
// costs less than keeping them. Restart rows stand together in the sorted list (after any row
// that begins with a byte before "="): as they are never duplicates, they are not looked at.
void appendDuplicates(FormState& form) {
    const DisplayList& sorted = form.List2;
    const RowIndex restarts = sorted.LowerBound("=");
    const RowIndex skipped = sorted.LowerBound(">") - restarts;
    const auto count = static_cast<std::size_t>(sorted.RowCount() - skipped);
    const std::size_t parts = PartCount(count, MinRowsPerPart);
    // Part p looks at the rows first(p) .. first(p + 1) - 1 of the list less its restart rows.
    auto first = [&](std::size_t p) { return static_cast<RowIndex>(count * p / parts); };
    auto forEachInPart = [&](std::size_t p, const auto& take) {
        const RowIndex begin = first(p);
        const RowIndex end = first(p + 1);
        if (begin < restarts)
            forEachRepeatedRow(sorted, form.PrevWord, begin, std::min(end, restarts), take);
        if (end > restarts)
            forEachRepeatedRow(sorted, form.PrevWord, std::max(begin, restarts) + skipped,
                               end + skipped, take);
    };
    form.List3.AddRowsInParts(
        parts,
        [&](std::size_t p) {
            DisplayList::PartSize size;
            forEachInPart(p, [&](std::string_view row) {
                ++size.rows;
                size.bytes += row.size();
            });
            return size;
        },
        [&](std::size_t p, DisplayList::RowSlice& slice) {
            forEachInPart(p, [&](std::string_view row) { slice.Put(row); });
        });
}

} // namespace

void CheckDoubles(FormState& form) {
    form.List3.Add(DuplicatesHeader);
    form.PrevWord.clear();
    form.CurLine.clear();
    form.List3.Visible = true;
    form.nuDoppi.Visible = true;

    // Equal rows stand together in the sorted list.
    appendDuplicates(form);
    form.Idx = form.List2.RowCount();
    if (!form.List2.Empty())
        form.PrevWord = form.List2.Row(form.List2.RowCount() - 1);
    form.CurLine = form.PrevWord;

    form.DupCount = form.List3.RowCount() - 1;
    form.nuDoppi.Caption += std::to_string(form.DupCount);
    form.CmdDoppi.Visible = false;
    form.CmdCatena.Visible = true;
    form.List3.SetSelected(0);
}

} // namespace catena
