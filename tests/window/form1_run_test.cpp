// The window at work, driven by clicks and keys: the stages from CARICA to ESCI, the chooser,
// the error list that leads to its words, the menus, F1, closing, and reports that cannot be
// written.
#include "program_access.h"
#include "stages.h"
#include "window_fixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTest>
#include <cmath>

using namespace catena;
using namespace catena::test;

namespace {

using Names = QSet<QString>;

// A stage's controls as the window's names.
Names qtNames(const ControlNames& names) {
    Names converted;
    for (const std::string& name : names)
        converted.insert(QString::fromStdString(name));
    return converted;
}

// List3 as it stands after both checks. Row 0 heads the doubles in rows 1 and 2, row 3 heads the
// rule errors in rows 4 to 6. The tests cut it by these positions, so mid(0, 3) is the list after
// the doubles alone; a change of order here shifts the row numbers used further down.
const QStringList ErrorRows = {
    "---- ERRORI DOPPI ----", "CASA", "CASA", "---- ERRORI REGOLE ----", "SOLITARIO", "TRE", "X"};

// The label must exist: findChild gives null for an unknown name, and text() is called on it
// without a test.
QString caption(const Form1& window, const QString& name) {
    return window.findChild<QLabel*>(name)->text();
}

// A file that cannot be opened reads as empty, so a missing report shows up as a failed comparison
// with the expected rows.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each row, the last one included, ends in CR LF and takes one byte per character: {"TRE", "X"}
// gives "TRE\r\nX\r\n", and no rows give no bytes.
QByteArray crlfLines(const QStringList& rows) {
    QByteArray bytes;
    for (const QString& row : rows)
        bytes += row.toLatin1() + "\r\n";
    return bytes;
}

// One report is enough for true, so its negation asks that neither was written.
bool reportsExist(const QString& folder) {
    return QFile::exists(folder + "/CatErrori.txt") || QFile::exists(folder + "/CatRegole.txt");
}

// The order counts: reach() compares the values with >= to know which steps to run.
enum class Stage { Start, Loaded, Doubles, Chain };

// Goes through every step up to the stage, as each check works on what the step before left.
// Stage::Doubles loads and checks the doubles; Stage::Start does nothing. It expects a window on
// which no step has run yet.
void reach(WindowUnderTest& test, Stage stage) {
    if (stage >= Stage::Loaded)
        test.loadChain();
    if (stage >= Stage::Doubles)
        test.checkDoubles();
    if (stage >= Stage::Chain)
        test.checkChain();
}

// The stage travels as an int, a type QTest knows without registration; the tests turn it back
// with Stage(stage).
void addStageRows() {
    QTest::addColumn<int>("stage");
    QTest::addRow("start") << int(Stage::Start);
    QTest::addRow("loaded") << int(Stage::Loaded);
    QTest::addRow("doubles") << int(Stage::Doubles);
    QTest::addRow("chain") << int(Stage::Chain);
}

} // namespace

class Form1RunTest final : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. In test mode the standard writable locations are test
    // folders, so the settings of the user who runs the tests are neither read nor changed.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void start_showsOnlyTheFirstControls();
    // QTest pairs the slots by name: the one ending in _data fills the table, then the slot
    // without the suffix runs once for each row. Renaming one of the two breaks the pair.
    void wholeRun_followsTheStagesAndWritesBothReports_data();
    void wholeRun_followsTheStagesAndWritesBothReports();
    void cancelledChooser_changesNothing_data();
    void cancelledChooser_changesNothing();
    void loadAgain_startsOverInEveryList();
    void duplicateClickedAgain_walksItsRowsInList1();
    void duplicateByKeyboard_walksItsRowsInList1();
    void ruleErrorClick_selectsTheFailingStep_data();
    void ruleErrorClick_selectsTheFailingStep();
    void headerClick_clearsTheOtherSelections();
    void clicksOnOtherLists_onlyHighlight();
    void f1_opensTheInstructionsInEveryStage_data();
    void f1_opensTheInstructionsInEveryStage();
    void helpItems_openTheirPages();
    void modeMenu_keepsExactlyOneMark_data();
    void modeMenu_keepsExactlyOneMark();
    void simpleMode_decidesTheChainCheck();
    void closingTheWindow_endsWithoutReports_data();
    void closingTheWindow_endsWithoutReports();
    void unwritableReportFolder_tellsAndStaysOpen_data();
    void unwritableReportFolder_tellsAndStaysOpen();
    void repaintInACommand_putsTheBannerOnScreen();
    void counters_showLongCountsWhole_data();
    void counters_showLongCountsWhole();
    void hugeRow_laysOutOnlyWhatTheWidthShows();
};

