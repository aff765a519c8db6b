// The duplicate check. A sorted copy knows of each row whether it repeats the row before, so the
// words that stand more than once are found in parts on all cores without reading the rows; the
// duplicates section of List3 is then written from those records, in their sorted order.
#include "check_doubles.h"

#include "parallel.h"

#include <vector>

namespace catena {
namespace {

constexpr std::size_t MinRowsPerPart = 100000;

// The words of the sorted list whose first repetition lies in begin .. end - 1 (a word whose
// rows run on past `end` is counted whole). Restart rows are never duplicates.
std::vector<DuplicateWord> duplicatesFrom(const DisplayList& sorted, RowIndex begin, RowIndex end) {
    std::vector<DuplicateWord> found;
    const RowIndex count = sorted.RowCount();
    for (RowIndex i = std::max<RowIndex>(begin, 1); i < end; ++i) {
        if (!sorted.RepeatsPrevious(i) || sorted.RepeatsPrevious(i - 1))
            continue;
        RowIndex past = i + 1;
        while (past < count && sorted.RepeatsPrevious(past))
            ++past;
        if (!sorted.Row(i - 1).starts_with('='))
            found.push_back({static_cast<RecordRow>(i - 1), 0});
        i = past - 1;
    }
    return found;
}

std::vector<DuplicateWord> findDuplicates(const DisplayList& sorted) {
    const auto count = static_cast<std::size_t>(sorted.RowCount());
    std::vector<std::vector<DuplicateWord>> parts(PartCount(count, MinRowsPerPart));
    ParallelParts(count, parts.size(), [&](std::size_t p, std::size_t begin, std::size_t end) {
        parts[p] = duplicatesFrom(sorted, static_cast<RowIndex>(begin), static_cast<RowIndex>(end));
    });
    std::size_t found = 0;
    for (const std::vector<DuplicateWord>& part : parts)
        found += part.size();
    std::vector<DuplicateWord> duplicates;
    duplicates.reserve(found);
    for (std::vector<DuplicateWord>& part : parts) {
        duplicates.insert(duplicates.end(), part.begin(), part.end());
        part = {};
    }
    return duplicates;
}

// Each word once for each of its rows after the first, written in parts on all cores.
void writeDuplicates(const DisplayList& sorted, std::vector<DuplicateWord>& duplicates,
                     DisplayList& errors) {
    RecordRow next = static_cast<RecordRow>(errors.RowCount());
    for (DuplicateWord& word : duplicates) {
        word.errorRow = next;
        next += UseCount(sorted, word) - 1;
    }
    const std::size_t parts = PartCount(duplicates.size(), MinRowsPerPart / 4);
    auto range = [&](std::size_t p) {
        return std::pair{duplicates.size() * p / parts, duplicates.size() * (p + 1) / parts};
    };
    errors.AddRowsInParts(
        parts,
        [&](std::size_t p) {
            DisplayList::PartSize size;
            const auto [begin, end] = range(p);
            for (std::size_t d = begin; d < end; ++d) {
                const RecordRow repeats = UseCount(sorted, duplicates[d]) - 1;
                size.rows += repeats;
                size.bytes += repeats * sorted.Row(duplicates[d].sortedRow).size();
            }
            return size;
        },
        [&](std::size_t p, DisplayList::RowSlice& slice) {
            const auto [begin, end] = range(p);
            for (std::size_t d = begin; d < end; ++d) {
                const std::string_view word = sorted.Row(duplicates[d].sortedRow);
                const RecordRow uses = UseCount(sorted, duplicates[d]);
                for (RecordRow use = 1; use < uses; ++use)
                    slice.Put(word);
            }
        });
}

} // namespace

void CheckDoubles(FormState& form) {
    form.List3.Add(DuplicatesHeader);
    form.PrevWord.clear();
    form.CurLine.clear();

    // Equal rows stand together in the sorted list.
    form.Results.Duplicates = findDuplicates(form.List2);
    writeDuplicates(form.List2, form.Results.Duplicates, form.List3);
    form.Idx = form.List2.RowCount();
    if (!form.List2.Empty())
        form.PrevWord = form.List2.Row(form.List2.RowCount() - 1);
    form.CurLine = form.PrevWord;
    form.DupCount = form.List3.RowCount() - 1;
}

} // namespace catena
