// The window's ways to a word file besides CARICA, driven as a user drives them: a file named at
// start, drops, F5, Ctrl+S, the recent files; the status band and its notices; the tooltips that
// name a row's line of the file.
#include "default_settings.h"
#include "list_box.h"
#include "stages.h"
#include "test_files.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolTip>
#include <QUrl>

using namespace catena;
using namespace catena::test;

namespace {

// The fixture names controls as std::string while shownControls() gives QStrings. A set makes the
// comparison independent of order, and a name that is missing or too many still makes the two sets
// differ.
QSet<QString> qtNames(const ControlNames& names) {
    QSet<QString> converted;
    for (const std::string& name : names)
        converted.insert(QString::fromStdString(name));
    return converted;
}

// The order of the enumerators carries meaning: reach() compares them with >=, so a new stage
// belongs at the place where its command is run.
enum class Stage { Start, Loaded, Doubles, Chain };

// Chain leaves the switch by break and is answered by the return after it, so there is a value on
// each path without a default that would hide a new enumerator from compiler warnings.
const ControlNames& namesOf(Stage stage) {
    switch (stage) {
    case Stage::Start:
        return StartStage;
    case Stage::Loaded:
        return LoadedStage;
    case Stage::Doubles:
        return DoublesStage;
    case Stage::Chain:
        break;
    }
    return ChainStage;
}

// Runs the commands up to the stage asked for, in the order a user must give them. Stage::Doubles,
// for example, passes the first two tests, so it loads and checks the doubles but leaves the chain
// alone; Stage::Start passes none and path is not used.
void reach(WindowUnderTest& test, Stage stage, const QString& path) {
    if (stage >= Stage::Loaded)
        test.load(path);
    if (stage >= Stage::Doubles)
        test.checkDoubles();
    if (stage >= Stage::Chain)
        test.checkChain();
}

// Looks the label up by its object name, so the result is null if the window has no QLabel of that
// name. The callers use it without a check.
QLabel* statusBand(const Form1& window) {
    return window.findChild<QLabel*>(QStringLiteral("statusBand"));
}

// A file that cannot be opened gives an empty array, just as an empty file does. Two missing files
// would therefore compare equal, so a caller that compares reports has to check first that one has
// content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plays a drag from outside by sending the two events straight to the window. The data stays the
// caller's: sendEvent() returns only after the event is handled, so the caller can delete it once
// this returns.
void drop(Form1& window, QMimeData* data) {
    const QPoint centre = window.rect().center();
    // The enter event comes first because a real drop reaches a widget only after it has accepted
    // the drag. Here it must be accepted even for two files, a folder or plain text: those are
    // refused at the drop, where a message can say why.
    QDragEnterEvent enter(centre, Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event(centre, Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// The cast is unchecked, so view must really be a ListBox, as the lists of the window are taken to
// be here.
QString toolTipAt(QAbstractItemView* view, int row) {
    return static_cast<ListBox*>(view)->toolTipOf(row);
}

// Disabled entries of the menu are left out, so a menu that holds nothing to choose gives an empty
// list. The order is that of the menu, which the tests compare too.
QStringList recentItems(const Form1& window) {
    QStringList items;
    for (const QAction* action : window.findChild<QMenu*>(QStringLiteral("mRecenti"))->actions())
        if (action->isEnabled())
            items << action->text();
    return items;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data fills the table
// of rows for the test of the same name. Each test builds its own WindowUnderTest, so no window
// passes from one to the next.
class Form1FilesTest final : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests and moves the standard paths to test locations, so that nothing
    // here reads or writes the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void fileAtStart_loadsAsCaricaDoes_data();
    void fileAtStart_loadsAsCaricaDoes();
    void drop_loadsOneFileAndRefusesTheRest_data();
    void drop_loadsOneFileAndRefusesTheRest();
    void reload_comesBackToTheStageWithTheNewFile_data();
    void reload_comesBackToTheStageWithTheNewFile();
    void reloadAtStart_opensTheChooser();
    void reloadAfterAModeChange_checksInTheNewMode();
    void saveReports_writesWhatEsciWritesAndGoesOn();
    void saveReports_thatFail_sayWhyAndClaimNothing();
    void recentFiles_keepTheLastFiveAndDropAGoneOne();
    void statusBand_tellsWhatTheLoadDropped_data();
    void statusBand_tellsWhatTheLoadDropped();
    void statusBand_tellsOfAChangedFile();
    void statusBand_namesTheModeOfTheCheckShown();
    void statusBand_tellsOfADeletedFile();
    void statusBand_whenTheFileGoes_stillShowsEveryNoticeWhole();
    void reload_keepsEachListsRowAndScrollPosition();
    void reload_whenTheSelectedErrorRowChanges_theOtherListsFollowIt_data();
    void reload_whenTheSelectedErrorRowChanges_theOtherListsFollowIt();
    void statusBand_showsEveryNoticeWhole_andItsClickSelectsTheRow();
    void utf16File_loadsTheRowsOfItsText();
    void statusBand_coversNoControl_data();
    void statusBand_coversNoControl();
    void toolTips_nameTheFileLineUnderMixedLineEnds();
};

void Form1FilesTest::fileAtStart_loadsAsCaricaDoes_data() {
    QTest::addColumn<bool>("readable");
    QTest::addRow("a word file") << true;
    QTest::addRow("a file that is not there") << false;
}

// Loading at start from a named file against the same file chosen with CARICA.
void Form1FilesTest::fileAtStart_loadsAsCaricaDoes() {
    QFETCH(bool, readable);
    WindowUnderTest viaDialog;
    const QString sub = viaDialog.files().filePath("catene");
    // The folder is made in both cases, so in the unreadable one it is the file alone that is
    // missing.
    QDir().mkpath(sub);
    const QString path = sub + (readable ? "/parole.txt" : "/mancante.txt");
    if (readable) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(chainFile());
        file.close();
        viaDialog.load(path);
    }

    WindowUnderTest atStart;
    // The current folder is set to one other than sub just before the file is opened. The check at
    // the end can then only pass if openFile() itself moved it, and not because the load through
    // the dialog did.
    QDir::setCurrent(atStart.files().path());
    atStart.window().openFile(path);
    Form1& window = atStart.window();
    const QStringList messages = window.platform().messages();
    if (!readable) {
        // The dialog never offers a file that is not there; a name given at start can be one.
        QCOMPARE(shownControls(window), qtNames(StartStage));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("mancante.txt"), qPrintable(messages.first()));
        return;
    }
    // The two windows must agree with each other and also with the expected stage; agreement alone
    // would hold if both had loaded nothing.
    QCOMPARE(shownControls(window), shownControls(viaDialog.window()));
    QCOMPARE(shownControls(window), qtNames(LoadedStage));
    QCOMPARE(rowsOf(listNamed(window, "List1")), rowsOf(listNamed(viaDialog.window(), "List1")));
    for (const char* counter : {"nuinput", "nuoutput"})
        QCOMPARE(window.findChild<QLabel*>(counter)->text(),
                 viaDialog.window().findChild<QLabel*>(counter)->text());
    QVERIFY(messages.isEmpty());
    // Opening a file by name also makes its folder the current one.
    QCOMPARE(QDir::currentPath(), sub);
}

void Form1FilesTest::drop_loadsOneFileAndRefusesTheRest_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message"); // "" when the file is loaded
    QTest::addRow("one file") << "one"
                              << "";
    QTest::addRow("two files") << "two"
                               << "Si può trascinare un solo file alla volta";
    QTest::addRow("a folder") << "folder"
                              << "è una cartella, non un file di parole";
    QTest::addRow("text") << "text"
                          << "non è un file";
}

// An empty message stands for a drop that loads; otherwise the message is a part of the text the
// window must show.
void Form1FilesTest::drop_loadsOneFileAndRefusesTheRest() {
    QFETCH(QString, what);
    QFETCH(QString, message);
    WindowUnderTest test;
    Form1& window = test.window();
    // Starting from the last stage makes both outcomes visible: a load has to take the window back
    // to LoadedStage, and a refusal has to leave the controls and the two old words as they were.
    reach(test, Stage::Chain, test.writeFile("prima.txt", "UNO\nUNA\n"));
    const QSet<QString> before = shownControls(window);
    const QString second = test.writeFile("seconda.txt", chainFile());

    auto* data = new QMimeData;
    if (what == "one")
        data->setUrls({QUrl::fromLocalFile(second)});
    else if (what == "two")
        data->setUrls({QUrl::fromLocalFile(second), QUrl::fromLocalFile(second)});
    else if (what == "folder")
        data->setUrls({QUrl::fromLocalFile(test.files().path())});
    else
        data->setText("CASA");
    drop(window, data);
    // The events only borrowed the data, and both have been handled by now.
    delete data;

    if (message.isEmpty()) {
        QCOMPARE(shownControls(window), qtNames(LoadedStage));
        QCOMPARE(rowsOf(listNamed(window, "List1")).size(), ChainWords);
        QVERIFY(window.platform().messages().isEmpty());
    } else {
        // A refusal touches nothing: the same controls, the rows of the first file, and a single
        // message.
        QCOMPARE(shownControls(window), before);
        QCOMPARE(rowsOf(listNamed(window, "List1")), QStringList({"UNO", "UNA"}));
        QCOMPARE(window.platform().messages().size(), 1);
        QVERIFY2(window.platform().messages().first().contains(message),
                 qPrintable(window.platform().messages().first()));
    }
}

void Form1FilesTest::reload_comesBackToTheStageWithTheNewFile_data() {
    // The stage travels through the table as an int and is cast back to Stage in the test.
    QTest::addColumn<int>("stage");
    QTest::addRow("loaded") << int(Stage::Loaded);
    QTest::addRow("doubles") << int(Stage::Doubles);
    QTest::addRow("chain") << int(Stage::Chain);
}

void Form1FilesTest::reload_comesBackToTheStageWithTheNewFile() {
    QFETCH(int, stage);
    WindowUnderTest test;
    Form1& window = test.window();
    const QString path = test.writeFile("parole.txt", "CASA\nCOSA\n");
    reach(test, Stage(stage), path);
    // The file is replaced under the same name after the window has read it, so the rows expected
    // below can come only from a fresh read.
    test.writeFile("parole.txt", "CASA\nCASE\nPALO\nCASA\n");

    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(shownControls(window), qtNames(namesOf(Stage(stage))));
    QCOMPARE(rowsOf(listNamed(window, "List1")), QStringList({"CASA", "CASE", "PALO", "CASA"}));
    // In the new file the second CASA is a double. CASE follows CASA by one changed letter, but
    // PALO does not follow CASE, nor CASA PALO, so both appear under the rules header. Seeing them
    // proves that F5 ran the two checks again and did not just load.
    if (Stage(stage) == Stage::Chain)
        QCOMPARE(rowsOf(listNamed(window, "List3")),
                 QStringList({"---- ERRORI DOPPI ----", "CASA", "---- ERRORI REGOLE ----", "PALO",
                              "CASA"}));
    QVERIFY(window.platform().messages().isEmpty());
}

void Form1FilesTest::reloadAtStart_opensTheChooser() {
    WindowUnderTest test;
    Form1& window = test.window();
    // The answer has to be ready before the key is pressed, because the chooser is asked while the
    // key is being handled.
    test.chooser().answerOpen(test.writeFile("parole.txt", chainFile()));
    QTest::keyClick(&window, Qt::Key_F5);
    // Shows that the file came through the chooser: with nothing loaded, F5 has no path to read
    // again.
    QVERIFY(test.chooser().lastOpenRequest());
    QCOMPARE(shownControls(window), qtNames(LoadedStage));
}

// F5 after switching the mode gives what a load in that mode from the start gives.
void Form1FilesTest::reloadAfterAModeChange_checksInTheNewMode() {
    const QByteArray chain = "CASA\nCOSE\nPOSE\nPOSTE\n";
    WindowUnderTest simple;
    // The mode is switched before anything is loaded, so this window gives the errors of a run
    // that was in simple mode throughout.
    clickMenuItem(simple.window(), "Strumenti", "mCatenaSemplice");
    reach(simple, Stage::Chain, simple.writeFile("parole.txt", chain));
    const QStringList simpleErrors = rowsOf(listNamed(simple.window(), "List3"));

    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage::Chain, test.writeFile("parole.txt", chain));
    const QStringList doubleErrors = rowsOf(listNamed(window, "List3"));
    // Guards the test itself: if the two modes gave the same errors for these words, the
    // comparison after F5 would prove nothing.
    QVERIFY(doubleErrors != simpleErrors);
    clickMenuItem(window, "Strumenti", "mCatenaSemplice");
    QTest::keyClick(&window, Qt::Key_F5);
    // Here the mode changed only after the check, and F5 must still give the same list as the
    // window that began in that mode.
    QCOMPARE(rowsOf(listNamed(window, "List3")), simpleErrors);
    QVERIFY(statusBand(window)->text().contains("catena semplice"));
}