// Also fixes the mode a new window starts in: the double chain is marked and the simple one is
// not.
void Form1RunTest::start_showsOnlyTheFirstControls() {
    WindowUnderTest test;
    Form1& window = test.window();
    QCOMPARE(shownControls(window), qtNames(StartStage));
    QCOMPARE(listNamed(window, "List1")->model()->rowCount(), 0);
    QVERIFY(window.findChild<QAction*>("mCatenaDoppia")->isChecked());
    QVERIFY(!window.findChild<QAction*>("mCatenaSemplice")->isChecked());
}

// The two ways out, the button and the menu item, must give the same files.
void Form1RunTest::wholeRun_followsTheStagesAndWritesBothReports_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addRow("ESCI") << false;
    QTest::addRow("Esci") << true;
}

// One window goes through the whole run, and every stage is checked before the next begins, since
// later steps change the controls and lists that the earlier checks look at.
void Form1RunTest::wholeRun_followsTheStagesAndWritesBothReports() {
    QFETCH(bool, byMenu);
    WindowUnderTest test;
    Form1& window = test.window();
    // The testers are attached before the first load so that they watch the models through every
    // change of rows; what they find counts as a failure of this test. Declared after the window,
    // they are destroyed before it and its models.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (const char* name : {"List1", "List2", "List3", "List4"})
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            listNamed(window, name)->model(),
            QAbstractItemModelTester::FailureReportingMode::QtTest));

    test.loadChain();
    QCOMPARE(shownControls(window), qtNames(LoadedStage));
    QCOMPARE(caption(window, "nuinput"), QStringLiteral("RigheT=%1").arg(ChainLines));
    QCOMPARE(caption(window, "nuoutput"), QStringLiteral("RigheQui=%1").arg(ChainWords));
    const QStringList words = rowsOf(listNamed(window, "List1"));
    QCOMPARE(words.size(), ChainWords);
    QCOMPARE(words.mid(0, 4), QStringList({"MARE", "MARI", "CARI", "CASA"}));
    // The word with "=" restarts the chain. List4 puts a separator of its own at row 12, so from
    // here on a word's step is one row further down than the word: SOLITARIO is word 14 and step
    // 15.
    QCOMPARE(words[12], QStringLiteral("=SOLE"));
    // The expected order of List2 is that of QString's operator<, which compares character codes
    // and not the rules of a language.
    QStringList sorted = words;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(rowsOf(listNamed(window, "List2")), sorted);
    QCOMPARE(listNamed(window, "List3")->model()->rowCount(), 0);

    test.checkDoubles();
    QCOMPARE(shownControls(window), qtNames(DoublesStage));
    // The count leaves the header out. CASA stands three times in List1, and its two repetitions
    // are the two errors.
    QCOMPARE(caption(window, "nuDoppi"), QStringLiteral("ErrDoppi=2"));
    QCOMPARE(rowsOf(listNamed(window, "List3")), ErrorRows.mid(0, 3));
    QCOMPARE(highlightedRow(listNamed(window, "List3")), 0);

    test.checkChain();
    QCOMPARE(shownControls(window), qtNames(ChainStage));
    QCOMPARE(caption(window, "nuLett"), QStringLiteral("RigheQui=%1").arg(ChainWords));
    // Counts only the rule errors, rows 4 to 6, and not the doubles above them.
    QCOMPARE(caption(window, "nuErrori"), QStringLiteral("ErrRegole=3"));
    QCOMPARE(caption(window, "Label4"), QStringLiteral("VERIFICA  REGOLE."));
    QCOMPARE(caption(window, "Label3"), QStringLiteral("ERRORI"));
    QCOMPARE(rowsOf(listNamed(window, "List3")), ErrorRows);
    // The highlight has moved from the first header to the header of the new group.
    QCOMPARE(highlightedRow(listNamed(window, "List3")), 3);
    // The steps are kept in a variable because they serve twice: here against samples, and after
    // the exit as the expected content of CatRegole.txt.
    const QStringList steps = rowsOf(listNamed(window, "List4"));
    QCOMPARE(steps.size(), ChainWords + 1); // and the separator before the restart
    QCOMPARE(steps[1], QStringLiteral("MARI           # "));
    QCOMPARE(steps[12], QStringLiteral("======================="));
    // The mark begins at column 13: nine letters and four spaces, then "!!!". The test of the rule
    // errors reads the mark at that column.
    QCOMPARE(steps[15], QStringLiteral("SOLITARIO    !!! "));
    // Neither check writes a file; the reports appear only with the exit below.
    QVERIFY(!reportsExist(test.reportFolder()));

    if (byMenu)
        clickMenuItem(window, "mFile", "mEsci");
    else
        clickButton(window, "CmdEsci");
    // The end must be known on both sides, to the platform that serves the window and to the
    // program itself.
    QVERIFY(window.platform().ending());
    QVERIFY(window.program().Ended());
    QVERIFY(window.platform().messages().isEmpty());
    // The reports are the two lists row by row, headers and separator included: List3 goes to
    // CatErrori.txt and List4 to CatRegole.txt.
    QCOMPARE(readFile(test.reportFolder() + "/CatErrori.txt"), crlfLines(ErrorRows));
    QCOMPARE(readFile(test.reportFolder() + "/CatRegole.txt"), crlfLines(steps));
}

