// The word check of CATENA ? on the fake platform with a dictionary of the test's own: the
// unknown words after the rule errors, their counter, the navigation from them, the error
// report; and nothing at all of it while the check is off.
#include "check_words.h"
#include "fake_dictionary.h"
#include "program_fixture.h"
#include "show_error_source.h"
#include "step_row.h"

#include <random>
#include <unordered_set>

namespace catena::test {
namespace {

// List1 rows: 0 CASA, 1 CASSA, 2 CAXA, 3 CASA, 4 =MXRE, 5 MARE, 6 MORE, 7 =CAXA, 8 CASTELLO,
// 9 ZZZ. List4 has a separator before rows 4 and 7, so their step rows are 5 and 9.
constexpr std::string_view Chain =
    "CASA\nCASSA\nCAXA\nCASA\n=MXRE\nMARE\nMORE\n=CAXA\nCASTELLO\nZZZ\n";

std::shared_ptr<const Dictionary> chainDictionary() {
    return std::make_shared<FakeDictionary>(
        std::initializer_list<std::string>{"CASA", "CASSA", "MARE", "MORE", "CASTELLO"});
}

class WordCheck : public ProgramTest {
protected:
    void run(bool simple, bool wordCheck, bool withDictionary) {
        if (simple)
            program->SelectSimpleChain();
        program->SetWordCheck(wordCheck);
        if (withDictionary)
            program->SetDictionary(chainDictionary());
        loadAndCheck(Chain);
    }
};

// What a whole run leaves on the form.
struct Outcome {
    std::vector<std::vector<std::string>> lists;
    std::set<std::string> shown;
    std::vector<std::string> captions;
    RowIndex unknownHeader;
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(bool wordCheck, bool withDictionary) {
    TempDir dir, reports;
    FakePlatform platform;
    platform.currentFolder = dir.str();
    Program program(platform, Settings{reports.str(), "https://esempio.it/"});
    program.SetWordCheck(wordCheck);
    if (withDictionary)
        program.SetDictionary(chainDictionary());
    platform.nextChoice = dir.write("parole.txt", Chain);
    program.LoadWordFile();
    program.CheckDoubles();
    program.CheckChain();
    const FormState& form = program.State();
    Outcome outcome{{}, shownControls(form), {}, form.UnknownHeaderRow};
    for (const DisplayList* list : {&form.List1, &form.List2, &form.List3, &form.List4})
        outcome.lists.push_back(rowsOf(*list));
    for (const Control* counter : {&form.nuinput, &form.nuoutput, &form.nuDoppi, &form.nuLett,
                                   &form.nuErrori, &form.nuSconosciute})
        outcome.captions.push_back(counter->Caption + (counter->Visible ? "" : " (nascosto)"));
    return outcome;
}

struct ModeCase {
    bool simple;
    std::vector<std::string> list3;
    const char* ruleErrors;
};

class WordCheckOn : public WordCheck, public testing::WithParamInterface<ModeCase> {};

TEST_P(WordCheckOn, listsEachUnknownWordOnce_afterTheRuleErrors_andCountsThemApart) {
    const ModeCase& c = GetParam();
    run(c.simple, true, true);
    EXPECT_EQ(rowsOf(form().List3), c.list3);
    EXPECT_EQ(form().nuErrori.Caption, c.ruleErrors);
    EXPECT_EQ(form().nuSconosciute.Caption, "Sconosciute=3");
    EXPECT_TRUE(form().nuSconosciute.Visible);
    EXPECT_EQ(form().List3.Selected(), 2); // the rules header, as without the check

    program->WriteReportsAndQuit();
    std::string report;
    for (const std::string& row : c.list3)
        report += row + "\r\n";
    EXPECT_EQ(readFile(reports.path() / "CatErrori.txt"), report);
}

INSTANTIATE_TEST_SUITE_P(
    WordCheck, WordCheckOn,
    testing::Values(
        ModeCase{true,
                 {"---- ERRORI DOPPI ----", "CASA", "---- ERRORI REGOLE ----", "CAXA", "CASTELLO",
                  "ZZZ", "---- PAROLE SCONOSCIUTE ----", "CAXA", "MXRE", "ZZZ"},
                 "ErrRegole=3"},
        ModeCase{false,
                 {"---- ERRORI DOPPI ----", "CASA", "---- ERRORI REGOLE ----", "CASTELLO", "ZZZ",
                  "---- PAROLE SCONOSCIUTE ----", "CAXA", "MXRE", "ZZZ"},
                 "ErrRegole=2"}),
    [](const auto& info) { return info.param.simple ? "simple" : "double"; });

// The check off (with a dictionary at hand), or on without a dictionary: every list, caption and
// shown control as in a run that knows nothing of dictionaries.
TEST(WordCheckOff, withOrWithoutDictionary_leavesEveryListAndCaptionAsItWas) {
    const Outcome plain = outcomeOf(false, false);
    EXPECT_EQ(plain.unknownHeader, NoRow);
    EXPECT_EQ(plain.captions.back(), "Sconosciute= (nascosto)");
    EXPECT_EQ(outcomeOf(false, true), plain);
    EXPECT_EQ(outcomeOf(true, false), plain);
    EXPECT_NE(outcomeOf(true, true), plain);
}

TEST_F(WordCheck, lookupsRunAside_whileTheBannerIsShown) {
    bool bannerShown = false;
    platform.beforeAside = [&] { bannerShown = form().Label9.Visible && !form().List3.Visible; };
    run(false, true, true);
    EXPECT_EQ(platform.asideRuns, 1);
    EXPECT_TRUE(bannerShown);
    EXPECT_FALSE(form().Label9.Visible);
}

// Turned off after CATENA ?, the check leaves no unknown word behind, in List3 or in the
// records; turned on again, it finds them as CATENA ? does.
TEST_F(WordCheck, turnedOffAfterTheChainCheck_leavesNoUnknownWordRecord) {
    run(false, true, true);
    const std::vector<std::string> withWords = rowsOf(form().List3);
    const RowIndex unknown = UnknownWordCount(form());
    ASSERT_GT(unknown, 0);
    program->SetWordCheck(false);
    program->FollowWordCheck();
    EXPECT_EQ(UnknownWordCount(form()), 0);
    EXPECT_TRUE(form().Results.UnknownWords.empty());
    EXPECT_FALSE(form().nuSconosciute.Visible);
    program->SetWordCheck(true);
    program->FollowWordCheck();
    EXPECT_EQ(UnknownWordCount(form()), unknown);
    EXPECT_EQ(rowsOf(form().List3), withWords);
}

// Turned on after CATENA ? before its dictionary is read: CATENA ?'s banner stands over List3
// and List4 until the section comes with the dictionary; turned off meanwhile, the lists come
// back as they were checked.
TEST_F(WordCheck, turnedOnBeforeItsDictionary_waitsUnderTheBannerUntilTheSection) {
    run(false, false, false);
    const std::vector<std::string> checked = rowsOf(form().List3);
    for (const bool offMeanwhile : {true, false}) {
        SCOPED_TRACE(offMeanwhile ? "off meanwhile" : "dictionary read");
        program->SetWordCheck(true);
        program->FollowWordCheck();
        EXPECT_TRUE(form().Label9.Visible);
        EXPECT_FALSE(form().List3.Visible || form().List4.Visible);
        EXPECT_FALSE(form().nuSconosciute.Visible);
        EXPECT_EQ(rowsOf(form().List3), checked);
        if (offMeanwhile) {
            program->SetWordCheck(false);
        } else {
            program->SetDictionary(chainDictionary());
        }
        program->FollowWordCheck();
        EXPECT_FALSE(form().Label9.Visible);
        EXPECT_TRUE(form().List3.Visible && form().List4.Visible);
        EXPECT_EQ(UnknownWordCount(form()), offMeanwhile ? 0 : 3);
        EXPECT_EQ(form().nuSconosciute.Visible, !offMeanwhile);
    }
}

TEST_F(WordCheck, noUnknownWord_leavesTheHeaderAndAZeroCount) {
    program->SetWordCheck(true);
    program->SetDictionary(chainDictionary());
    loadAndCheck("CASA\nCASSA\n");
    EXPECT_EQ(rowsOf(form().List3),
              (std::vector<std::string>{"---- ERRORI DOPPI ----", "---- ERRORI REGOLE ----",
                                        "---- PAROLE SCONOSCIUTE ----"}));
    EXPECT_EQ(form().nuSconosciute.Caption, "Sconosciute=0");
    EXPECT_EQ(form().nuErrori.Caption, "ErrRegole=0");
}

struct ClickCase {
    RowIndex list3;
    RowIndex list1;
    RowIndex list4;
};

class UnknownWordClick : public WordCheck, public testing::WithParamInterface<ClickCase> {};

TEST_P(UnknownWordClick, selectsTheFirstRowOfTheWordAndItsStepRow) {
    run(false, true, true);
    program->SelectList3Row(GetParam().list3);
    EXPECT_EQ(form().List1.Selected(), GetParam().list1);
    EXPECT_EQ(form().List4.Selected(), GetParam().list4);
}

// Double mode: List3 rows 3 CASTELLO and 4 ZZZ are rule errors, 5 is the header of the
// unknown words 6 CAXA, 7 MXRE and 8 ZZZ.
INSTANTIATE_TEST_SUITE_P(WordCheck, UnknownWordClick,
                         testing::Values(ClickCase{6, 2, 2},  // CAXA stands first at row 2
                                         ClickCase{7, 4, 5},  // MXRE first at a restart row
                                         ClickCase{8, 9, 11}, // ZZZ, also a rule error
                                         ClickCase{4, 9, 11}, ClickCase{5, NoRow, NoRow}),
                         [](const auto& info) { return "row" + std::to_string(info.param.list3); });

TEST_F(WordCheck, brokenStepOfARuleErrorRow_isItsWordAndTheOneBefore) {
    run(true, true, true);
    // Simple mode: rule errors CAXA (row 3), CASTELLO (4), ZZZ (5); 6 on are unknown words.
    const std::pair<RowIndex, std::pair<std::string, std::string>> steps[] = {
        {3, {"CASSA", "CAXA"}}, {4, {"CAXA", "CASTELLO"}}, {5, {"CASTELLO", "ZZZ"}}};
    for (const auto& [row, words] : steps) {
        const auto step = BrokenStepOf(form(), row);
        ASSERT_TRUE(step.has_value()) << row;
        EXPECT_EQ(step->previous, words.first);
        EXPECT_EQ(step->failing, words.second);
    }
    for (RowIndex other : {0, 1, 2, 6, 7})
        EXPECT_FALSE(BrokenStepOf(form(), other).has_value()) << other;
}

// The first row of each word as a plain walk with a set finds it.
std::vector<WordRow> firstRowsByWalk(const DisplayList& rows) {
    std::vector<WordRow> expected;
    std::unordered_set<std::string_view> seen;
    for (RowIndex i = 0; i < rows.RowCount(); ++i) {
        const std::string_view word = WordOfRow(rows.Row(i));
        if (!word.empty() && seen.insert(word).second)
            expected.push_back(static_cast<WordRow>(i));
    }
    return expected;
}

// Both ways, from the rows alone and from their sorted copy, give the walk's rows.
void expectFirstRowsOfWalk(const DisplayList& rows) {
    DisplayList sorted(DisplayList::Order::Sorted);
    sorted.AddAllOf(rows);
    const std::vector<WordRow> expected = firstRowsByWalk(rows);
    EXPECT_EQ(FirstRowsOfWords(rows), expected);
    EXPECT_EQ(FirstRowsOfWords(rows, sorted), expected);
}

// Enough rows for several parts, with many repeats in random order, a word both alone and
// after "=" (first either way), and rows of "=" alone.
TEST(FirstRowsOfWords, manyRowsOverSeveralParts_sameAsAPlainWalk) {
    std::mt19937 random(5);
    DisplayList rows;
    for (int i = 0; i < 300000; ++i) {
        std::string word = std::to_string(random() % 70000);
        for (char& c : word)
            c = static_cast<char>('A' + (c - '0'));
        rows.Add((random() % 50 == 0 ? "=" : "") + word);
        if (random() % 1000 == 0)
            rows.Add("=");
    }
    expectFirstRowsOfWalk(rows);
}

// Rows that sort before "=" and after it, empty ones, and a mark before a word that itself
// starts with "=": the sorted copy's runs still give each word once, at its first row.
TEST(FirstRowsOfWords, rowsAroundTheRestartMarks_sameAsAPlainWalk) {
    for (const std::vector<std::string_view>& list : std::vector<std::vector<std::string_view>>{
             {},
             {"", "=", "=="},
             {"CASA", "=CASA", "CASA", "=CASA"},
             {"=CASA", "CASA", "=MARE", "MARE", "=CASA"},
             {"12", "=12", "<", "=<", "==A", "=A", "A", "===", "=="},
             {"ZZ", "=ZZ", "=AA", "AA", "=", "", "=MM", "MM", "=MM"},
         }) {
        DisplayList rows;
        for (std::string_view row : list)
            rows.Add(row);
        expectFirstRowsOfWalk(rows);
    }
}

} // namespace
} // namespace catena::test