// One window saves with Ctrl+S and the other ends with ESCI on the same words, each into its own
// report folder; the reports must match byte for byte.
void Form1FilesTest::saveReports_writesWhatEsciWritesAndGoesOn() {
    WindowUnderTest saved;
    reach(saved, Stage::Chain, saved.writeFile("parole.txt", chainFile()));
    QTest::keyClick(&saved.window(), Qt::Key_S, Qt::ControlModifier);
    // Saving must leave the program running at the same stage, which is what sets it apart from
    // ESCI.
    QVERIFY(!saved.window().platform().ending());
    QCOMPARE(shownControls(saved.window()), qtNames(ChainStage));
    QVERIFY(saved.window().platform().messages().isEmpty());
    // The success is told in the band's tooltip, with the folder, and not in a message box.
    QVERIFY2(statusBand(saved.window())->toolTip().contains(saved.reportFolder()),
             qPrintable(statusBand(saved.window())->toolTip()));

    WindowUnderTest ended;
    reach(ended, Stage::Chain, ended.writeFile("parole.txt", chainFile()));
    clickButton(ended.window(), "CmdEsci");
    for (const char* name : {"/CatErrori.txt", "/CatRegole.txt"}) {
        const QByteArray report = readFile(saved.reportFolder() + name);
        // Without this check two reports that were never written would both read as empty and
        // compare equal.
        QVERIFY(!report.isEmpty());
        QCOMPARE(report, readFile(ended.reportFolder() + name));
    }
}

