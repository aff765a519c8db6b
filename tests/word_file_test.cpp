// Cleaning word files: what each line gives, where lines end, and that the result does not
// depend on how the bytes arrive.
#include "load_notices.h"
#include "program_fixture.h"
#include "word_file.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace catena {
namespace {

using test::rowsOf;

// Checks how raw bytes become word rows and a count of lines, and that cutting the bytes into
// pieces changes nothing. Two tables fix the expected results, one for the content of a single
// line and one for line ends and the byte order mark. CleanWordFile takes all the bytes at once,
// while a WordFileCleaner is fed piece by piece and then finished. The last test compares these
// two ways on random bytes.
struct LineCase {
    const char* name;
    std::string line;
    std::vector<std::string> rows; // empty: the line is only counted
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class CleanedLine : public testing::TestWithParam<LineCase> {};

TEST_P(CleanedLine, givesItsRow_andCountsAsOneLine) {
    const auto& param = GetParam();
    // A last line without a line end counts like the others, and CR LF counts as one end, so the
    // count stays 1 in all four rounds.
    for (const std::string lineEnd : {"", "\r\n", "\n", "\r"}) {
        const CleanedFile file = CleanWordFile(param.line + lineEnd);
        EXPECT_EQ(rowsOf(file.rows), param.rows) << "line end of " << lineEnd.size();
        EXPECT_EQ(file.linesRead.value_or(0), 1);
    }
}

// A row is an optional "=" and the capitals A to Z after it, up to the first other byte. So
// "==CASA" gives "=", as the second "=" is no letter, and a line starting with anything else gives
// no row. The literal after \xC8 is split because the compiler would read the following C's as
// more hex digits; the NUL case passes its length, 5, or the string would end at "CA".
INSTANTIATE_TEST_SUITE_P(
    WordFile, CleanedLine,
    testing::Values(
        LineCase{"word", "CASA", {"CASA"}}, LineCase{"wordThenNumber", "CASA 12", {"CASA"}},
        LineCase{"wordThenComma", "CASA,MARE", {"CASA"}},
        LineCase{"capitalThenLower", "Casa", {"C"}}, LineCase{"lowerCase", "casa", {}},
        LineCase{"leadingSpace", " CASA", {}}, LineCase{"restart", "=CASA", {"=CASA"}},
        LineCase{"restartAlone", "=", {"="}}, LineCase{"restartThenSpace", "= CASA", {"="}},
        LineCase{"doubleRestart", "==CASA", {"="}}, LineCase{"restartLower", "=casa", {"="}},
        LineCase{"tabFirst", "\tCASA", {}}, LineCase{"accentInside", "PERCH\xC9", {"PERCH"}},
        LineCase{"accentFirst",
                 "\xC8"
                 "CCO",
                 {}},
        LineCase{"nulInside", std::string("CA\0SA", 5), {"CA"}},
        LineCase{"spaceAfterRestartIsNotIgnored", "=  ", {"="}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordFile, emptyLine_isCountedAndGivesNoRow) {
    const CleanedFile file = CleanWordFile("\r\n");
    EXPECT_TRUE(file.rows.Empty());
    EXPECT_EQ(file.linesRead, 1);
}

TEST(WordFile, emptyFile_readsNoLine) {
    const CleanedFile file = CleanWordFile("");
    EXPECT_TRUE(file.rows.Empty());
    // No value, not a count of 0. The table tests use value_or(0) and cannot tell the two apart.
    EXPECT_FALSE(file.linesRead.has_value());
}

struct LineEndCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> rows;
    std::int64_t lines;
    friend void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }
};

class LineEnds : public testing::TestWithParam<LineEndCase> {};

// The bytes fed in two pieces, the first `split` bytes long.
CleanedFile cleanedInTwo(std::string_view bytes, std::size_t split) {
    CleanedFile file;
    WordFileCleaner cleaner(file.rows);
    cleaner.Feed(bytes.substr(0, split));
    cleaner.Feed(bytes.substr(split));
    // Finish marks the end of the bytes: a last line such as MARE in "CASA\rMARE" has no line end
    // to close it.
    cleaner.Finish();
    file.linesRead = cleaner.LinesRead();
    return file;
}

TEST_P(LineEnds, splitTheFileIntoLines_whereverTheBytesAreCut) {
    const std::string& bytes = GetParam().bytes;
    const CleanedFile file = CleanWordFile(bytes);
    EXPECT_EQ(rowsOf(file.rows), GetParam().rows);
    EXPECT_EQ(file.linesRead.value_or(0), GetParam().lines);
    // Both ends are included, so one piece is empty in the first and last round. For
    // "CASA\r\nMARE\r\n" the cut after 5 parts CR from LF, which must still make one line end and
    // 2 lines in all.
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
        const CleanedFile pieces = cleanedInTwo(bytes, split);
        EXPECT_EQ(rowsOf(pieces.rows), GetParam().rows) << "cut after " << split;
        EXPECT_EQ(pieces.linesRead.value_or(0), GetParam().lines) << "cut after " << split;
    }
}

// CR LF is one end but LF CR is two, so "CASA\n\rMARE" has an empty line in the middle and counts
// 3. The byte order mark is skipped once, at the very start; a second one, a partial one or one on
// a later line is ordinary content that makes its line ignored, though still counted.
INSTANTIATE_TEST_SUITE_P(
    WordFile, LineEnds,
    testing::Values(LineEndCase{"crlf", "CASA\r\nMARE\r\n", {"CASA", "MARE"}, 2},
                    LineEndCase{"lf", "CASA\nMARE\n", {"CASA", "MARE"}, 2},
                    LineEndCase{"crWithoutFinalEnd", "CASA\rMARE", {"CASA", "MARE"}, 2},
                    LineEndCase{"lfThenCrIsTwoEnds", "CASA\n\rMARE", {"CASA", "MARE"}, 3},
                    LineEndCase{"crCrLf", "CASA\r\r\nMARE", {"CASA", "MARE"}, 3},
                    LineEndCase{"mixed", "A\rB\nC\r\nD", {"A", "B", "C", "D"}, 4},
                    LineEndCase{"fiveLinesTwoIgnored",
                                "CASA\n casa\nMARE\n\nMORE\n",
                                {"CASA", "MARE", "MORE"},
                                5},
                    LineEndCase{"onlyLineEnds", "\n\n\r\n", {}, 3},
                    LineEndCase{"byteOrderMarkFirst",
                                "\xEF\xBB\xBF"
                                "CASA\r\nMARE",
                                {"CASA", "MARE"},
                                2},
                    LineEndCase{"byteOrderMarkThenSpace", "\xEF\xBB\xBF casa\nMARE", {"MARE"}, 2},
                    LineEndCase{"byteOrderMarkThenRestart", "\xEF\xBB\xBF=CASA", {"=CASA"}, 1},
                    LineEndCase{"byteOrderMarkThenLineEnd", "\xEF\xBB\xBF\r\nCASA", {"CASA"}, 2},
                    LineEndCase{"byteOrderMarkAlone", "\xEF\xBB\xBF", {}, 0},
                    LineEndCase{"byteOrderMarkTwice",
                                "\xEF\xBB\xBF\xEF\xBB\xBF"
                                "CASA",
                                {},
                                1},
                    LineEndCase{"byteOrderMarkCutShort",
                                "\xEF\xBB"
                                "CASA\nMARE",
                                {"MARE"},
                                2},
                    LineEndCase{"byteOrderMarkOnSecondLine",
                                "CASA\n\xEF\xBB\xBF"
                                "MARE",
                                {"CASA"},
                                2}),
    [](const auto& info) { return std::string(info.param.name); });

// The loader reads in chunks: any split of the bytes must give the same rows and count, the same
// line of each row and the same notices.
TEST(WordFile, anySplitOfTheBytes_givesTheSameResult) {
    std::mt19937 random(7);
    // Spaces and LF stand twice to come up more often. The bytes of the byte order mark are
    // absent, so its cuts are tested only by LineEnds. The fixed seed repeats the same inputs on
    // each run.
    const std::string alphabet = "AB=  \r\n\nxa\xC8\xC3\xA0";
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            bytes += alphabet[random() % alphabet.size()];
        const CleanedFile whole = CleanWordFile(bytes);

        DisplayList rows;
        WordFileCleaner cleaner(rows);
        std::size_t at = 0;
        while (at < bytes.size()) {
            // At least one byte, or the loop would not advance; substr shortens the last piece
            // when fewer bytes remain.
            const std::size_t take = 1 + random() % 4;
            cleaner.Feed(std::string_view(bytes).substr(at, take));
            at += take;
        }
        cleaner.Finish();
        EXPECT_EQ(rowsOf(rows), rowsOf(whole.rows)) << testing::PrintToString(bytes);
        // Compared without value_or, so an empty input must give no value both ways.
        EXPECT_EQ(cleaner.LinesRead(), whole.linesRead) << testing::PrintToString(bytes);
        // Ignored lines give no row, so row and line numbers drift apart: in "\nA" the first row
        // comes from the second line.
        for (RowIndex row = 0; row < rows.RowCount(); ++row)
            EXPECT_EQ(cleaner.Lines().LineOf(row), whole.lines.LineOf(row))
                << row << testing::PrintToString(bytes);
        EXPECT_EQ(NoticeLines(cleaner.Notices()), NoticeLines(whole.notices))
            << testing::PrintToString(bytes);
    }
}

} // namespace
} // namespace catena