void Form1RunTest::cancelledChooser_changesNothing_data() {
    QTest::addColumn<bool>("afterLoad");
    QTest::addRow("at start") << false;
    QTest::addRow("after a load") << true;
}

// Compares the window before and after a chooser that gives no file. The start row asks through
// the button and the other through the menu, so both ways to the chooser are covered.
void Form1RunTest::cancelledChooser_changesNothing() {
    QFETCH(bool, afterLoad);
    WindowUnderTest test;
    Form1& window = test.window();
    if (afterLoad)
        test.loadChain();
    // Taken before the chooser is asked, as the measure for "nothing changed".
    const Names shown = shownControls(window);
    const QStringList words = rowsOf(listNamed(window, "List1"));
    const QString lines = caption(window, "nuinput");

    // The answer is laid ready before the click, because the click itself asks for it;
    // std::nullopt is the user cancelling.
    test.chooser().answerOpen(std::nullopt);
    if (afterLoad)
        clickMenuItem(window, "mFile", "mCarica");
    else
        clickButton(window, "CmdVai");

    // The first comparison names the stage expected, the second holds it against the snapshot.
    // Without the first, a window that was already wrong before the click would pass.
    QCOMPARE(shownControls(window), qtNames(afterLoad ? LoadedStage : StartStage));
    QCOMPARE(shownControls(window), shown);
    QCOMPARE(rowsOf(listNamed(window, "List1")), words);
    QCOMPARE(caption(window, "nuinput"), lines);
    QVERIFY(window.platform().messages().isEmpty());

    // The chooser was asked for the one text file, over the window, in the current folder.
    const auto& request = test.chooser().lastOpenRequest();
    QVERIFY(request);
    QCOMPARE(request->owner, &window);
    QCOMPARE(request->title, QStringLiteral("Scegli il file da aprire"));
    QCOMPARE(request->nameFilters, QStringList({"Files txt (*.txt)", "Tutti i file (*)"}));
    QCOMPARE(request->initialFolder, test.files().path());
    QVERIFY(request->mustExist);
    QVERIFY(request->initialName.isEmpty());
}

// Starts from the last stage, where all four lists hold rows, so that a list left uncleared would
// show.
void Form1RunTest::loadAgain_startsOverInEveryList() {
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage::Chain);

    test.chooser().answerOpen(test.writeFile("due.txt", "UNO\r\nUNO\r\n"));
    clickMenuItem(window, "mFile", "mCarica");
    QCOMPARE(shownControls(window), qtNames(LoadedStage));
    // The two equal words stay two rows, and the line end after the second one adds no empty third
    // row.
    QCOMPARE(rowsOf(listNamed(window, "List1")), QStringList({"UNO", "UNO"}));
    QCOMPARE(rowsOf(listNamed(window, "List2")), QStringList({"UNO", "UNO"}));
    // UNO is doubled, yet List3 is empty: a load only clears the errors, and doubles are listed
    // when their check runs.
    QCOMPARE(listNamed(window, "List3")->model()->rowCount(), 0);
    QCOMPARE(listNamed(window, "List4")->model()->rowCount(), 0);
    QCOMPARE(caption(window, "nuinput"), QStringLiteral("RigheT=2"));
    // highlightedRow gives -1 when no row is highlighted.
    QCOMPARE(highlightedRow(listNamed(window, "List1")), -1);
}