void Form1FilesTest::saveReports_thatFail_sayWhyAndClaimNothing() {
    QTemporaryDir gone;
    // The folder is only named, never created, so writing the reports into it has to fail.
    const QString folder = gone.filePath("non-c-e");
    WindowUnderTest test(folder);
    reach(test, Stage::Chain, test.writeFile("parole.txt", chainFile()));
    QTest::keyClick(&test.window(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(test.window().platform().messages().size(), 1);
    QVERIFY(!test.window().platform().ending());
    // The failure gives one message, and the band must not speak of saved reports as well.
    QVERIFY(!statusBand(test.window())->toolTip().contains("salvati"));
}

void Form1FilesTest::recentFiles_keepTheLastFiveAndDropAGoneOne() {
    QTemporaryDir config;
    // The settings file is made by hand before the window starts, with a comment and a key of the
    // user's, to see later that storing the recent files keeps them.
    const QString settings = config.filePath("catena/catena.conf");
    QTemporaryDir reports;
    QDir().mkpath(QFileInfo(settings).path());
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("; le mie impostazioni\n[General]\nReportFolder=" +
                   QFile::encodeName(reports.path()) + "\n");
    }
    // A callback that leaves the settings as read, so that the window works with what the file
    // says.
    const auto noChange = [](Settings&) {};
    WindowUnderTest test({}, noChange, settings);
    Form1& window = test.window();
    QVERIFY(recentItems(window).isEmpty());

    // Prepending puts the newest name first: after the loop the list runs from "catena 6" down to
    // "catena 1". The space, the comma and the accent in the names test that a path survives being
    // written to the settings file and read back.
    QStringList paths;
    for (int i = 1; i <= 6; ++i)
        paths.prepend(test.writeFile(QStringLiteral("catena %1, è.txt").arg(i), "CASA\n"));
    // Going backwards opens "catena 1" first and "catena 6" last, so the order of paths is the
    // order the menu should have.
    for (auto path = paths.crbegin(); path != paths.crend(); ++path)
        window.openFile(*path);
    // Files 6, 5, 4, 3 and 2; the sixth opening pushed "catena 1" off the end.
    const QStringList five = paths.first(5);
    QCOMPARE(recentItems(window), five);

    // The file keeps the user's lines, and a window that reads it finds the same list.
    const QByteArray written = readFile(settings);
    QVERIFY(written.startsWith("; le mie impostazioni\n[General]\nReportFolder="));
    // What the window wrote must also be readable by the settings reader without a complaint.
    QVERIFY(SettingsFile::Read(settings.toStdString(), DefaultSettings()).Problems().empty());
    WindowUnderTest again({}, noChange, settings);
    QCOMPARE(recentItems(again.window()), five);

    // Choosing one that is gone says so and takes it off the list.
    QVERIFY(QFile::remove(five[2]));
    window.findChild<QMenu*>("mRecenti")->actions()[2]->trigger();
    QCOMPARE(window.platform().messages().size(), 1);
    QVERIFY(window.platform().messages().first().contains("non c'è più"));
    QStringList left = five;
    left.removeAt(2);
    QCOMPARE(recentItems(window), left);
    // A new window reads the list from the file, so this proves that the removal was stored and
    // not just shown.
    WindowUnderTest later({}, noChange, settings);
    QCOMPARE(recentItems(later.window()), left);

    // One that is there loads.
    window.findChild<QMenu*>("mRecenti")->actions()[3]->trigger();
    QCOMPARE(shownControls(window), qtNames(LoadedStage));
    // Index 3 of the shortened list is "catena 2", the oldest; opening it again moves it to the
    // front.
    QCOMPARE(recentItems(window).first(), left[3]);
}

void Form1FilesTest::statusBand_tellsWhatTheLoadDropped_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("notice");
    // The lines "casa" and "mare" are the two counted, and the CR LF after the second must make no
    // difference.
    QTest::addRow("lower-case lines")
        << QByteArray("casa\nCASA\nmare\r\n")
        << "2 righe cominciano con una lettera minuscola e sono state ignorate.";
    // The bytes C3 80 are À in UTF-8. The word is cut before it, which leaves CITT, and the notice
    // gives the line together with the spelling to use.
    QTest::addRow("an accented word")
        << QByteArray("CASA\nCITT\xC3\x80\n")
        << "1 parola è stata tagliata a una lettera accentata o diversa da A-Z, alla riga 2: "
           "CITTÀ → CITT: scrivere CITTA'.";
    QTest::addRow("no word") << QByteArray(" commento\n=\n")
                             << "Il file non contiene nessuna parola.";
    QTest::addRow("nothing to tell") << QByteArray("CASA\nCOSA\n") << "";
    for (const bool bigEndian : {false, true})
        QTest::addRow("UTF-16, %s", bigEndian ? "big-endian" : "little-endian")
            << QByteArray::fromStdString(Utf16Of("CASA\nCOSA\n", bigEndian))
            << QStringLiteral("Il file è in UTF-16 (%1): è stato letto convertendolo in UTF-8.")
                   .arg(bigEndian ? "big-endian" : "little-endian");
    // The length is passed because the file holds NUL bytes: built from the pointer alone, the
    // array would end at the first of them.
    QTest::addRow("NUL bytes") << QByteArray("CASA\n\0\0\nCOSA\n", 12)
                               << "Il file non sembra un file di testo: contiene byte NUL.";
}

