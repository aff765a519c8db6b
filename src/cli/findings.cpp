#include "findings.h"

#include "parallel.h"
#include "step_row.h"

#include <unordered_map>

namespace catena::cli {
namespace {

std::string_view wordOf(std::string_view row) {
    return row.starts_with('=') ? row.substr(1) : row;
}

// List3 names each repeated word once for each use after its first, in List2's order.
std::vector<RepeatedWord> repeatedWords(const FormState& form,
                                        const std::vector<std::int64_t>& rowLines) {
    std::vector<RepeatedWord> repeated;
    std::unordered_map<std::string_view, std::size_t> entryOf;
    for (RowIndex i = 1; i <= form.DupCount; ++i) {
        const std::string_view word = form.List3.Row(i);
        if (repeated.empty() || repeated.back().word != word) {
            entryOf.emplace(word, repeated.size());
            repeated.push_back({word, {}});
        }
    }
    for (RowIndex row = 0; row < form.List1.RowCount(); ++row) {
        if (const auto found = entryOf.find(form.List1.Row(row)); found != entryOf.end())
            repeated[found->second].lines.push_back(rowLines[static_cast<std::size_t>(row)]);
    }
    return repeated;
}

// The k-th step row of List4 is row k of List1, once the separators before it are left out.
std::vector<BrokenStep> brokenSteps(const FormState& form,
                                    const std::vector<std::int64_t>& rowLines) {
    std::vector<BrokenStep> broken;
    RowIndex separators = 0;
    for (RowIndex i = 0; i < form.List4.RowCount(); ++i) {
        const std::string_view stepRow = form.List4.Row(i);
        if (stepRow == SeparatorRow) {
            ++separators;
        } else if (IsFailingStepRow(stepRow)) {
            const RowIndex row = i - separators;
            broken.push_back({rowLines[static_cast<std::size_t>(row)],
                              wordOf(form.List1.Row(row - 1)), form.List1.Row(row)});
        }
    }
    return broken;
}

std::vector<UnknownWord> unknownWords(const FormState& form,
                                      const std::vector<std::int64_t>& rowLines,
                                      const Dictionary* dictionary) {
    std::vector<UnknownWord> unknown;
    std::unordered_map<std::string_view, std::size_t> entryOf;
    for (RowIndex i = FirstUnknownWordRow(form); i < form.List3.RowCount(); ++i) {
        entryOf.emplace(form.List3.Row(i), unknown.size());
        unknown.push_back({form.List3.Row(i), {}});
    }
    if (unknown.empty())
        return unknown;
    if (dictionary) {
        ParallelParts(unknown.size(), PartCount(unknown.size(), 64),
                      [&](std::size_t, std::size_t begin, std::size_t end) {
                          for (std::size_t i = begin; i < end; ++i)
                              unknown[i].reason = dictionary->ReasonUnknown(unknown[i].word);
                      });
    }
    for (RowIndex row = 0; row < form.List1.RowCount(); ++row) {
        if (const auto found = entryOf.find(wordOf(form.List1.Row(row))); found != entryOf.end())
            unknown[found->second].lines.push_back(rowLines[static_cast<std::size_t>(row)]);
    }
    return unknown;
}

} // namespace

Findings FindingsOf(const FormState& form, const std::vector<std::int64_t>& rowLines,
                    const Dictionary* dictionary) {
    return {repeatedWords(form, rowLines), brokenSteps(form, rowLines),
            unknownWords(form, rowLines, dictionary)};
}

} // namespace catena::cli