// Each click on a doubled word moves List1 to the next row that holds it, and after the last one
// back to the first.
void Form1RunTest::duplicateClickedAgain_walksItsRowsInList1() {
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage::Doubles);
    QAbstractItemView* errors = listNamed(window, "List3");
    QAbstractItemView* words = listNamed(window, "List1");

    QList<int> walk;
    // CASA has three rows, so the fourth click is the one that shows the return to the start: 3,
    // 10, 25, 3.
    for (int click = 0; click < 4; ++click) {
        clickRow(errors, 1);
        QCOMPARE(highlightedRow(errors), 1);
        walk << highlightedRow(words);
        // Row 25 may lie below the visible part, so highlighting alone is not enough; the list
        // must scroll to it as well.
        QVERIFY(rowInView(words, walk.last()));
        QCOMPARE(rowsOf(words).value(walk.last()), QStringLiteral("CASA"));
    }
    QCOMPARE(walk, QList<int>({3, 10, 25, 3}));

    // The other row of the same word goes on with the same walk.
    clickRow(errors, 2);
    // The walk belongs to the word and not to the error row. It stood at 3 after the fourth click,
    // so the next row is 10; a walk kept for each error row would begin again at 3.
    QCOMPARE(highlightedRow(words), 10);
}

// Moving the highlight with the arrow keys must act like a click. The check of the doubles left
// the highlight on header row 0, so Down, Down, Up visits rows 1, 2, 1, and the three moves go on
// with one walk: 3, 10, 25.
void Form1RunTest::duplicateByKeyboard_walksItsRowsInList1() {
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage::Doubles);
    QAbstractItemView* errors = listNamed(window, "List3");
    QAbstractItemView* words = listNamed(window, "List1");
    errors->setFocus();

    QList<int> walk;
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(errors, key);
        walk << highlightedRow(words);
    }
    QCOMPARE(walk, QList<int>({3, 10, 25}));
    QTest::keyClick(errors, Qt::Key_Up); // back to the header
    QCOMPARE(highlightedRow(errors), 0);
    // A header stands for no word, so reaching it takes the highlight out of List1.
    QCOMPARE(highlightedRow(words), -1);
}

// The row of the same error in List3, List1 and List4. All three come after the restart, so each
// step row is the word row plus one for the separator, as in 79 and 80.
void Form1RunTest::ruleErrorClick_selectsTheFailingStep_data() {
    QTest::addColumn<int>("errorRow");
    QTest::addColumn<int>("wordRow");
    QTest::addColumn<int>("stepRow");
    QTest::addColumn<QString>("word");
    QTest::addRow("after the restart") << 4 << 14 << 15 << "SOLITARIO";
    QTest::addRow("next one") << 5 << 16 << 17 << "TRE";
    QTest::addRow("out of view at the end") << 6 << 79 << 80 << "X";
}

void Form1RunTest::ruleErrorClick_selectsTheFailingStep() {
    QFETCH(int, errorRow);
    QFETCH(int, wordRow);
    QFETCH(int, stepRow);
    QFETCH(QString, word);
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage::Chain);
    QAbstractItemView* words = listNamed(window, "List1");
    QAbstractItemView* steps = listNamed(window, "List4");

    // A rule error points at one fixed step, unlike a double, which walks. The second click falls
    // on a row that is already highlighted, so it must act although the selection does not change.
    for (int click = 0; click < 2; ++click) { // the same step each time
        clickRow(listNamed(window, "List3"), errorRow);
        QCOMPARE(highlightedRow(words), wordRow);
        QCOMPARE(highlightedRow(steps), stepRow);
        QCOMPARE(rowsOf(words)[wordRow], word);
        QCOMPARE(rowsOf(steps)[stepRow].mid(13, 3), QStringLiteral("!!!"));
        QVERIFY(rowInView(words, wordRow));
        QVERIFY(rowInView(steps, stepRow));
        // Both lists go back to the top so that the second click has to scroll again; otherwise
        // the rows would still be in view from the first.
        words->scrollToTop();
        steps->scrollToTop();
    }
}

void Form1RunTest::headerClick_clearsTheOtherSelections() {
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage::Chain);
    clickRow(listNamed(window, "List3"), 5);
    // Makes sure there is a selection to clear; without it the checks below could pass on lists
    // that had none.
    QVERIFY(highlightedRow(listNamed(window, "List1")) >= 0);

    clickRow(listNamed(window, "List3"), 3);
    QCOMPARE(highlightedRow(listNamed(window, "List3")), 3);
    QCOMPARE(highlightedRow(listNamed(window, "List1")), -1);
    QCOMPARE(highlightedRow(listNamed(window, "List4")), -1);
}