// A UTF-16 file shows the rows of its text, each with its line in the tooltip.
void Form1FilesTest::utf16File_loadsTheRowsOfItsText() {
    WindowUnderTest test;
    test.load(test.writeFile("unicode.txt", QByteArray::fromStdString(Utf16Of(
                                                "CASA\r\n\r\nCITT\xC3\x80\r\nCOSA\r\n", false))));
    QAbstractItemView* words = listNamed(test.window(), "List1");
    // The empty second line gives no row, and CITTÀ is cut as it would be in a UTF-8 file.
    QCOMPARE(rowsOf(words), QStringList({"CASA", "CITT", "COSA"}));
    QCOMPARE(toolTipAt(words, 2), QStringLiteral("riga 4 del file"));
    QCOMPARE(test.window().findChild<QLabel*>("nuinput")->text(), QStringLiteral("RigheT=4"));
}

void Form1FilesTest::statusBand_tellsWhatTheLoadDropped() {
    QFETCH(QByteArray, file);
    QFETCH(QString, notice);
    WindowUnderTest test;
    Form1& window = test.window();
    // The first line of the band is kept for the file and the mode; notices start on the second.
    // The test relies on this when it splits the text at the first line end.
    QCOMPARE(statusBand(window)->text().section(u'\n', 0, 0),
             "Nessun file caricato \u2014 catena doppia");
    test.load(test.writeFile("scritta.txt", file));
    const QLabel* band = statusBand(window);
    QCOMPARE(band->text().section(u'\n', 0, 0), "scritta.txt \u2014 catena doppia");
    const QString shown = band->text().section(u'\n', 1);
    if (notice.isEmpty()) {
        QCOMPARE(shown, QString());
        return;
    }
    // The tooltip holds the notice in full, whatever the width of the band makes of it.
    QVERIFY2(band->toolTip().contains(notice), qPrintable(band->toolTip()));
    // The band shows as much of the notice as its width holds, from its start.
    QVERIFY(shown.size() > 10);
    // Either the notice is shown whole, or it is cut and the last character marks the cut. Without
    // that character the rest must be the beginning of the notice.
    QVERIFY2(notice.startsWith(shown.chopped(1)) || shown == notice, qPrintable(shown));
}

