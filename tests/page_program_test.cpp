// What the page's clicks reach of the program: only what the window would let through, and the
// same navigation as the window's.
#include "load_notices.h"
#include "page_program.h"
#include "test_files.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace catena::test {
namespace {

using web::PageProgram;
using web::WebPlatform;

const std::string Words = "CASA\nCASSA\nCASA\nMARE\nMURO\nCASTELLO\n";

class PageClicks : public testing::Test {
protected:
    PageClicks()
        : page(Settings{reports.str(), "?aiuto/"},
               {.repaint = [this] { ++repaints; },
                .failure = [this](const std::string& message) { messages.push_back(message); }}) {}

    const FormState& form() const { return page.State(); }
    std::string words() const { return dir.write("parole.txt", Words); }

    TempDir dir;
    TempDir reports;
    int repaints = 0;
    std::vector<std::string> messages;
    PageProgram page;
};

TEST_F(PageClicks, aHiddenButton_runsNothing_andEachButtonRunsOnce) {
    EXPECT_FALSE(page.Click("CmdDoppi"));
    EXPECT_FALSE(page.Click("CmdCatena"));
    ASSERT_TRUE(page.Load(words()));
    EXPECT_GT(repaints, 0);
    EXPECT_TRUE(page.Click("CmdDoppi"));
    const RowIndex errorRows = form().List3.RowCount();
    EXPECT_FALSE(page.Click("CmdDoppi")); // a second click that came too late
    EXPECT_EQ(form().List3.RowCount(), errorRows);
    EXPECT_TRUE(page.Click("CmdCatena"));
    EXPECT_EQ(form().nuErrori.Caption, "ErrRegole=2");
}

TEST_F(PageClicks, unknownNamesAndRows_runNothing) {
    ASSERT_TRUE(page.Load(words()));
    for (const char* name : {"List1", "CmdVai", "mFile", ""})
        EXPECT_FALSE(page.Click(name)) << name;
    EXPECT_FALSE(page.ChooseRow("List5", 0));
    EXPECT_FALSE(page.ChooseRow("List1", 6));
    EXPECT_FALSE(page.ChooseRow("List1", -1));
    EXPECT_EQ(form().List1.Selected(), NoRow);
}

TEST_F(PageClicks, aRowOfList3_runsTheNavigation_aRowOfAnotherListIsOnlyHighlighted) {
    ASSERT_TRUE(page.Load(words()));
    page.Click("CmdDoppi");
    page.Click("CmdCatena");
    ASSERT_TRUE(page.ChooseRow("List4", 3));
    EXPECT_EQ(form().List4.Selected(), 3);
    EXPECT_EQ(form().List1.Selected(), NoRow);
    // List3: the duplicates header, CASA, the rules header, MARE, CASTELLO.
    ASSERT_TRUE(page.ChooseRow("List3", 1));
    EXPECT_EQ(form().List1.Selected(), 0);
    EXPECT_EQ(form().List4.Selected(), NoRow);
    ASSERT_TRUE(page.ChooseRow("List3", 1)); // the same duplicate again: its next occurrence
    EXPECT_EQ(form().List1.Selected(), 2);
    ASSERT_TRUE(page.ChooseRow("List3", 4));
    EXPECT_EQ(form().List1.Selected(), 5);
    EXPECT_EQ(form().List4.Selected(), 5);
}

TEST_F(PageClicks, afterEsci_nothingRuns_andTheReportsAreWritten) {
    ASSERT_TRUE(page.Load(words()));
    page.Click("CmdDoppi");
    ASSERT_TRUE(page.Click("CmdEsci"));
    EXPECT_TRUE(page.Ended());
    EXPECT_EQ(readFile(reports.path() / "CatErrori.txt"), "---- ERRORI DOPPI ----\r\nCASA\r\n");
    EXPECT_FALSE(page.Click("CmdCatena"));
    EXPECT_FALSE(page.Click("mCatenaSemplice"));
    EXPECT_FALSE(page.ChooseRow("List3", 1));
    EXPECT_TRUE(form().mCatenaDoppia.Checked);
}

TEST_F(PageClicks, anotherLoadInAnyStage_startsAgainFromTheNewFile_inTheChosenMode) {
    ASSERT_TRUE(page.Load(words()));
    page.Click("mCatenaSemplice");
    page.Click("CmdDoppi");
    page.Click("CmdCatena");
    ASSERT_TRUE(page.Load(dir.write("altre.txt", "MARE\nMORE\n")));
    EXPECT_EQ(form().nuoutput.Caption, "RigheQui=2");
    EXPECT_TRUE(form().CmdDoppi.Visible);
    EXPECT_FALSE(form().List4.Visible);
    EXPECT_TRUE(form().mCatenaSemplice.Checked);
    EXPECT_EQ(page.LoadedFileName(), "altre.txt");
}

TEST_F(PageClicks, reload_readsTheFileAgain_andComesBackAtTheSameStage) {
    const std::string file = words();
    ASSERT_TRUE(page.Load(file));
    page.Click("CmdDoppi");
    ASSERT_TRUE(page.Reload(dir.write("parole.txt", "CASA\nCASSA\nCASA\nMASSA\n")));
    EXPECT_EQ(form().nuoutput.Caption, "RigheQui=4");
    EXPECT_TRUE(form().CmdCatena.Visible);
    EXPECT_FALSE(form().List4.Visible);
    page.Click("CmdCatena");
    ASSERT_TRUE(page.Reload(dir.write("parole.txt", "CASA\nMARE\n")));
    EXPECT_TRUE(form().List4.Visible);
    EXPECT_EQ(form().nuErrori.Caption, "ErrRegole=1");
    // A file gone meanwhile leaves the page as it was, and says why.
    const RowIndex steps = form().List4.RowCount();
    ASSERT_TRUE(page.Reload(dir.str() + "/non-esiste.txt"));
    EXPECT_EQ(form().List4.RowCount(), steps);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(PageClicks, saveReports_writesBoth_andTheProgramGoesOn) {
    ASSERT_TRUE(page.Load(words()));
    page.Click("CmdDoppi");
    ASSERT_TRUE(page.SaveReports());
    EXPECT_EQ(readFile(reports.path() / "CatErrori.txt"), "---- ERRORI DOPPI ----\r\nCASA\r\n");
    EXPECT_EQ(readFile(reports.path() / "CatRegole.txt"), "");
    EXPECT_FALSE(page.Ended());
    EXPECT_TRUE(page.Click("CmdCatena"));
}

// The notices are those of the file the last load read to its end.
TEST_F(PageClicks, theNotices_followTheLastLoad) {
    EXPECT_TRUE(page.LoadNotices().empty());
    ASSERT_TRUE(page.Load(dir.write("vuoto.txt", "")));
    EXPECT_EQ(page.LoadNotices(), std::vector<std::string>{"Il file non contiene nessuna parola."});
    ASSERT_TRUE(page.Load(dir.write("buone.txt", "MARE\nMORE\n")));
    EXPECT_TRUE(page.LoadNotices().empty());
    EXPECT_EQ(page.LoadedFileName(), "buone.txt");
}

TEST_F(PageClicks, aFileThatCannotBeOpened_isToldInItalian) {
    ASSERT_TRUE(page.Load(dir.str() + "/non-esiste.txt"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Impossibile aprire il file"), std::string::npos) << messages[0];
    EXPECT_TRUE(form().CmdVai.Visible);
}

// The word check as the page offers it, on the dictionary the page carries (Debian's, where the
// page's worker puts its copies): the unknown words, their counter and the line under the error
// list, with the bridges of a rule error or the suggestions for an unknown word.
TEST_F(PageClicks, wordCheck_listsUnknownWords_andTheBridgeLineFollowsTheSelectedRow) {
    ASSERT_TRUE(page.Click("mDizionario"));
    ASSERT_TRUE(form().mDizionario.Checked) << (messages.empty() ? "" : messages.front());
    ASSERT_TRUE(page.Load(dir.write("parole.txt", "CASA\nCOSE\nCAXA\n")));
    page.Click("mCatenaSemplice");
    page.Click("CmdDoppi");
    page.Click("CmdCatena");
    EXPECT_EQ(form().nuSconosciute.Caption, "Sconosciute=1");
    EXPECT_TRUE(form().nuSconosciute.Visible);
    EXPECT_EQ(page.BridgeLine(), std::nullopt);
    // List3: the duplicates header, the rules header, COSE, CAXA, the unknown words' header, CAXA.
    ASSERT_EQ(form().List3.RowCount(), 6);
    ASSERT_TRUE(page.ChooseRow("List3", 2));
    EXPECT_EQ(page.BridgeLine(), "Ponti: COSA #/#, CASE #/#");
    ASSERT_TRUE(page.ChooseRow("List3", 3)); // no one-word bridge: one of several words
    EXPECT_EQ(page.BridgeLine(), "Ponte di 2 parole: COSE \u2192 COSA \u2192 CASA \u2192 CAXA");
    ASSERT_TRUE(page.ChooseRow("List3", 4)); // the unknown words' header
    EXPECT_EQ(page.BridgeLine(), std::nullopt);
    ASSERT_TRUE(page.ChooseRow("List3", 5));
    EXPECT_EQ(page.BridgeLine(), "CAXA (non è nel dizionario): forse CASA, CARA, CAVA, CADA, CALA");
    ASSERT_TRUE(page.Click("mDizionario")); // off: no bridges
    EXPECT_FALSE(form().mDizionario.Checked);
    EXPECT_TRUE(messages.empty());
}

// The player's words chosen in the page count at once: an accepted word leaves the unknown words,
// a refused one ("*CASA") joins them.
TEST_F(PageClicks, playersWords_countAtOnce_forAChainAlreadyChecked) {
    ASSERT_TRUE(page.Click("mDizionario"));
    ASSERT_TRUE(page.Load(dir.write("parole.txt", "CASA\nCAXA\n")));
    page.Click("CmdDoppi");
    page.Click("CmdCatena");
    EXPECT_EQ(form().nuSconosciute.Caption, "Sconosciute=1");
    ASSERT_TRUE(page.UsePlayerWords(dir.write("mie.txt", "CAXA\n*CASA\n")));
    EXPECT_EQ(form().nuSconosciute.Caption, "Sconosciute=1");
    EXPECT_EQ(form().List3.Row(form().List3.RowCount() - 1), "CASA");
    EXPECT_FALSE(page.UsePlayerWords(dir.str())); // a folder: told, and the words stay
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(form().List3.Row(form().List3.RowCount() - 1), "CASA");
}

TEST_F(PageClicks, eachRowsFileLine_comesFromTheLoad) {
    ASSERT_TRUE(page.Load(dir.write("accenti.txt", "casa\nCASA\n CASO\nCITT\xC3\x80\nCASA\n")));
    ASSERT_TRUE(page.Click("CmdDoppi"));
    ASSERT_TRUE(page.Click("CmdCatena"));
    EXPECT_EQ(page.SourceLine("List1", 1), 4); // CITT
    EXPECT_EQ(page.SourceLine("List3", 1), 5); // the second CASA
    EXPECT_EQ(page.SourceLine("List4", 2), 5);
    EXPECT_EQ(page.SourceLine("List3", 0), 0); // a header
    EXPECT_EQ(page.SourceLine("List2", 0), 0);
}

} // namespace
} // namespace catena::test