// List3 is the list that leads the others. A click on List1 or List4 moves only that list's own
// highlight and leaves the stage and the error row as they are.
void Form1RunTest::clicksOnOtherLists_onlyHighlight() {
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage::Chain);
    clickRow(listNamed(window, "List3"), 1);
    // The first click on CASA, expected at row 3. It is read now because the click on row 7
    // replaces the highlight.
    const int shownWord = highlightedRow(listNamed(window, "List1"));

    clickRow(listNamed(window, "List1"), 7);
    clickRow(listNamed(window, "List4"), 2);
    QCOMPARE(highlightedRow(listNamed(window, "List1")), 7);
    QCOMPARE(highlightedRow(listNamed(window, "List4")), 2);
    QCOMPARE(highlightedRow(listNamed(window, "List3")), 1);
    QCOMPARE(shownControls(window), qtNames(ChainStage));

    // The walk of the duplicate goes on from where it was.
    clickRow(listNamed(window, "List3"), 1);
    QCOMPARE(shownWord, 3);
    QCOMPARE(highlightedRow(listNamed(window, "List1")), 10);
    // A double has no step to show, so clicking it also clears the row of List4 chosen by hand.
    QCOMPARE(highlightedRow(listNamed(window, "List4")), -1);
}

void Form1RunTest::f1_opensTheInstructionsInEveryStage_data() {
    addStageRows();
}

// Presses F1 with the focus on a list and then on a button, since either could take the key for
// itself before the window sees it.
void Form1RunTest::f1_opensTheInstructionsInEveryStage() {
    QFETCH(int, stage);
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage(stage));
    window.activateWindow();
    // Qt runs a shortcut only in the active window, and activation comes from the window system
    // with some delay, so the keys have to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QString page = QStringLiteral("file:///aiuto/contiene/CATENAH.HTM");
    QAbstractItemView* list = listNamed(window, "List1");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F1);
    QCOMPARE(window.platform().openedAddresses(), QStringList({page}));

    auto* exit = window.findChild<QPushButton*>("CmdEsci");
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key_F1);
    // The list of addresses grows by one for each press: two entries, so no press was lost or
    // counted twice.
    QCOMPARE(window.platform().openedAddresses(), QStringList({page, page}));
    // The focus was on the exit button, and F1 must not press it.
    QVERIFY(!window.platform().ending());
}

// The addresses are kept in the order of the clicks. The item mAiutoF1 opens the page that the F1
// key opens.
void Form1RunTest::helpItems_openTheirPages() {
    WindowUnderTest test;
    Form1& window = test.window();
    clickMenuItem(window, "Aiuto", "mDesGioco");
    clickMenuItem(window, "Aiuto", "mAiutoF1");
    QCOMPARE(
        window.platform().openedAddresses(),
        QStringList({"file:///aiuto/contiene/CATENA.htm", "file:///aiuto/contiene/CATENAH.HTM"}));
    QCOMPARE(shownControls(window), qtNames(StartStage));
}

// The second and last rows click the item that is already marked. An ordinary checkable action
// would lose its mark there and leave the menu with none.
void Form1RunTest::modeMenu_keepsExactlyOneMark_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("simple");
    QTest::addRow("simple") << QStringList{"mCatenaSemplice"} << true;
    QTest::addRow("simple twice") << QStringList{"mCatenaSemplice", "mCatenaSemplice"} << true;
    QTest::addRow("simple, then double")
        << QStringList{"mCatenaSemplice", "mCatenaDoppia"} << false;
    QTest::addRow("double when already double") << QStringList{"mCatenaDoppia"} << false;
}

// Checks both marks and the program's state, as the marks alone would not show whether the mode
// really changed.
void Form1RunTest::modeMenu_keepsExactlyOneMark() {
    QFETCH(QStringList, clicks);
    QFETCH(bool, simple);
    WindowUnderTest test;
    Form1& window = test.window();
    for (const QString& item : clicks)
        clickMenuItem(window, "Strumenti", item);
    QCOMPARE(window.findChild<QAction*>("mCatenaSemplice")->isChecked(), simple);
    QCOMPARE(window.findChild<QAction*>("mCatenaDoppia")->isChecked(), !simple);
    QCOMPARE(window.program().State().DoubleChain(), !simple);
}

// The mode changes after the load and the check of the doubles, and still decides the result: it
// is the mode at the time of the chain check that counts.
void Form1RunTest::simpleMode_decidesTheChainCheck() {
    WindowUnderTest test;
    Form1& window = test.window();
    test.loadChain();
    test.checkDoubles();
    clickMenuItem(window, "Strumenti", "mCatenaSemplice");
    test.checkChain();
    // CARI to CASA and PALA to CASA change two letters: only the double chain allows that.
    QCOMPARE(rowsOf(listNamed(window, "List3")),
             ErrorRows.mid(0, 4) + QStringList({"CASA", "CASA"}) + ErrorRows.mid(4));
    QCOMPARE(caption(window, "nuErrori"), QStringLiteral("ErrRegole=5"));
}