void Form1FilesTest::statusBand_tellsOfAChangedFile() {
    WindowUnderTest test;
    Form1& window = test.window();
    const QString path = test.writeFile("parole.txt", chainFile());
    test.load(path);
    const QString notice = "Il file è cambiato: F5 per ricaricare.";
    // The notice must be absent right after a load, or its appearance below would say nothing
    // about the change.
    QVERIFY(!statusBand(window)->text().contains(notice));
    test.writeFile("parole.txt", "CASA\n");
    // The window learns of the change through the event loop, some time after the write, so the
    // check is repeated until it holds or times out.
    QTRY_VERIFY(statusBand(window)->text().contains(notice));
    QTest::keyClick(&window, Qt::Key_F5);
    QVERIFY(!statusBand(window)->text().contains(notice));
    QCOMPARE(rowsOf(listNamed(window, "List1")), QStringList({"CASA"}));
}

// F5 after an outside edit: each list keeps its selected row and its scroll position.
void Form1FilesTest::reload_keepsEachListsRowAndScrollPosition() {
    WindowUnderTest test;
    Form1& window = test.window();
    const QString path = test.writeFile("parole.txt", chainFile());
    reach(test, Stage::Doubles, path);
    const QStringList names = {"List1", "List2", "List3"};
    // This click must come before the one in List1: selecting an error also selects and shows its
    // word there, and would overwrite row 40.
    clickRow(listNamed(window, "List3"), 1); // the first duplicate: its row of List1 shows
    QAbstractItemView* words = listNamed(window, "List1");
    words->scrollTo(words->model()->index(40, 0));
    clickRow(words, 40);
    QAbstractItemView* sorted = listNamed(window, "List2");
    // Scrolling to row 60 moves the bar away from the top, and the click on row 55 then makes the
    // selected row differ from the row scrolled to. Selection and scroll position are thus checked
    // as two separate things.
    sorted->scrollTo(sorted->model()->index(60, 0));
    clickRow(sorted, 55);
    // Takes the selected row and the scroll value of each of the three lists, looking the views up
    // anew at each call, so that the state before and after F5 can be compared in one go.
    auto places = [&] {
        QList<QPair<int, int>> shown;
        for (const QString& name : names) {
            QAbstractItemView* view = listNamed(window, name);
            shown << qMakePair(highlightedRow(view), view->verticalScrollBar()->value());
        }
        return shown;
    };
    const QList<QPair<int, int>> before = places();
    QCOMPARE(before[0].first, 40);
    // With a scroll value of 0 a reload that jumped to the top would go unnoticed.
    QVERIFY(before[0].second > 0 && before[1].second > 0);

    // The new word goes at the end, so the rows above it keep their numbers, while the row count
    // proves that the new file was really read.
    test.writeFile("parole.txt", chainFile() + "ZETA\n");
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(rowsOf(words).size(), ChainWords + 1);
    QCOMPARE(places(), before);
}

