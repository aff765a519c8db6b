// The walks from a result to its rows, over the checks' records, agree with a plain walk over the
// lists' text: a step row is the row of List1 with the separators before it left out, a rule
// error the k-th step row that carries "!!!", a duplicate's n-th row the n-th use of its word.
#include "program_fixture.h"
#include "row_sources.h"
#include "step_row.h"

#include <random>

namespace catena::test {
namespace {

// For the step rows CASA, CASA, separator, MARE, CASTELLO, step row 4 has one separator before it
// and so comes from row 3 of List1. A separator itself comes from no row.
RowIndex plainList1RowOfStepRow(const FormState& form, RowIndex stepRow) {
    if (form.List4.Row(stepRow) == SeparatorRow)
        return NoRow;
    RowIndex separators = 0;
    for (RowIndex row = 0; row < stepRow; ++row)
        separators += form.List4.Row(row) == SeparatorRow ? 1 : 0;
    return stepRow - separators;
}

RowIndex plainList1RowOfErrorRow(const FormState& form, RowIndex errorRow) {
    const std::string_view text = form.List3.Row(errorRow);
    if (text.starts_with("----"))
        return NoRow;
    // Row 0 of List3 is the first heading, so rows 1 to DupCount are the repeats. Equal words must
    // stand next to each other there, as the loop stops at the first different one.
    if (errorRow <= form.DupCount) {
        RowIndex earlier = 0;
        while (errorRow - earlier - 1 >= 1 && form.List3.Row(errorRow - earlier - 1) == text)
            ++earlier;
        // The && lets uses++ run only on rows with the same word, and use 0 is the first one,
        // which is no error. With CASA in rows 0, 2 and 5, the first error row has earlier 0 and
        // gives row 2, the second has earlier 1 and gives row 5.
        RowIndex uses = 0;
        for (RowIndex row = 0; row < form.List1.RowCount(); ++row)
            if (form.List1.Row(row) == text && uses++ == earlier + 1)
                return row;
        return NoRow;
    }
    RowIndex failing = 0;
    for (RowIndex row = 0; row < form.List4.RowCount(); ++row)
        if (IsFailingStepRow(form.List4.Row(row)) &&
            failing++ == errorRow - FirstRuleErrorRow(form))
            return plainList1RowOfStepRow(form, row);
    return NoRow;
}

class RowSources : public ProgramTest {};

TEST_F(RowSources, recordWalks_agreeWithAPlainWalkOverTheLists) {
    std::mt19937 random(3);
    // Few short words make repeats frequent, and " A" and "a" are lines that the load ignores.
    const std::vector<std::string> lines = {"A", "B",  "AB", "BA", "ABC", "CASA", "=A",
                                            "=", "=B", "X",  " A", "a",   "ABCD", "BB"};
    for (int round = 0; round < 150; ++round) {
        std::string file;
        const auto count = random() % 50;
        for (std::size_t i = 0; i < count; ++i)
            file += lines[random() % lines.size()] + "\r\n";
        // The two chain modes take turns on one Program, so anything left over from the round
        // before would show as well.
        if (round % 2 == 1)
            program->SelectSimpleChain();
        else
            program->SelectDoubleChain();
        loadAndCheck(file);
        const FormState& state = form();
        for (RowIndex row = 0; row < state.List4.RowCount(); ++row) {
            const RowIndex source = List1RowOfStepRow(state, row);
            ASSERT_EQ(source, plainList1RowOfStepRow(state, row)) << row << "\n" << file;
            if (source != NoRow) {
                ASSERT_EQ(StepRowOf(state, source), row) << row << "\n" << file;
            }
        }
        for (RowIndex row = 0; row < state.List3.RowCount(); ++row)
            ASSERT_EQ(List1RowOfErrorRow(state, row), plainList1RowOfErrorRow(state, row))
                << row << "\n"
                << file;
        // The first use of a word is no repeat: with A three times and B twice the sum is 2 + 1 =
        // 3.
        RowIndex repeats = 0;
        for (const DuplicateWord& duplicate : state.Results.Duplicates) {
            std::vector<RowIndex> uses;
            for (RowIndex row = 0; row < state.List1.RowCount(); ++row)
                if (state.List1.Row(row) == WordOf(state, duplicate))
                    uses.push_back(row);
            ASSERT_EQ(UsesOf(state, duplicate), uses) << file;
            repeats += static_cast<RowIndex>(uses.size()) - 1;
        }
        ASSERT_EQ(repeats, state.DupCount) << file;
    }
}

} // namespace
} // namespace catena::test