void Form1RunTest::closingTheWindow_endsWithoutReports_data() {
    addStageRows();
}

// Closing is not the same as ESCI: it ends the run at any stage without writing the reports, even
// after the chain check, when ESCI would write both.
void Form1RunTest::closingTheWindow_endsWithoutReports() {
    QFETCH(int, stage);
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage(stage));
    QVERIFY(window.close());
    QVERIFY(window.platform().ending());
    // Once the window is closed DoEvents answers false, which a caller handling events in between
    // can take as the sign to stop.
    QVERIFY(!window.platform().DoEvents());
    QVERIFY(!reportsExist(test.reportFolder()));
    QVERIFY(window.platform().messages().isEmpty());
}

// Two reasons why the folder cannot be used, each with its own words in the message: its parent
// was never made, or its parent is an ordinary file.
void Form1RunTest::unwritableReportFolder_tellsAndStaysOpen_data() {
    QTest::addColumn<QString>("inside"); // the folder, relative to the test's folder
    QTest::addColumn<QString>("reason");
    QTest::addRow("missing folder") << "manca/resoconti"
                                    << "non esiste";
    QTest::addRow("under a file") << "file.txt/resoconti"
                                  << "non è una cartella";
}

void Form1RunTest::unwritableReportFolder_tellsAndStaysOpen() {
    QFETCH(QString, inside);
    QFETCH(QString, reason);
    // Declared before the window, so the folder outlives it; QTemporaryDir removes it with all its
    // content at the end.
    QTemporaryDir base;
    // Makes an empty file. The temporary QFile closes it at the end of the statement.
    QFile(base.filePath("file.txt")).open(QIODevice::WriteOnly);
    const QString folder = base.filePath(inside);
    WindowUnderTest test(folder);
    Form1& window = test.window();
    reach(test, Stage::Chain);

    clickButton(window, "CmdEsci");
    const QStringList messages = window.platform().messages();
    // One message names both reports.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("CatErrori.txt") && messages[0].contains("CatRegole.txt") &&
                 messages[0].contains(folder) && messages[0].contains(reason),
             qPrintable(messages[0]));
    // A failed exit leaves the run as it was: not ending, the window on screen, and the stage and
    // errors kept, so that the user can try again.
    QVERIFY(!window.platform().ending());
    QVERIFY(window.isVisible());
    QCOMPARE(shownControls(window), qtNames(ChainStage));
    QCOMPARE(rowsOf(listNamed(window, "List3")), ErrorRows);

    // The window goes on: once the folder is there, ESCI writes and ends.
    QFile::remove(base.filePath("file.txt"));
    // In the second row the folder can be made only because the file that held its parent's name
    // has just been removed.
    QVERIFY(QDir().mkpath(folder));
    clickButton(window, "CmdEsci");
    QVERIFY(window.platform().ending());
    // The second attempt writes the same rows, which shows that the failed one lost none of them.
    QCOMPARE(readFile(folder + "/CatErrori.txt"), crlfLines(ErrorRows));
}

void Form1RunTest::repaintInACommand_putsTheBannerOnScreen() {
    // A command that shows the banner and repaints is busy afterwards: what the screen shows is
    // what that one repaint put there, with no event handled in between.
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage::Doubles);
    // Lets the painting still due from the earlier steps finish. From here on nothing runs the
    // event loop, so only the Repaint below can bring the banner to the screen.
    QTest::qWait(50);
    // The state is set directly, as a command would do while it runs; the widgets follow when
    // Repaint is called.
    FormState& state = ProgramAccess::State(window.program());
    state.List2.Visible = false;
    state.List3.Visible = false;
    state.Label9.Visible = true;
    window.platform().Repaint();

    // Reads the pixels on the screen, while the label's grab() below draws the label anew.
    // Comparing two grabs of the widget would not show whether the repaint had reached the screen.
    const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
    auto* banner = window.findChild<QLabel*>("Label9");
    const QImage expected = banner->grab().toImage();
    const QPoint at = banner->mapTo(&window, QPoint(0, 0));
    // Images of different formats do not compare equal, hence the conversion. The crop takes
    // widget coordinates as image pixels, which holds at a device pixel ratio of 1.
    QCOMPARE(screen.copy(QRect(at, banner->size())).convertToFormat(expected.format()), expected);
}