void Form1FilesTest::reload_whenTheSelectedErrorRowChanges_theOtherListsFollowIt_data() {
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QByteArray>("edited");
    QTest::addColumn<int>("errorRow");
    QTest::addColumn<int>("wordRow");
    // Another error at the selected row (as "Accetta la parola" leaves the next unknown word
    // there): its word's rows show.
    QTest::addRow("another word at the row")
        << 3 << QByteArray("CASA\nMARE\nMORE\nMARI\nXYZQ\n") << 3 << 4;
    // The row gone: the rules header stays selected, as CATENA ? leaves it, and nothing else.
    QTest::addRow("the row gone") << 4 << QByteArray("CASA\nMARE\nMORE\nMARI\nMIRI\n") << 1 << -1;
}

// F5 after an edit that changes the selected row of List3: List1 and List4 never keep
// highlighting a word other than the one of the error selected.
void Form1FilesTest::reload_whenTheSelectedErrorRowChanges_theOtherListsFollowIt() {
    QFETCH(int, clicked);
    QFETCH(QByteArray, edited);
    QFETCH(int, errorRow);
    QFETCH(int, wordRow);
    WindowUnderTest test;
    Form1& window = test.window();
    const QString path = test.writeFile("parole.txt", "CASA\nMARE\nMORE\nPQRS\nXYZQ\n");
    reach(test, Stage::Chain, path);
    QAbstractItemView* errors = listNamed(window, "List3");
    QAbstractItemView* words = listNamed(window, "List1");
    QAbstractItemView* steps = listNamed(window, "List4");
    // The two headers take rows 0 and 1, so PQRS is at row 3 and XYZQ at row 4. These happen to be
    // their rows in List1 too, which is why clicked serves for both lists below.
    QCOMPARE(rowsOf(errors).mid(2), QStringList({"MARE", "PQRS", "XYZQ"}));
    clickRow(errors, clicked);
    QCOMPARE(highlightedRow(words), clicked); // PQRS or XYZQ

    test.writeFile("parole.txt", edited);
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(highlightedRow(errors), errorRow);
    QCOMPARE(highlightedRow(words), wordRow);
    QCOMPARE(highlightedRow(steps), wordRow); // no separator row before it
    // With nothing selected wordRow is -1 and there is no text to compare; otherwise the word and
    // the error must be the same, not merely in the expected places.
    if (wordRow >= 0)
        QCOMPARE(rowsOf(words)[wordRow], rowsOf(errors)[errorRow]);
}

void Form1FilesTest::statusBand_tellsOfADeletedFile() {
    WindowUnderTest test;
    Form1& window = test.window();
    const QString path = test.writeFile("parole.txt", chainFile());
    test.load(path);
    QVERIFY(QFile::remove(path));
    QTRY_VERIFY(statusBand(window)->text().contains("Il file non c'è più."));
    // A deletion must not be told as a change as well, since F5 could not read the file again.
    QVERIFY(!statusBand(window)->text().contains("Il file è cambiato"));
    QCOMPARE(rowsOf(listNamed(window, "List1")).size(), ChainWords); // the rows stay
}

