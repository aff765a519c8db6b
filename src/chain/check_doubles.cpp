// The duplicate check. Each row is compared only with the row before it, so the sorted list is
// compared in parts on all cores; the duplicates then go into List3 in their sorted order.
#include "check_doubles.h"

#include "parallel.h"

#include <cstring>
#include <vector>

namespace catena {
namespace {

constexpr std::size_t MinRowsPerPart = 100000;

// Rows equal to the one before them; restart rows are never duplicates.
std::vector<RowIndex> repeatedRows(const DisplayList& sorted, std::string_view before,
                                   RowIndex begin, RowIndex end) {
    std::vector<RowIndex> repeated;
    std::string_view previous = begin == 0 ? before : sorted.Row(begin - 1);
    for (RowIndex i = begin; i < end; ++i) {
        const std::string_view row = sorted.Row(i);
        if (!row.starts_with('=') && row == previous)
            repeated.push_back(i);
        previous = row;
    }
    return repeated;
}

void appendDuplicates(FormState& form) {
    const DisplayList& sorted = form.List2;
    const auto count = static_cast<std::size_t>(sorted.RowCount());
    std::vector<std::vector<RowIndex>> found(PartCount(count, MinRowsPerPart));
    ParallelParts(count, found.size(), [&](std::size_t p, std::size_t begin, std::size_t end) {
        found[p] = repeatedRows(sorted, form.PrevWord, static_cast<RowIndex>(begin),
                                static_cast<RowIndex>(end));
    });

    std::vector<DisplayList::PartSize> sizes;
    for (const auto& rows : found) {
        std::size_t bytes = 0;
        for (RowIndex row : rows)
            bytes += sorted.Row(row).size();
        sizes.push_back({rows.size(), bytes});
    }
    const auto slices = form.List3.AddBlankRowParts(sizes);
    ParallelParts(count, found.size(), [&](std::size_t p, std::size_t, std::size_t) {
        DisplayList::BlankRows out = slices[p];
        for (RowIndex row : found[p]) {
            const std::string_view text = sorted.Row(row);
            std::memcpy(out.bytes, text.data(), text.size());
            out.bytes += text.size();
            out.base += text.size();
            *out.ends++ = out.base;
        }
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
