/*
 * Turns the row records left by the checks into findings that carry the line numbers of the file.
 * FindingsOf first collects the repeated words, broken steps and unknown words, then, when asked
 * and given a dictionary, fills in bridges and suggestions in parallel. The words are views into
 * the form's lists, so the form must outlive the findings and its lists must not change meanwhile.
 */
#include "findings.h"

#include "check_words.h"
#include "parallel.h"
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
    // The row before may carry a restart mark, so "=CASA" is reported as CASA; the failing row's
    // text is taken whole.
    for (const FailingStep& step : FailingSteps(form))
        broken.push_back({form.Results.Lines.LineOf(step.row),
                          WordOfRow(form.List1.Row(step.previous)), form.List1.Row(step.row)});
    return broken;
}

std::vector<UnknownWord> unknownWords(const FormState& form, const Dictionary* dictionary) {
    std::vector<UnknownWord> unknown;
    const std::vector<std::vector<RowIndex>> uses = UsesOfUnknownWords(form);
    // Entry i of `uses` and of Results.UnknownWords belong to the same word, so the two must keep
    // the same order.
    for (std::size_t i = 0; i < uses.size(); ++i)
        unknown.push_back(
            {WordOfRow(form.List1.Row(form.Results.UnknownWords[i])), linesOf(form, uses[i])});
    // Without a dictionary each reason stays at its default, NotInDictionary.
    if (dictionary && !unknown.empty()) {
        ParallelParts(unknown.size(), PartCount(unknown.size(), 64),
                      [&](std::size_t, std::size_t begin, std::size_t end) {
                          for (std::size_t i = begin; i < end; ++i)
                              unknown[i].reason = dictionary->ReasonUnknown(unknown[i].word);
                      });
    }
    return unknown;
}

// Runs help(i) for every i below count, on all cores; a search takes a millisecond or so.
template <typename Help>
void forEachInParallel(std::size_t count, const Help& help) {
    ParallelParts(count, PartCount(count, 8), [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            help(i);
    });
}

} // namespace

UsedWord UsedWordsOf(const FormState& form) {
    // The returned function keeps a reference to the form and must not be called after the form is
    // gone.
    return [&form](std::string_view word) { return ChainHasWord(form, word); };
}

Findings FindingsOf(const FormState& form, const Dictionary* dictionary, bool helps) {
    Findings findings{repeatedWords(form), brokenSteps(form), unknownWords(form, dictionary)};
    if (!dictionary || !helps)
        return findings;
    // Set even if nothing is then found, so that a writer can tell "none found" from "not looked
    // for".
    findings.helps = true;
    const UsedWord used = UsedWordsOf(form);
    // The vector keeps its size here and each call changes only its own element, so the threads
    // need no lock. `used` and the dictionary are shared by all of them and must bear calls at the
    // same time.
    forEachInParallel(findings.broken.size(), [&](std::size_t i) {
        BrokenStep& step = findings.broken[i];
        step.bridges =
            FindBestBridges(step.previous, step.word, form.DoubleChain(), *dictionary, used);
    });
    forEachInParallel(findings.unknown.size(), [&](std::size_t i) {
        findings.unknown[i].suggestions =
            FindSuggestions(findings.unknown[i].word, form.DoubleChain(), *dictionary);
    });
    return findings;
}

} // namespace catena::cli