// The notice of a deleted file comes as one more line: the lists give way to it, so that the
// notices of the load stay whole and the band covers no control.
void Form1FilesTest::statusBand_whenTheFileGoes_stillShowsEveryNoticeWhole() {
    WindowUnderTest test;
    Form1& window = test.window();
    // One line in lower case and one accented word give two notices of the load, before the file
    // is deleted.
    const QString path = test.writeFile(
        "tagliata.txt", "CASA\ncasa minuscola\nCASO\nCOSO\nCOSE\nCITT\xC3\x80\nCITTA'\n");
    reach(test, Stage::Doubles, path);
    QLabel* band = statusBand(window);
    // Measured before the deletion, to show later that the room for the new line was taken from
    // the list.
    const int listHeight = listNamed(window, "List1")->height();
    QVERIFY(QFile::remove(path));
    QTRY_VERIFY(band->text().contains("Il file non c'è più."));
    // The file with its mode, the ignored line, the cut word, and the deletion.
    QCOMPARE(band->text().split(u'\n').size(), 4);
    // heightForWidth() gives the height the wrapped text needs at the present width; if it were
    // more than the band has, the last lines would be cut off.
    QVERIFY(band->heightForWidth(band->width()) <= band->height());
    QVERIFY(listNamed(window, "List1")->height() < listHeight);
    for (const QString& name : shownControls(window)) {
        const auto* other = window.findChild<QWidget*>(name);
        QVERIFY2(other == band || !other->geometry().intersects(band->geometry()),
                 qPrintable(name));
    }
}

// After CATENA ? the band names the mode of the lists shown, and F5 to check them in the mode
// chosen since; F5 does, and ESCI writes what is shown.
void Form1FilesTest::statusBand_namesTheModeOfTheCheckShown() {
    WindowUnderTest test;
    Form1& window = test.window();
    // Reads the band anew at each call and keeps its first line only, so that the notices below it
    // do not matter.
    auto modeLine = [&window] { return statusBand(window)->text().section(u'\n', 0, 0); };
    test.loadChain();
    // Before any check there are no results that could disagree with the mode, so the band simply
    // follows the menu.
    clickMenuItem(window, "Strumenti", "mCatenaSemplice");
    QCOMPARE(modeLine(), "parole.txt \u2014 catena semplice"); // nothing checked yet
    clickMenuItem(window, "Strumenti", "mCatenaDoppia");
    test.checkDoubles();
    test.checkChain();
    const QStringList doubleSteps = rowsOf(listNamed(window, "List4"));
    QCOMPARE(modeLine(), "parole.txt \u2014 catena doppia");

    clickMenuItem(window, "Strumenti", "mCatenaSemplice");
    QCOMPARE(modeLine(),
             "parole.txt \u2014 catena doppia \u2014 F5 per ricontrollare in catena semplice");
    QCOMPARE(rowsOf(listNamed(window, "List4")), doubleSteps); // the lists stay as checked
    // Going back to the mode in which the lists were checked removes the hint, as they are up to
    // date again.
    clickMenuItem(window, "Strumenti", "mCatenaDoppia");
    QCOMPARE(modeLine(), "parole.txt \u2014 catena doppia");

    clickMenuItem(window, "Strumenti", "mCatenaSemplice");
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(modeLine(), "parole.txt \u2014 catena semplice");
    // The steps must really differ, or the new name in the band could stand above lists that were
    // never checked again.
    QVERIFY(rowsOf(listNamed(window, "List4")) != doubleSteps);
}