void Form1RunTest::counters_showLongCountsWhole_data() {
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("digits");
    QTest::addRow("start, 10 digits") << int(Stage::Start) << 10;
    QTest::addRow("loaded, 10 digits") << int(Stage::Loaded) << 10;
    QTest::addRow("doubles, 10 digits") << int(Stage::Doubles) << 10;
    QTest::addRow("chain, 10 digits") << int(Stage::Chain) << 10;
    QTest::addRow("chain, 20 digits") << int(Stage::Chain) << 20; // more than a font fits
}

// Puts very long counts into the state and checks that each label shows its text whole, in its
// place, and over no other control.
void Form1RunTest::counters_showLongCountsWhole() {
    QFETCH(int, stage);
    QFETCH(int, digits);
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage(stage));
    FormState& state = ProgramAccess::State(window.program());
    const QString count(digits, u'8');
    // Pointers into the window's own state, each with the fixed start of its caption. With 10
    // digits the first caption becomes "RigheT=8888888888".
    const std::pair<Control*, const char*> counters[] = {
        {&state.nuinput, "RigheT="},     {&state.nuoutput, "RigheQui="},
        {&state.nuLett, "RigheQui="},    {&state.nuDoppi, "ErrDoppi="},
        {&state.nuErrori, "ErrRegole="},
    };
    QList<QRect> before;
    for (const auto& [control, start] : counters)
        control->Caption = start + count.toStdString();
    // Same order as the counters above, and from left to right: below, the room of a label ends
    // where the next one begins.
    const QStringList names = {"nuinput", "nuoutput", "nuLett", "nuDoppi", "nuErrori"};
    // Taken after the captions changed in the state but before Repaint passes them to the labels,
    // so these are still the places of the short texts.
    for (const QString& name : names)
        before << window.findChild<QLabel*>(name)->geometry();
    window.platform().Repaint(); // the window shows the state

    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto* label = window.findChild<QLabel*>(names[i]);
        QVERIFY(label->text().endsWith(count));
        const QRect place = label->geometry();
        // A label may change its width for a longer text, but neither its corner nor its height.
        QCOMPARE(place.topLeft(), before[i].topLeft());
        QCOMPARE(place.height(), before[i].height());
        // Measured with the font the label has now, possibly already reduced, against the room
        // inside its frame.
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(needed <= label->contentsRect().width(),
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                                .arg(names[i])
                                .arg(needed)
                                .arg(place.width())));
    }
    // The counters shown read at one size, smaller than drawn only where one of them cannot fit
    // before the next counter at the drawn size.
    QSet<qreal> sizes;
    bool oneDoesNotFit = false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto* label = window.findChild<QLabel*>(names[i]);
        // Hidden counters take no part in the choice of the size.
        if (!label->isVisible())
            continue;
        sizes << label->font().pointSizeF();
        QFont drawn = label->font();
        drawn.setPointSizeF(8.25);
        // The room goes up to the next counter's old left edge, even if that counter is hidden,
        // and for the last one to the edge of the window's content.
        const int end =
            i + 1 < names.size() ? before[i + 1].left() : window.centralWidget()->width();
        // Two pixels are added to the text: one of 100 pixels needs 102, so it fits in 102 and not
        // in 101.
        oneDoesNotFit = oneDoesNotFit || QFontMetrics(drawn).horizontalAdvance(label->text()) + 2 >
                                             end - label->geometry().left();
    }
    QCOMPARE(sizes.size(), qsizetype(1));
    // Holds both ways: the size goes down if one counter does not fit, and stays at 8.25 if they
    // all do.
    QCOMPARE(*sizes.begin() < 8.25, oneDoesNotFit);
    // No two controls shown overlap, but for the pixel row the counters share with the titles.
    QList<const QWidget*> shown;
    for (const QString& name : controlNames())
        if (const auto* control = window.findChild<QWidget*>(name); control->isVisible())
            shown << control;
    for (qsizetype a = 0; a < shown.size(); ++a)
        for (qsizetype b = a + 1; b < shown.size(); ++b) {
            // Controls apart from each other give an empty rectangle of height 0. Geometries count
            // from the parent, so comparing them needs controls that share one.
            const QRect both = shown[a]->geometry() & shown[b]->geometry();
            QVERIFY2(both.height() <= 1,
                     qPrintable(shown[a]->objectName() + " over " + shown[b]->objectName()));
        }
}

