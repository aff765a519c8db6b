#include "findings.h"

#include "row_sources.h"
#include "step_row.h"

namespace catena::cli {
namespace {

std::vector<std::int64_t> linesOf(const FormState& form, const std::vector<RowIndex>& rows) {
    std::vector<std::int64_t> lines;
    lines.reserve(rows.size());
    for (RowIndex row : rows)
        lines.push_back(form.Results.Lines.LineOf(row));
    return lines;
}

std::vector<RepeatedWord> repeatedWords(const FormState& form) {
    std::vector<RepeatedWord> repeated;
    repeated.reserve(form.Results.Duplicates.size());
    for (const DuplicateWord& duplicate : form.Results.Duplicates)
        repeated.push_back({WordOf(form, duplicate), linesOf(form, UsesOf(form, duplicate))});
    return repeated;
}

std::vector<BrokenStep> brokenSteps(const FormState& form) {
    std::vector<BrokenStep> broken;
    for (const FailingStep& step : FailingSteps(form))
        broken.push_back({form.Results.Lines.LineOf(step.row),
                          WordOfRow(form.List1.Row(step.previous)), form.List1.Row(step.row)});
    return broken;
}

std::vector<RepeatedWord> unknownWords(const FormState& form) {
    std::vector<RepeatedWord> unknown;
    const std::vector<std::vector<RowIndex>> uses = UsesOfUnknownWords(form);
    for (std::size_t i = 0; i < uses.size(); ++i)
        unknown.push_back(
            {WordOfRow(form.List1.Row(form.Results.UnknownWords[i])), linesOf(form, uses[i])});
    return unknown;
}

} // namespace

Findings FindingsOf(const FormState& form) {
    return {repeatedWords(form), brokenSteps(form), unknownWords(form)};
}

} // namespace catena::cli