// At the first size, after CATENA ? (when the legend narrows the band), every notice shows whole
// and the band covers nothing; a click on the cut word's notice selects its row in List1.
void Form1FilesTest::statusBand_showsEveryNoticeWhole_andItsClickSelectsTheRow() {
    QByteArray file = "casa minuscola\n";
    for (const char* word : {"CASA", "CASSA", "CASTA", "PASTA", "PASTO", "POSTO", "PORTO", "PARTO",
                             "PARTE", "MARTE", "MORTE", "MORSE", "MORSO", "MORTO", "PORTO"})
        file += QByteArray(word) + "\n";
    file += "CITT\xC3\x80\nCITTA'\n"; // line 17
    WindowUnderTest test;
    Form1& window = test.window();
    // The layout below depends on the first size of the window, so that size is checked and not
    // assumed.
    QCOMPARE(window.centralWidget()->size(), QSize(838, 733));
    reach(test, Stage::Chain, test.writeFile("tagliata.txt", file));
    QLabel* band = statusBand(window);
    const QStringList lines = band->text().split(u'\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], "1 riga comincia con una lettera minuscola ed è stata ignorata.");
    QCOMPARE(lines[2], "1 parola è stata tagliata a una lettera accentata o diversa da A-Z, alla "
                       "riga 17: CITTÀ → CITT: scrivere CITTA'.");
    QVERIFY(band->heightForWidth(band->width()) <= band->height());
    for (const QString& name : shownControls(window)) {
        const auto* other = window.findChild<QWidget*>(name);
        QVERIFY2(other == band || !other->geometry().intersects(band->geometry()),
                 qPrintable(name));
    }

    QAbstractItemView* words = listNamed(window, "List1");
    const int cutRow = 15; // the sixteenth word, on line 17
    QCOMPARE(rowsOf(words).at(cutRow), QStringLiteral("CITT"));
    QSet<int> selected;
    // Clicks down the band in steps of two pixels, so that each line of text is hit, including
    // those made by wrapping. Starting at the top matters: the first line is tested while no row
    // has been selected yet.
    for (int y = 1; y < band->height(); y += 2) {
        QTest::mouseClick(band, Qt::LeftButton, {}, QPoint(20, y));
        selected << highlightedRow(words);
        if (y < band->fontMetrics().height())
            QCOMPARE(highlightedRow(words), -1); // the line of the file and the mode
    }
    // Only two outcomes are allowed: no row, or the row of the cut word. Any other number would
    // mean that a notice led to a wrong row.
    QCOMPARE(selected, QSet<int>({-1, cutRow}));
    QVERIFY(rowInView(words, cutRow));
}

void Form1FilesTest::statusBand_coversNoControl_data() {
    QTest::addColumn<QSize>("size");
    QTest::addRow("as drawn") << QSize(838, 733);
    QTest::addRow("smallest") << QSize(838, 560);
    QTest::addRow("wide and tall") << QSize(1600, 1000);
}

void Form1FilesTest::statusBand_coversNoControl() {
    QFETCH(QSize, size);
    WindowUnderTest test;
    Form1& window = test.window();
    reach(test, Stage::Chain, test.writeFile("parole.txt", chainFile()));
    // The size in the table is that of the central widget. The window needs more height than that,
    // so the difference between the two is added when it is resized.
    window.centralWidget()->setMinimumSize(size);
    window.resize(size + QSize(0, window.height() - window.centralWidget()->height()));
    QTRY_COMPARE(window.centralWidget()->size(), size);
    const QRect band = statusBand(window)->geometry();
    // There must be room for at least two lines of text, that is the file with its mode and one
    // notice, even at the smallest size.
    QVERIFY(band.height() >= 2 * statusBand(window)->fontMetrics().height());
    QVERIFY(window.centralWidget()->rect().contains(band));
    // The names come from controlNames() and not from what is shown at this stage, unlike in the
    // other tests of the band.
    for (const QString& name : controlNames()) {
        const auto* control = window.findChild<QWidget*>(name);
        QVERIFY2(!control->geometry().intersects(band), qPrintable(name));
    }
}

// Lines: " commento", "CASA", "casa" (ignored), "", "CASE", "CASA", then a long row; the ends
// are CR LF, LF, CR, LF CR.
void Form1FilesTest::toolTips_nameTheFileLineUnderMixedLineEnds() {
    WindowUnderTest test;
    Form1& window = test.window();
    // A row far too long for the width of the list: its tooltip has to add the text of the row
    // below the line of the file.
    const QByteArray longRow(200, 'S');
    reach(test, Stage::Chain,
          test.writeFile("parole.txt",
                         " commento\r\nCASA\ncasa\r\rCASE\n\rCASA\r\n" + longRow + "\n"));
    QAbstractItemView* list1 = listNamed(window, "List1");
    QCOMPARE(rowsOf(list1), QStringList({"CASA", "CASE", "CASA", QString(longRow)}));
    QCOMPARE(toolTipAt(list1, 0), "riga 2 del file");
    QCOMPARE(toolTipAt(list1, 1), "riga 5 del file");
    QCOMPARE(toolTipAt(list1, 2), "riga 7 del file");
    QCOMPARE(toolTipAt(list1, 3), "riga 8 del file\n" + QString(longRow));

    QAbstractItemView* errors = listNamed(window, "List3");
    QCOMPARE(rowsOf(errors).mid(0, 3),
             QStringList({"---- ERRORI DOPPI ----", "CASA", "---- ERRORI REGOLE ----"}));
    QVERIFY(!toolTipAt(errors, 0).contains("riga"));   // a header comes from no line
    QCOMPARE(toolTipAt(errors, 1), "riga 7 del file"); // the second CASA
    // The long row breaks the chain and so comes first under the rules header. Only the first line
    // of its tooltip is compared, as more text may follow.
    QCOMPARE(toolTipAt(errors, 3).section(u'\n', 0, 0), "riga 8 del file");

    QAbstractItemView* steps = listNamed(window, "List4");
    QCOMPARE(toolTipAt(steps, 1), "riga 5 del file");

    // The tooltip is what the list shows when the pointer rests on the row.
    const QPoint rowCentre = list1->visualRect(list1->model()->index(1, 0)).center();
    // The earlier checks ask the list directly; this one sends the event Qt sends when the pointer
    // rests. It goes to the viewport, in whose coordinates visualRect() gives the row.
    QHelpEvent help(QEvent::ToolTip, rowCentre, list1->viewport()->mapToGlobal(rowCentre));
    QApplication::sendEvent(list1->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("riga 5 del file"));
}

// Provides a main() with a QApplication, which widgets need. The moc file is included after it
// because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(Form1FilesTest)
#include "form1_files_test.moc"
