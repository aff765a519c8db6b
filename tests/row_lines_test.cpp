// The line of the file each row comes from, as the load finds it in its one pass: numbered from
// 1, ignored lines included, under every kind of line end.
#include "word_file.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace catena {
namespace {

struct RowLinesCase {
    const char* name;
    std::string file;
    std::vector<std::int64_t> lines;
    friend void PrintTo(const RowLinesCase& c, std::ostream* os) { *os << c.name; }
};

// The line of each row, as the load of the whole file gives them.
std::vector<std::int64_t> RowLineNumbers(const std::string& file) {
    const CleanedFile cleaned = CleanWordFile(file);
    std::vector<std::int64_t> numbers;
    for (RowIndex row = 0; row < cleaned.rows.RowCount(); ++row)
        numbers.push_back(cleaned.lines.LineOf(row));
    return numbers;
}

class RowLines : public testing::TestWithParam<RowLinesCase> {};

TEST_P(RowLines, numberEachRowByItsLine) {
    EXPECT_EQ(RowLineNumbers(GetParam().file), GetParam().lines);
    // One number for each row the loader makes.
    EXPECT_EQ(static_cast<RowIndex>(GetParam().lines.size()),
              CleanWordFile(GetParam().file).rows.RowCount());
}

INSTANTIATE_TEST_SUITE_P(WordFile, RowLines,
                         testing::Values(RowLinesCase{"empty", "", {}},
                                         RowLinesCase{"oneWithoutEnd", "CASA", {1}},
                                         RowLinesCase{"crlf", "CASA\r\nMARE\r\n", {1, 2}},
                                         RowLinesCase{"cr", "CASA\rMARE\r", {1, 2}},
                                         RowLinesCase{"lf", "CASA\nMARE\n", {1, 2}},
                                         RowLinesCase{"lfCrIsTwoEnds", "CASA\n\rMARE", {1, 3}},
                                         RowLinesCase{"crCrLf", "CASA\r\r\nMARE", {1, 3}},
                                         RowLinesCase{"ignoredLinesCount",
                                                      " commento\r\ncasa\nCASA\n\n\tMARE\r=\r\xC8"
                                                      "CCO\r\n=PALO\n",
                                                      {3, 6, 8}},
                                         RowLinesCase{"byteOrderMark",
                                                      "\xEF\xBB\xBF"
                                                      "CASA\r\nMARE",
                                                      {1, 2}},
                                         RowLinesCase{"onlyLineEnds", "\r\n\n\r", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines of a file split the plain way, for the cross-check below.
std::vector<std::string> linesOf(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < file.size()) {
        const std::size_t end = file.find_first_of("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(file.substr(at));
            break;
        }
        lines.push_back(file.substr(at, end - at));
        at = file.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    }
    return lines;
}

// Row k, cleaned on its own from the line its number names, is row k of the whole file.
TEST(RowLines, eachNumberNamesTheLineItsRowCameFrom) {
    std::mt19937 random(11);
    const std::string alphabet = "AB=  \r\n\nxa";
    for (int round = 0; round < 300; ++round) {
        std::string file;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            file += alphabet[random() % alphabet.size()];
        const CleanedFile cleaned = CleanWordFile(file);
        const std::vector<std::int64_t> numbers = RowLineNumbers(file);
        const std::vector<std::string> lines = linesOf(file);
        ASSERT_EQ(static_cast<RowIndex>(numbers.size()), cleaned.rows.RowCount())
            << testing::PrintToString(file);
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            ASSERT_LE(numbers[k], static_cast<std::int64_t>(lines.size()));
            const CleanedFile line = CleanWordFile(lines[static_cast<std::size_t>(numbers[k] - 1)]);
            ASSERT_EQ(line.rows.RowCount(), 1) << testing::PrintToString(file);
            EXPECT_EQ(line.rows.Row(0), cleaned.rows.Row(static_cast<RowIndex>(k)))
                << testing::PrintToString(file);
        }
    }
}

} // namespace
} // namespace catena