namespace {

// Keeps the longest text a view hands its style to draw in one row: the characters laid out.
class RowTextMeter final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // The cast gives null for options of another kind, and those are only passed on; every
        // element is still drawn by the base style.
        if (const auto* row = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            row && element == CE_ItemViewItem)
            longest = std::max(longest, row->text.size());
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const. It keeps the maximum over all rows drawn since the
    // meter was made.
    mutable qsizetype longest = 0;
};

// The row must be in view, as only the visible part of the viewport has something to grab.
QImage rowImage(QAbstractItemView* view, int row) {
    return view->viewport()->grab(view->visualRect(view->model()->index(row, 0))).toImage();
}

} // namespace

void Form1RunTest::hugeRow_laysOutOnlyWhatTheWidthShows() {
    constexpr qsizetype Huge = 20'000'000;
    WindowUnderTest test;
    Form1& window = test.window();
    // Row 2 is the huge word and row 3 a hundred of the same letter. Both are wider than the list,
    // so they can be compared as images further down.
    const QByteArray file =
        "CASA\r\nCASE\r\n" + QByteArray(Huge, 'A') + "\r\n" + QByteArray(100, 'A') + "\r\nMARE\r\n";
    // Each list drawn whole: no row laid out further than the list's width shows.
    auto drawsWithinItsWidth = [&window](const char* name) {
        QAbstractItemView* list = listNamed(window, name);
        RowTextMeter meter;
        // A widget does not own the style it is given, so the meter is taken off again before it
        // goes out of scope.
        list->setStyle(&meter);
        (void)list->viewport()->grab();
        list->setStyle(nullptr);
        const qreal pitch = QFontMetricsF(list->font()).horizontalAdvance(u'M');
        // The columns that fit, rounded up, and one more: 200 pixels at 8 for each letter allow 26
        // characters. This counts on a font whose letters are all as wide as M.
        const auto fits = qsizetype(std::ceil(list->viewport()->width() / pitch)) + 1;
        // The lower limit shows that the meter saw rows at all, since the words have at least four
        // letters. A failure here leaves only the lambda, and the test goes on, marked as failed.
        QVERIFY2(meter.longest >= 4 && meter.longest <= fits,
                 qPrintable(QStringLiteral("%1: %2 characters laid out, %3 fit")
                                .arg(name)
                                .arg(meter.longest)
                                .arg(fits)));
    };
    // The model must still give the row at its full length: only the drawing is cut, not the data.
    auto holdsTheHugeRow = [&window](const char* name) {
        const QStringList rows = rowsOf(listNamed(window, name));
        return std::any_of(rows.begin(), rows.end(),
                           [](const QString& row) { return row.size() == Huge; });
    };
    test.load(test.writeFile("enorme.txt", file));
    test.checkDoubles();
    QVERIFY(holdsTheHugeRow("List2"));
    drawsWithinItsWidth("List2");
    test.checkChain();
    QCOMPARE(shownControls(window), qtNames(ChainStage));
    for (const char* name : {"List1", "List3", "List4"})
        drawsWithinItsWidth(name);
    // The huge word is no double, so it stands in List3 as a rule error, its length being far from
    // that of CASE.
    QVERIFY(holdsTheHugeRow("List1") && holdsTheHugeRow("List3"));

    QAbstractItemView* words = listNamed(window, "List1");
    // Drawn like any row too long for the list: as a row of a hundred letters is.
    QCOMPARE(rowsOf(words).mid(0, 2), QStringList({"CASA", "CASE"}));
    // Only the beginning of each row is visible and both are all A, so the pictures must be equal.
    QCOMPARE(rowImage(words, 2), rowImage(words, 3));
    // And a row drawn from its start looks as a row drawn whole.
    const QImage shortRow = rowImage(words, 0), longRow = rowImage(words, 3);
    // The standard delegate receives the text whole. It is tried on the short row and on the row
    // of a hundred letters, leaving out the huge one, which would be slow to lay out.
    QStyledItemDelegate whole;
    QAbstractItemDelegate* own = words->itemDelegate();
    words->setItemDelegate(&whole);
    QCOMPARE(rowImage(words, 0), shortRow);
    QCOMPARE(rowImage(words, 3), longRow);
    // The view does not own its delegate, so the window's own is put back before the local one is
    // destroyed.
    words->setItemDelegate(own);

    clickButton(window, "CmdEsci");
    QVERIFY(window.platform().ending());
    QVERIFY(QFileInfo(test.reportFolder() + "/CatErrori.txt").size() > Huge); // the word whole
}

QTEST_MAIN(Form1RunTest)
#include "form1_run_test.moc"
