// The chain check. Each step depends only on its own row and the one before, so the rows are
// judged in parts on all cores, each part writing its step rows straight into its own slice of
// List4; the failing words then go into List3 in chain order.
#include "check_chain.h"

#include "check_words.h"
#include "classify_step.h"
#include "parallel.h"
#include "step_row.h"

#include <algorithm>
#include <vector>

namespace catena {
namespace {

constexpr std::size_t MinRowsPerPart = 50000;

// The first row starts the chain, restart rows start a new one: neither is a step.
bool isStep(const DisplayList& rows, RowIndex i, RowIndex first) {
    return i != first && !rows.Row(i).starts_with('=');
}

struct Part {
    RowIndex begin = 0;
    RowIndex end = 0;
    std::vector<RecordRow> failing; // List1 rows whose step breaks the rules
};

// The part's rows of List4: a step row for each row, and a separator before each restart.
DisplayList::PartSize stepRowsSize(const DisplayList& rows, RowIndex first, const Part& part) {
    std::size_t separators = 0;
    for (RowIndex i = part.begin; i < part.end; ++i)
        separators += (i != first && rows.Row(i).starts_with('=')) ? 1 : 0;
    const auto steps = static_cast<std::size_t>(part.end - part.begin);
    return {steps + separators, steps * StepRowWidth + separators * SeparatorRow.size()};
}

// Writes the part's step and separator rows into its slice of List4, and marks its restart rows.
// The failing rows are gathered apart and handed over at the end: the parts side by side share
// cache lines.
void judgePart(const DisplayList& rows, RowIndex first, bool doubleChain, Part& part,
               DisplayList::RowSlice& slice, RowMarks& restarts) {
    std::vector<RecordRow> failing;
    const RowIndex end = part.end;
    // Each row is read once: the word of one row is the previous word of the next.
    std::string_view previous = part.begin > 0 ? WordOfRow(rows.Row(part.begin - 1)) : "";
    for (RowIndex i = part.begin; i < end; ++i) {
        const std::string_view row = rows.Row(i);
        const std::string_view current = WordOfRow(row);
        std::string_view code;
        if (i != first && !row.starts_with('=')) {
            const StepWords pair = StepWordsFor(previous, current);
            code = ClassifyStepCode(pair.WordA, pair.WordB, pair.LenCode, doubleChain);
            if (code == RuleErrorCode)
                failing.push_back(static_cast<RecordRow>(i));
        } else if (i != first) {
            slice.Put(SeparatorRow);
            restarts.Mark(static_cast<std::size_t>(i));
        }
        slice.Put(StepRow(current, code).Text());
        previous = current;
    }
    part.failing = std::move(failing);
}

// The state variables as the last rows of the pass leave them.
void settleVariables(FormState& form, RowIndex first, RowIndex last) {
    if (last < first)
        return;
    RowIndex step = last;
    while (step >= first && !isStep(form.List1, step, first))
        --step;
    const std::string word(WordOfRow(form.List1.Row(last)));
    if (step >= first) {
        const StepWords pair =
            StepWordsFor(WordOfRow(form.List1.Row(step - 1)), WordOfRow(form.List1.Row(step)));
        form.WordA = pair.WordA;
        form.WordB = pair.WordB;
        form.LenCode = pair.LenCode;
    }
    if (step == last) {
        form.StepCode = ClassifyStepCode(form.WordA, form.WordB, form.LenCode, form.DoubleChain());
    } else {
        form.StepCode.clear();
        if (last != first)
            form.LenCode.clear(); // a restart row
    }
    form.CurLine = word;
    form.PrevWord = word;
}

// Where part p of `parts` starts: the parts meet at a multiple of 64 rows, so that each marks
// its restarts in words of its own.
RowIndex partStart(RowIndex first, std::size_t count, std::size_t p, std::size_t parts) {
    if (p == 0)
        return first;
    if (p == parts)
        return first + static_cast<RowIndex>(count);
    const RowIndex start = first + static_cast<RowIndex>(count * p / parts);
    return std::max(first, start - start % 64);
}

void judgeRows(FormState& form) {
    const DisplayList& rows = form.List1;
    const RowIndex first = form.FirstIndex - 1;
    const RowIndex last = rows.RowCount() - 1;
    const auto count = static_cast<std::size_t>(std::max<RowIndex>(last - first + 1, 0));

    std::vector<Part> parts(PartCount(count, MinRowsPerPart));
    for (std::size_t p = 0; p < parts.size(); ++p) {
        parts[p].begin = partStart(first, count, p, parts.size());
        parts[p].end = partStart(first, count, p + 1, parts.size());
    }
    const bool doubleChain = form.DoubleChain();
    form.Results.Restarts.Reset(static_cast<std::size_t>(std::max<RowIndex>(last + 1, 0)));
    form.List4.AddRowsInParts(
        parts.size(), [&](std::size_t p) { return stepRowsSize(rows, first, parts[p]); },
        [&](std::size_t p, DisplayList::RowSlice& slice) {
            judgePart(rows, first, doubleChain, parts[p], slice, form.Results.Restarts);
        });

    // The failing words, in chain order.
    form.List3.AddRowsInParts(
        parts.size(),
        [&](std::size_t p) {
            DisplayList::PartSize size{parts[p].failing.size(), 0};
            for (RecordRow failing : parts[p].failing)
                size.bytes += WordOfRow(rows.Row(failing)).size();
            return size;
        },
        [&](std::size_t p, DisplayList::RowSlice& slice) {
            for (RecordRow failing : parts[p].failing)
                slice.Put(WordOfRow(rows.Row(failing)));
        });
    Findings& found = form.Results;
    std::size_t failing = 0;
    for (const Part& part : parts)
        failing += part.failing.size();
    found.FailingSteps.reserve(failing);
    for (const Part& part : parts)
        found.FailingSteps.insert(found.FailingSteps.end(), part.failing.begin(),
                                  part.failing.end());
    found.Restarts.Count();
    form.Idx = std::max(last + 1, first);
    settleVariables(form, first, last);
}

} // namespace

void CheckChain(FormState& form, Platform& platform, const Dictionary* dictionary) {
    form.PrevWord.clear();
    form.CurLine.clear();
    form.FirstIndex = 1;

    form.RulesHeaderRow = form.List3.RowCount();
    form.List3.Add(RulesHeader);
    judgeRows(form);
    if (form.mDizionario.Checked && dictionary != nullptr)
        CheckWords(form, *dictionary, platform);
}

} // namespace catena
