// The commands on small word files: the stages they lead through, what they put in the lists,
// and the navigation from an error to its word.
#include "chain_mode.h"
#include "choose_open_file.h"
#include "program_fixture.h"
#include "stages.h"

#include <cerrno>
#include <filesystem>
#include <map>

namespace catena::test {
namespace {

// Drives the program's commands directly and compares the form's state after each one: visible
// controls, captions, list rows and selections. The fixture supplies the program and a test
// platform that answers the file chooser, counts repaints, records failures and lets a test act
// while events are handled. The usual order is load, check doubles, check chain, and each step
// fills lists the next ones use. List3 collects the errors under two headers, List4 the steps, and
// clicks on List3 lead back to the words in List1. The later tests interrupt, repeat or break a
// load and check what remains.
std::string padded(std::string row) {
    row.resize(17, ' ');
    return row;
}

// A step row: the word, then the code ending in column 16.
std::string stepRow(const std::string& word, const std::string& code) {
    // The code is written over the row so that it ends in column 16: with "!!!" it starts at index
    // 13, giving MURO, nine blanks, "!!!" and one blank. An empty code replaces nothing. Column 17
    // is untouched, so the 17th letter of a long word stays visible.
    std::string row = padded(word.substr(0, 17));
    row.replace(16 - code.size(), code.size(), code);
    return row;
}

class Stages : public ProgramTest {};

TEST_F(Stages, startShowsOnlyTheFirstColumnAndTwoButtons_inDoubleMode) {
    EXPECT_EQ(shownControls(form()), StartStage);
    EXPECT_TRUE(form().mCatenaDoppia.Checked);
    EXPECT_FALSE(form().mCatenaSemplice.Checked);
    EXPECT_TRUE(form().LastFolder.empty());
    EXPECT_FALSE(form().LinesRead.has_value());
}

TEST_F(Stages, wholeRun_followsTheStagesAndCounts) {
    // Eight lines give seven words, because " casa" starts with a blank. CASA is repeated once,
    // =MARE starts a new chain, MORE to MURO changes two letters and passes in the double mode,
    // and CASTELLO is the one forbidden step.
    load("CASA\nCASSA\n casa\nCASA\n=MARE\nMORE\nMURO\nCASTELLO\n");
    EXPECT_EQ(shownControls(form()), LoadedStage);
    EXPECT_EQ(form().nuinput.Caption, "RigheT=8");
    EXPECT_EQ(form().nuoutput.Caption, "RigheQui=7");
    // The sorted list keeps the restart mark, and "=" sorts before the letters, so =MARE comes
    // first.
    EXPECT_EQ(rowsOf(form().List2), (std::vector<std::string>{"=MARE", "CASA", "CASA", "CASSA",
                                                              "CASTELLO", "MORE", "MURO"}));
    EXPECT_EQ(form().Idx, 7);
    EXPECT_EQ(platform.repaints, 2);

    program->CheckDoubles();
    EXPECT_EQ(shownControls(form()), DoublesStage);
    EXPECT_EQ(form().nuDoppi.Caption, "ErrDoppi=1");
    EXPECT_EQ(form().DupCount, 1);
    EXPECT_EQ(form().List3.Selected(), 0);
    EXPECT_EQ(form().List1.Selected(), NoRow);

    program->CheckChain();
    EXPECT_EQ(shownControls(form()), ChainStage);
    EXPECT_EQ(form().nuLett.Caption, "RigheQui=7");
    EXPECT_EQ(form().nuErrori.Caption, "ErrRegole=1");
    EXPECT_EQ(form().Idx, 7);
    EXPECT_EQ(rowsOf(form().List3),
              (std::vector<std::string>{"---- ERRORI DOPPI ----", "CASA", "---- ERRORI REGOLE ----",
                                        "CASTELLO"}));
    // After the chain check the selection in List3 stands on the rules header, just below the
    // single duplicate, so the new section is in view.
    EXPECT_EQ(form().List3.Selected(), 2);
    EXPECT_EQ(form().List1.Selected(), NoRow);
    EXPECT_EQ(form().List4.Selected(), NoRow);
    EXPECT_EQ(platform.repaints, 3);
}

TEST_F(Stages, emptyFile_stillRevealsTheNextStage) {
    load("");
    EXPECT_EQ(shownControls(form()), LoadedStage);
    // With an empty file the caption keeps its bare label instead of showing 0, while the count of
    // words is a real 0. Both checks must still run on empty lists and leave just their headers.
    EXPECT_EQ(form().nuinput.Caption, "RigheT=");
    EXPECT_EQ(form().nuoutput.Caption, "RigheQui=0");
    EXPECT_EQ(form().Idx, 0);
    program->CheckDoubles();
    EXPECT_EQ(rowsOf(form().List3), (std::vector<std::string>{"---- ERRORI DOPPI ----"}));
    EXPECT_EQ(form().nuDoppi.Caption, "ErrDoppi=0");
    program->CheckChain();
    EXPECT_TRUE(form().List4.Empty());
    EXPECT_EQ(form().List3.RowCount(), 2);
    EXPECT_EQ(form().nuLett.Caption, "RigheQui=0");
    EXPECT_EQ(form().nuErrori.Caption, "ErrRegole=0");
}

TEST_F(Stages, cancelledChoice_changesNothingButTheFolder) {
    // An empty nextChoice means that the user closes the chooser without a file. The folder is
    // still remembered, but nothing is cleared or repainted.
    platform.nextChoice.reset();
    program->LoadWordFile();
    EXPECT_EQ(shownControls(form()), StartStage);
    EXPECT_EQ(form().LastFolder, dir.str());
    EXPECT_TRUE(form().List1.Empty());
    EXPECT_EQ(form().nuinput.Caption, "RigheT=");
    EXPECT_EQ(platform.repaints, 0);
}

TEST_F(Stages, chooserRecord_isFilledTheSameWayOnEveryCall) {
    platform.nextChoice.reset();
    program->LoadWordFile();
    // The second call gets another starting folder, so the two records may differ in
    // lpstrInitialDir and must agree in every field checked in the loop.
    platform.currentFolder = reports.str();
    form().LastFolder = reports.str();
    program->LoadWordFile();
    ASSERT_EQ(platform.dialogs.size(), 2u);
    for (const OPENFILENAME& record : platform.dialogs) {
        EXPECT_EQ(record.lStructSize, 76u);
        // The filter is a list of texts separated by NUL characters, so its length has to be
        // given: built from the literal alone, the string would stop after "Files txt (*.txt)".
        // The 43 characters include the closing NUL.
        const std::string filter("Files txt (*.txt)\0*.txt\0Tutti i file (*)\0*\0", 43);
        EXPECT_EQ(record.lpstrFilter, filter);
        EXPECT_EQ(record.lpstrTitle, "Scegli il file da aprire");
        EXPECT_EQ(record.Flags, 4100u);
        // The buffer is handed over filled with blanks, one fewer than nMaxFile, so no path from
        // an earlier call is left in it.
        EXPECT_EQ(record.lpstrFile, std::string(record.nMaxFile - 1, ' '));
        EXPECT_GE(record.nMaxFile, 4096u);
    }
    EXPECT_EQ(platform.dialogs[0].lpstrInitialDir, dir.str());
    EXPECT_EQ(platform.dialogs[1].lpstrInitialDir, reports.str());
}

TEST_F(Stages, chosenPath_comesBackWithOneNul_andBecomesTheNextFolder) {
    const std::string path = dir.write("una parola.txt", "CASA\n");
    platform.nextChoice = path;
    program->LoadWordFile();
    EXPECT_EQ(form().ChosenFile, path);
    EXPECT_EQ(form().LastFolder, dir.str());

    OPENFILENAME record;
    platform.nextChoice = path;
    // Called directly, the chooser returns the path with one NUL at its end. The form's ChosenFile
    // above has the path without it, so LoadWordFile has to remove it before using the name.
    const std::string result = ChooseOpenFile(platform, record, nullptr, "x");
    EXPECT_EQ(result.size(), path.size() + 1);
    EXPECT_EQ(result, path + '\0');
}

class Doubles : public ProgramTest {};

TEST_F(Doubles, listsEachRepetition_inAlphabeticalOrder_neverRestartRows) {
    // Three CASA give two rows and two MARE one, since the first use is not a repetition. The pair
    // of =RE rows is not listed, and =MARE does not count as another MARE. Idx ends at 9, the
    // number of rows walked through, and PrevWord holds the last sorted row.
    load("MARE\nCASA\nMARE\n=RE\n=RE\nCASA\nCASA\n=MARE\nZETA\n");
    program->CheckDoubles();
    EXPECT_EQ(rowsOf(form().List3),
              (std::vector<std::string>{"---- ERRORI DOPPI ----", "CASA", "CASA", "MARE"}));
    EXPECT_EQ(form().DupCount, 3);
    EXPECT_EQ(form().Idx, 9);
    EXPECT_EQ(form().PrevWord, "ZETA");
}

class Chain : public ProgramTest {};

TEST_F(Chain, stepRows_holdWordAndCodeEndingInColumn16) {
    // The code overwrites the letters of a long word. With 16 letters "!!!" hides the 14th to 16th
    // and "#" just the 16th. With 20 letters the row is cut at 17 characters and the 17th, Q,
    // still shows after the code.
    loadAndCheck("CASA\nCASSA\nABCDEFGHIJKLMNOP\nABCDEFGHIJKLMNOQ\nABCDEFGHIJKLMNOPQRST\n");
    EXPECT_EQ(
        rowsOf(form().List4),
        (std::vector<std::string>{"CASA             ", "CASSA          + ", "ABCDEFGHIJKLM!!! ",
                                  "ABCDEFGHIJKLMNO# ", "ABCDEFGHIJKLM!!!Q"}));
}

TEST_F(Chain, restartRows_getSeparators_andOnlyEqualsRestartsFromTheEmptyWord) {
    // A lone "=" starts again from the empty word. A is then one added letter and passes, while
    // ARE would need three and fails. The two "=" in a row each get their own separator and blank
    // row, and they are not listed as duplicates.
    loadAndCheck("CASA\n=MARE\nMORE\n=\nA\n=\n=\nARE\n");
    EXPECT_EQ(rowsOf(form().List4),
              (std::vector<std::string>{
                  stepRow("CASA", ""), "=======================", stepRow("MARE", ""),
                  stepRow("MORE", "#"), "=======================", padded(""), stepRow("A", "+"),
                  "=======================", padded(""), "=======================", padded(""),
                  stepRow("ARE", "!!!")}));
    EXPECT_EQ(rowsOf(form().List3), (std::vector<std::string>{"---- ERRORI DOPPI ----",
                                                              "---- ERRORI REGOLE ----", "ARE"}));
}

// There is no chain above the first row to separate it from, so List4 starts with the word itself
// and its row numbers still match those of List1.
TEST_F(Chain, firstRowWithRestartMark_losesItsMarkWithoutSeparator) {
    loadAndCheck("=CASA\nCASE\n");
    EXPECT_EQ(rowsOf(form().List4),
              (std::vector<std::string>{stepRow("CASA", ""), stepRow("CASE", "#")}));
    EXPECT_EQ(form().nuErrori.Caption, "ErrRegole=0");
}

TEST_F(Chain, ruleErrorsAreListedInChainOrder_andTheChainGoesOnFromTheFailingWord) {
    // CASTELLO fails after MARE, but CASTELLI is compared with CASTELLO, one letter away, and
    // passes. Compared with MARE it would be a further error. In the same way ABC follows the
    // failing AB with one added letter.
    loadAndCheck("RE\nMARE\nCASTELLO\nCASTELLI\nAB\nABC\n");
    EXPECT_EQ(rowsOf(form().List3),
              (std::vector<std::string>{"---- ERRORI DOPPI ----", "---- ERRORI REGOLE ----",
                                        "CASTELLO", "AB"}));
    EXPECT_EQ(form().nuErrori.Caption, "ErrRegole=2");
    EXPECT_EQ(form().List4.Row(3), stepRow("CASTELLI", "#"));
}

TEST_F(Chain, modeInForceAtTheCheck_decides_andLaterChangesDoNot) {
    load("MARE\nMURO\n");
    program->CheckDoubles();
    // The mode changes after the load and the doubles check, and the chain check still uses the
    // new one: two changed letters fail in the simple mode. Switching back does not recompute
    // List4 or List3, which keeps its two headers and MURO.
    program->SelectSimpleChain();
    program->CheckChain();
    EXPECT_EQ(form().List4.Row(1), stepRow("MURO", "!!!"));
    program->SelectDoubleChain();
    EXPECT_EQ(form().List4.Row(1), stepRow("MURO", "!!!"));
    EXPECT_EQ(form().List3.RowCount(), 3);
}

class Navigation : public ProgramTest {
protected:
    // A word file whose row r (from 0) is the r-th entry, for rows up to the largest given.
    static std::string chainWith(const std::map<int, std::string>& rows) {
        std::string bytes;
        // The map is ordered, so its last key is the last row to write. It must not be empty,
        // since rbegin() would then have no element to read.
        const int last = rows.rbegin()->first;
        for (int r = 0; r <= last; ++r) {
            const auto it = rows.find(r);
            // A row without an entry gets a restart word, such as "=A0" for row 0 or "=B27" for
            // row 27. Restart rows are not listed as duplicates, so the fillers leave DupCount to
            // the entries given.
            bytes +=
                (it != rows.end() ? it->second
                                  : "=" + std::string(1, char('A' + r % 26)) + std::to_string(r)) +
                "\n";
        }
        return bytes;
    }
    void clickList3(RowIndex row) { program->SelectList3Row(row); }
};

TEST_F(Navigation, headers_clearBothSelections_andLeaveIdxAndTheWalk) {
    loadAndCheck("CASA\nMARE\nCASA\nCASTELLO\n");
    clickList3(1); // the duplicate CASA: row 0
    EXPECT_EQ(form().List1.Selected(), 0);
    // A value no command would set here, so that any write to Idx by a click on a header shows up.
    form().Idx = 42;
    clickList3(0);
    EXPECT_EQ(form().List1.Selected(), NoRow);
    EXPECT_EQ(form().List4.Selected(), NoRow);
    EXPECT_EQ(form().Idx, 42);
    clickList3(2); // the rules header
    EXPECT_EQ(form().Idx, 42);
    // The first click on this row showed row 0. Reaching row 2 now proves that the headers cleared
    // the selection but not the place reached in the walk.
    clickList3(1); // the walk goes on to the next CASA
    EXPECT_EQ(form().List1.Selected(), 2);
}

TEST_F(Navigation, duplicate_walksThroughItsOccurrencesAndStartsAgain) {
    // Rows other than 3, 10 and 25 are restart rows with words of their own.
    loadAndCheck(chainWith({{3, "CASA"}, {10, "CASA"}, {25, "CASA"}}));
    ASSERT_EQ(form().DupCount, 2);
    std::vector<RowIndex> shown;
    // Three CASA make two rows in List3, 1 and 2. The fourth click is on the other row, yet it
    // continues the same walk and wraps from row 25 back to row 3.
    for (RowIndex click : {1, 1, 1, 2, 2}) { // both rows of CASA carry on the same walk
        clickList3(click);
        shown.push_back(form().List1.Selected());
        EXPECT_EQ(form().List4.Selected(), NoRow);
    }
    EXPECT_EQ(shown, (std::vector<RowIndex>{3, 10, 25, 3, 10}));
}

TEST_F(Navigation, anotherDuplicate_restartsTheWalkOfTheFirst_ruleErrorsDoNot) {
    loadAndCheck("CASA\nMARE\nCASA\nMARE\nCASA\nCASTELLO\n");
    // List3: the header, CASA, CASA, MARE, then the rules section.
    const RowIndex casa = 1;
    const RowIndex mare = 3;
    clickList3(casa);
    EXPECT_EQ(form().List1.Selected(), 0);
    clickList3(casa);
    EXPECT_EQ(form().List1.Selected(), 2);
    // The last row of List3 is CASTELLO, a rule error. It moves the selection but leaves the walk
    // alone, so the next click on CASA goes on from row 2 to row 4. The click on MARE does replace
    // the walk, and CASA then begins again at row 0.
    clickList3(form().List3.RowCount() - 1); // a rule error between two clicks
    clickList3(casa);
    EXPECT_EQ(form().List1.Selected(), 4);
    clickList3(mare);
    EXPECT_EQ(form().List1.Selected(), 1);
    clickList3(casa);
    EXPECT_EQ(form().List1.Selected(), 0);
}

TEST_F(Navigation, ruleError_selectsItsOwnFailingStep) {
    // CASA stands first at an allowed step (row 1); CASATA begins with CASA; the failing CASA
    // is row 5 and comes after a restart, so List4 holds a separator before it.
    loadAndCheck("CASE\nCASA\nCASATA\n=RE\nMARE\nCASA\nABCDEFGHIJKLMNOP\n");
    const auto& list3 = form().List3;
    ASSERT_EQ(rowsOf(list3),
              (std::vector<std::string>{"---- ERRORI DOPPI ----", "CASA", "---- ERRORI REGOLE ----",
                                        "CASA", "ABCDEFGHIJKLMNOP"}));
    // Row 3 is CASA as a rule error, while row 1 is the same word as a duplicate. Searching for
    // the word would stop at row 1 of List1, where the step is allowed, so the click must lead to
    // the failing step itself. List4 is one row ahead, 6 against 5, because of the separator
    // before =RE.
    clickList3(3);
    EXPECT_EQ(form().List1.Selected(), 5);
    EXPECT_EQ(form().List4.Selected(), 6);
    EXPECT_EQ(form().List4.Row(6), stepRow("CASA", "!!!"));
    // The word cannot be found by comparing it with the text of List4, since the code covers three
    // of its letters. The selection must come from the step's position: row 6 in List1 and row 7
    // in List4.
    clickList3(4); // 16 letters: its row shows "!!!" over the word's 14th to 16th letters
    EXPECT_EQ(form().List1.Selected(), 6);
    EXPECT_EQ(form().List4.Selected(), 7);
}

TEST_F(Navigation, highlightOutsideList3_marksOnlyThatRow) {
    loadAndCheck("CASA\nMARE\nCASA\nCASTELLO\n");
    clickList3(1); // the duplicate CASA: row 0
    const FormState& state = program->State();
    // HighlightRow takes a reference to one of the form's own lists, so the test passes the lists
    // reached through State(). Each call moves the selection of that list alone and leaves the
    // others where the click on List3 put them.
    program->HighlightRow(state.List2, 1);
    program->HighlightRow(state.List4, 2);
    EXPECT_EQ(state.List2.Selected(), 1);
    EXPECT_EQ(state.List4.Selected(), 2);
    EXPECT_EQ(state.List1.Selected(), 0); // no navigation ran
    EXPECT_EQ(state.List3.Selected(), 1);
    program->HighlightRow(state.List1, 3);
    EXPECT_EQ(state.List1.Selected(), 3);
    EXPECT_EQ(state.List4.Selected(), 2);

    // List3 has its own command, and a list that is not the program's is none of its business.
    const DisplayList elsewhere;
    program->HighlightRow(state.List3, 0);
    program->HighlightRow(elsewhere, 0);
    EXPECT_EQ(state.List3.Selected(), 1);
    EXPECT_EQ(elsewhere.Selected(), NoRow);
}

class Loads : public ProgramTest {};

TEST_F(Loads, secondLoad_startsOverButKeepsFolderAndMode) {
    loadAndCheck("CASA\nCASA\nCASTELLO\n");
    program->SelectList3Row(1);
    // The simple mode is set before the second load to show that loading does not reset it. MARE
    // to MORE changes one letter, so the chain check at the end passes in that mode too.
    program->SelectSimpleChain();
    const std::string other = dir.write("altro.txt", "MARE\nMORE\n");
    platform.nextChoice = other;
    program->LoadWordFile();
    EXPECT_EQ(shownControls(form()), LoadedStage);
    EXPECT_EQ(rowsOf(form().List1), (std::vector<std::string>{"MARE", "MORE"}));
    EXPECT_TRUE(form().List3.Empty());
    EXPECT_TRUE(form().List4.Empty());
    EXPECT_EQ(form().nuinput.Caption, "RigheT=2");
    EXPECT_EQ(form().nuoutput.Caption, "RigheQui=2");
    EXPECT_EQ(form().nuDoppi.Caption, "ErrDoppi=");
    // The memory of the duplicate walk has to be cleared as well, or a click after the new load
    // could go on from a row of the old lists.
    EXPECT_EQ(form().DupLastText, "");
    EXPECT_EQ(form().List1.Selected(), NoRow);
    EXPECT_TRUE(form().mCatenaSemplice.Checked);
    EXPECT_EQ(form().LastFolder, dir.str());
    program->CheckDoubles();
    program->CheckChain();
    EXPECT_EQ(form().nuErrori.Caption, "ErrRegole=0");
    EXPECT_EQ(form().nuLett.Caption, "RigheQui=2");
}

// Big enough that the load handles events more than once.
std::string longChain() {
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += (i % 2 ? "CASA\n" : "CASE\n");
    return bytes;
}

TEST_F(Loads, loadChosenDuringALoad_replacesIt_andTheOuterLoadStops) {
    const std::string inner = dir.write("dentro.txt", "MARE\nMORE\n");
    // The callback runs while the outer load handles events. The check for the first call keeps it
    // from starting further loads if it is called again.
    platform.onEvents = [&](int call) {
        if (call == 1) {
            platform.nextChoice = inner;
            program->LoadWordFile();
        }
    };
    load(longChain(), "fuori.txt");
    // The inner load finishes first and owns the form from then on. When the outer one gets
    // control back it has to stop without adding rows or captions; otherwise CASE and CASA rows
    // would mix with MARE and MORE.
    EXPECT_EQ(form().ChosenFile, inner);
    EXPECT_EQ(rowsOf(form().List1), (std::vector<std::string>{"MARE", "MORE"}));
    EXPECT_EQ(rowsOf(form().List2), (std::vector<std::string>{"MARE", "MORE"}));
    EXPECT_EQ(form().nuinput.Caption, "RigheT=2");
    EXPECT_EQ(form().nuoutput.Caption, "RigheQui=2");
    EXPECT_EQ(shownControls(form()), LoadedStage);
}

TEST_F(Loads, cancelledChoiceDuringALoad_letsTheLoadGoOn) {
    // Opening the chooser during a load is not enough to stop that load. It gives way when a file
    // is chosen, so after a cancelled choice all 200000 rows must still arrive.
    platform.onEvents = [&](int call) {
        if (call == 1) {
            platform.nextChoice.reset();
            program->LoadWordFile();
        }
    };
    load(longChain());
    EXPECT_EQ(form().List1.RowCount(), 200000);
    EXPECT_EQ(form().nuinput.Caption, "RigheT=200000");
}

TEST_F(Loads, exitDuringALoad_writesEmptyReportsAndStopsTheLoad) {
    platform.onEvents = [&](int call) {
        if (call == 1)
            program->WriteReportsAndQuit();
    };
    load(longChain());
    EXPECT_TRUE(platform.ended);
    EXPECT_TRUE(program->Ended());
    // One call in all shows that the load stopped at the first chance after the exit, since a file
    // of this size would otherwise have its events handled again.
    EXPECT_EQ(platform.eventCalls, 1);
    EXPECT_TRUE(form().List2.Empty());
    EXPECT_FALSE(form().CmdDoppi.Visible);
    // Neither check had run, so both reports exist and are empty. They must not hold rows of the
    // half-finished load.
    EXPECT_EQ(readFile(reports.path() / "CatErrori.txt"), "");
    EXPECT_EQ(readFile(reports.path() / "CatRegole.txt"), "");
}

TEST_F(Loads, fileThatCannotBeOpened_isReported_andTheWindowStaysAsItWas) {
    loadAndCheck("CASA\nCASSA\n");
    const auto before = rowsOf(form().List4);
    // A missing file and a folder are tried one after the other on the same form, so the second
    // also shows that the first failure left it usable. Failures pile up in order, which is why
    // entries 0 and 1 below give ENOENT and EISDIR.
    for (const std::string& path : {dir.str() + "/mancante.txt", dir.str()}) {
        platform.nextChoice = path;
        program->LoadWordFile();
        ASSERT_FALSE(platform.failures.empty());
        EXPECT_EQ(platform.failures.back().kind, FailureKind::OpenWordFile);
        EXPECT_EQ(platform.failures.back().path, path);
        EXPECT_EQ(shownControls(form()), ChainStage);
        EXPECT_EQ(rowsOf(form().List4), before);
    }
    EXPECT_EQ(platform.failures[0].error, ENOENT);
    EXPECT_EQ(platform.failures[1].error, EISDIR);
}

TEST_F(Loads, fileGoneBetweenChoiceAndRead_isReported_andTheWindowStaysAsItWas) {
    loadAndCheck("CASA\nCASSA\n");
    const std::string path = dir.write("sparisce.txt", "MARE\n");
    platform.nextChoice = path;
    // This hook removes the file after the chooser has returned its path, so the choice itself
    // succeeds and the load is what fails. The lists of the earlier load must survive that.
    platform.afterChoice = [&] { std::filesystem::remove(path); };
    program->LoadWordFile();
    ASSERT_EQ(platform.failures.size(), 1u);
    EXPECT_EQ(platform.failures[0].kind, FailureKind::OpenWordFile);
    EXPECT_EQ(platform.failures[0].path, path);
    EXPECT_EQ(platform.failures[0].error, ENOENT);
    EXPECT_EQ(shownControls(form()), ChainStage);
    EXPECT_EQ(rowsOf(form().List1), (std::vector<std::string>{"CASA", "CASSA"}));
}

TEST_F(Loads, readErrorAfterOpening_isReported_andPutsBackTheEarlierLoad) {
#if defined(_WIN32)
    GTEST_SKIP() << "the file that opens but cannot be read is Linux's /proc/self/mem";
#endif
    // The repeated CASA gives List3 a duplicate row, which the click at the end of the test needs.
    loadAndCheck("CASA\nCASSA\nCASA\n");
    const auto list4 = rowsOf(form().List4);
    const auto list3 = rowsOf(form().List3);
    // This file opens, but reading it fails: its first page is not mapped.
    platform.nextChoice = "/proc/self/mem";
    program->LoadWordFile();
    ASSERT_EQ(platform.failures.size(), 1u);
    EXPECT_EQ(platform.failures[0].kind, FailureKind::ReadWordFile);
    EXPECT_EQ(platform.failures[0].error, EIO);
    EXPECT_EQ(shownControls(form()), ChainStage);
    EXPECT_EQ(rowsOf(form().List4), list4);
    EXPECT_EQ(rowsOf(form().List3), list3);
    EXPECT_EQ(form().nuinput.Caption, "RigheT=3");
    // The name of the chosen file goes back together with the lists and captions, so the form does
    // not show the old words under the new path.
    EXPECT_EQ(form().ChosenFile, dir.str() + "/parole.txt");
    // The navigation still works on the lists put back.
    program->SelectList3Row(1);
    EXPECT_EQ(form().List1.Selected(), 0);
}

TEST_F(Loads, vanishedFolder_isReported_andTheNextLoadOpensInTheCurrentFolder) {
    const std::string gone = dir.str() + "/sparita";
    std::filesystem::create_directory(gone);
    form().LastFolder = gone;
    // The folder existed when it was remembered and is gone at the load. The first load reports
    // this and opens no chooser. It must also forget the folder, because the second load reports
    // nothing new and opens in the current folder.
    std::filesystem::remove(gone);
    platform.nextChoice.reset();
    program->LoadWordFile();
    ASSERT_EQ(platform.failures.size(), 1u);
    EXPECT_EQ(platform.failures[0].kind, FailureKind::FolderUnreachable);
    EXPECT_EQ(platform.failures[0].path, gone);
    EXPECT_TRUE(platform.dialogs.empty());
    program->LoadWordFile();
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(platform.dialogs[0].lpstrInitialDir, dir.str());
}

class Menus : public ProgramTest {};

TEST_F(Menus, chainMode_keepsExactlyOneMark) {
    program->SelectSimpleChain();
    // Choosing the mode already in force must not switch its mark off, as a plain toggle would.
    program->SelectSimpleChain();
    EXPECT_TRUE(form().mCatenaSemplice.Checked);
    EXPECT_FALSE(form().mCatenaDoppia.Checked);
    program->SelectDoubleChain();
    EXPECT_FALSE(form().mCatenaSemplice.Checked);
    EXPECT_TRUE(form().mCatenaDoppia.Checked);
}

TEST_F(Menus, helpPages_openUnderTheHelpSite_andAFailureIsReported) {
    program->OpenHelpPage(InstructionsPage);
    program->OpenHelpPage(GameDescriptionPage);
    EXPECT_EQ(platform.addresses,
              (std::vector<std::string>{"https://esempio.it/contiene/CATENAH.HTM",
                                        "https://esempio.it/contiene/CATENA.htm"}));
    EXPECT_TRUE(platform.failures.empty());
    // From here on the platform refuses to open addresses. The failure has to carry the full
    // address, not just the page's name, so that the user can be told what did not open.
    platform.openAddressFails = true;
    program->OpenHelpPage(InstructionsPage);
    ASSERT_EQ(platform.failures.size(), 1u);
    EXPECT_EQ(platform.failures[0].kind, FailureKind::OpenHelpPage);
    EXPECT_EQ(platform.failures[0].path, "https://esempio.it/contiene/CATENAH.HTM");
}

} // namespace
} // namespace catena::test
