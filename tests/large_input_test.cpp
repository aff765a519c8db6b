// Inputs large enough to be split over several cores: the result must be the one small inputs
// give, put together.
#include "program_fixture.h"
#include "word_file.h"

#include <algorithm>
#include <random>

namespace catena::test {
namespace {

// A chain that starts with a restart mark, so that repeating it repeats its verdicts: the
// repeats after the first are restarted chains of their own.
const std::string Block = "=CASA\nCASSA\nCASSE\nCASTELLO\nMARE\nMURO\n casa\n=\nA\nRE\nRE\n";
constexpr int Repeats = 40000; // 440,000 rows

class LargeInput : public ProgramTest {};

TEST_F(LargeInput, repeatedChain_givesTheSmallChainsStepsAndErrorsRepeated) {
    loadAndCheck(Block);
    const std::vector<std::string> steps = rowsOf(form().List4);
    const RowIndex errorsPerBlock = form().List3.RowCount() - form().DupCount - 2;
    ASSERT_GT(errorsPerBlock, 0);

    std::string bytes;
    for (int i = 0; i < Repeats; ++i)
        bytes += Block;
    program = std::make_unique<Program>(platform, Settings{reports.str(), ""});
    loadAndCheck(bytes);

    const DisplayList& list4 = form().List4;
    ASSERT_EQ(list4.RowCount(), Repeats * (static_cast<RowIndex>(steps.size()) + 1) - 1);
    RowIndex at = 0;
    for (int i = 0; i < Repeats; ++i) {
        if (i > 0) {
            ASSERT_EQ(list4.Row(at++), "=======================") << "block " << i;
        }
        for (const std::string& row : steps)
            ASSERT_EQ(list4.Row(at++), row) << "block " << i;
    }
    EXPECT_EQ(form().List3.RowCount() - form().DupCount - 2, errorsPerBlock * Repeats);
    EXPECT_EQ(form().nuLett.Caption, "RigheQui=" + std::to_string(Repeats * 10));
    // Restart rows are never duplicates; the block's other 8 rows hold 7 different words.
    EXPECT_EQ(form().DupCount, 8 * Repeats - 7);
}

std::string randomWord(std::mt19937& random, std::size_t maxLength, const std::string& letters) {
    std::string word(1 + random() % maxLength, ' ');
    for (char& c : word)
        c = letters[random() % letters.size()];
    return word;
}

TEST(LargeSort, manyRows_comeOutInByteOrder_packedOrNot) {
    std::mt19937 random(11);
    for (const std::string letters : {"=ABCDEFGHIJKLMNOPQRSTUVWXYZ", "AB", "AB="}) {
        DisplayList source;
        std::vector<std::string> expected;
        for (int i = 0; i < 300000; ++i) {
            // Some rows longer than twelve characters share their first twelve.
            std::string row = i % 7 == 0 ? "ABABABABABAB" + randomWord(random, 4, letters)
                                         : randomWord(random, 16, letters);
            source.Add(row);
            expected.push_back(std::move(row));
        }
        source.Add("casa"); // a row the packed keys cannot hold only in the last round
        expected.emplace_back("casa");
        if (letters != "AB=") {
            source = DisplayList();
            expected.pop_back();
            for (const std::string& row : expected)
                source.Add(row);
        }
        std::sort(expected.begin(), expected.end());
        DisplayList sorted(DisplayList::Order::Sorted);
        sorted.AddAllOf(source);
        ASSERT_EQ(rowsOf(sorted), expected) << letters;
    }
}

// The sort marks each row that repeats the one before, without the duplicate check reading the
// rows: with most rows repeated (gathered before sorting) and with few (sorted as they come),
// with rows that agree in the twelve and the eighteen characters the sort packs, and with rows
// that cannot be packed.
TEST(LargeSort, sortedCopy_marksExactlyTheRowsThatRepeatTheOneBefore) {
    std::mt19937 random(17);
    const std::string prefix12 = "ABABABABABAB";
    const std::string prefix18 = prefix12 + "CDCDCD";
    for (const std::string letters : {"=ABCDEFGHIJKLMNOPQRSTUVWXYZ", "AB", "AB="}) {
        for (const int vocabulary : {500, 100000}) {
            std::vector<std::string> words;
            for (int i = 0; i < vocabulary; ++i) {
                const std::string tail = randomWord(random, 9, letters);
                words.push_back(i % 5 == 0 ? prefix12 + tail : i % 5 == 1 ? prefix18 + tail : tail);
            }
            DisplayList source;
            for (int i = 0; i < 150000; ++i)
                source.Add(words[random() % words.size()]);
            if (letters == "AB=")
                source.Add("casa");
            DisplayList sorted(DisplayList::Order::Sorted);
            sorted.AddAllOf(source);
            std::vector<std::string> expected = rowsOf(source);
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(rowsOf(sorted), expected) << letters << " " << vocabulary;
            for (RowIndex i = 0; i < sorted.RowCount(); ++i) {
                ASSERT_EQ(sorted.RepeatsPrevious(i), i > 0 && sorted.Row(i) == sorted.Row(i - 1))
                    << letters << " " << vocabulary << " row " << i;
            }
        }
    }
}

TEST(LargeClean, bigFile_givesTheSameRowsAsCleaningItInSmallPieces) {
    std::mt19937 random(5);
    const std::vector<std::string> lines = {
        "CASA", "=MARE",   "=",         " casa", "Casa",
        "",     "CASA 12", "PERCH\xC9", "\tX",   "ABCDEFGHIJKLMNOPQRSTUV"};
    const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
    std::string bytes;
    while (bytes.size() < 6'000'000)
        bytes += lines[random() % lines.size()] + ends[random() % ends.size()];

    const CleanedFile whole = CleanWordFile(bytes);
    DisplayList rows;
    WordFileCleaner pieces(rows);
    for (std::size_t at = 0; at < bytes.size(); at += 4096)
        pieces.Feed(std::string_view(bytes).substr(at, 4096));
    pieces.Finish();
    EXPECT_EQ(whole.linesRead, pieces.LinesRead());
    ASSERT_EQ(whole.rows.RowCount(), rows.RowCount());
    EXPECT_EQ(rowsOf(whole.rows), rowsOf(rows));
}

} // namespace
} // namespace catena::test
