// The setter's tools in the window on a small word list of the test's own: Strumenti → "Trova
// una catena…" with its words typed, its mode, its list and copy, a bad word and a stop; and
// Strumenti → "Lunghezza minima delle catene" on a loaded file, a click on a chain selecting its
// first row in List1. Real clicks and keys on the offscreen platform.
#include "search_words.h"
#include "setter_tools.h"
#include "window_fixture.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace catena;
using namespace catena::test;

namespace {

// Answers for a fixed word list with no dictionary on disk. Every word it is asked about is known,
// and the ranks differ in one respect alone: CASE and MASE have none. That split is what makes the
// search with common words only give a shorter list than the plain one.
class RankedWords final : public Dictionary {
public:
    void LookUp(std::span<const std::string_view> words,
                std::span<std::uint8_t> known) const override {
        // Fills as many answers as there are words, so known must be at least as long as words.
        // Entries beyond that are left as they were.
        std::fill(known.begin(), known.begin() + static_cast<std::ptrdiff_t>(words.size()), 1);
    }
    FrequencyRank RankOf(std::string_view word) const override {
        // The conditional binds more loosely than the ||, so both words get NoFrequencyRank and
        // any other word gets 100.
        return word == "CASE" || word == "MASE" ? NoFrequencyRank : 100;
    }
};

// CASA and MARE differ in three letters, so no chain that changes one letter at a time can take
// fewer than 3 steps. The three changes can be made in six orders; the two that start with MASA
// drop out because it is not listed, which leaves the four chains the tests expect.
const std::vector<std::string> Words = {"CASA", "CARA", "CARE", "MARA", "MARE",
                                        "CASE", "MASE", "SALE", "ALTO", "SOLE"};

// Builds the source of the search index that a test hands to the tools. With a flag given, the
// source holds its caller until the flag turns true, which keeps a search pending for as long as a
// test needs. The flag is captured by pointer, so it must outlive each call of the source.
SearchIndexSource smallList(const std::atomic<bool>* released = nullptr) {
    return [released](std::string&) -> std::shared_ptr<const SearchIndex> {
        // Without a flag the loop is skipped. With one it looks again every 5 ms, so it must not
        // run on the window's thread: the test that sets the flag runs there and would never get
        // to it.
        while (released != nullptr && !released->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        auto index = std::make_shared<SearchIndex>();
        index->dictionary = std::make_shared<RankedWords>();
        index->words = std::make_unique<catena::ChainWords>(Words);
        // The rare words are worked out from both the word list and the dictionary, so these two
        // must be in place first.
        index->rare = RareWords(*index->words, *index->dictionary);
        return index;
    };
}

SetterTools* toolsOf(Form1& window) {
    // Found by object name among the window's children. The result is null if there is no such
    // child, and the callers use it without a check.
    return window.findChild<SetterTools*>(QStringLiteral("setterTools"));
}

// Finds a named widget of a dialog. If none has that name and type, the failure is recorded under
// the name asked for and null is returned.
template <class Widget>
Widget* in(QDialog* dialog, const char* name) {
    auto* found = dialog->findChild<Widget*>(QString::fromLatin1(name));
    // QVERIFY2 leaves its function with a plain return, which does not compile in one that returns
    // a pointer. Inside the lambda it does, but it ends only the lambda.
    [&] { QVERIFY2(found, name); }();
    return found;
}

// Copies the texts from the top row down, so comparing with an expected list checks the order too.
QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// Opens the dialog through the menu, as a user would, and checks that it is shown. The tests set
// their index source before this call.
QDialog* openFinder(Form1& window) {
    clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mTrovaCatena"));
    QDialog* dialog = toolsOf(window)->chainFinder();
    [&] { QVERIFY(dialog && dialog->isVisible()); }();
    return dialog;
}

// Types one query and starts it with Return in the second field. It does not wait for a result, so
// callers must wait on the status or the list themselves.
void search(QDialog* dialog, const QString& from, const QString& to, const char* mode) {
    QTest::mouseClick(in<QRadioButton>(dialog, mode), Qt::LeftButton);
    auto* fromEdit = in<QLineEdit>(dialog, "parolaDa");
    auto* toEdit = in<QLineEdit>(dialog, "parolaA");
    // keyClicks types into whatever text is there, so leftovers would become part of the word.
    fromEdit->clear();
    toEdit->clear();
    QTest::keyClicks(fromEdit, from);
    QTest::keyClicks(toEdit, to);
    QTest::keyClick(toEdit, Qt::Key_Return);
}

} // namespace

class SetterToolsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // initTestCase runs once before the tests, so both settings are in force before the first
        // window is made. Test mode turns the standard paths away from the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_CACHE_HOME", m_cache.path().toLocal8Bit()); // the dictionary's cache
    }

    void trovaUnaCatena_listsTheShortestChains_data();
    void trovaUnaCatena_listsTheShortestChains();
    void copia_putsTheSelectedChainsOnTheClipboardAsAWordFile();
    void badWord_isNamed_andNothingIsSearched();
    void ferma_stopsTheSearch_whileTheWindowGoesOn();
    void lunghezzaMinima_listsEachChain_andAClickSelectsItsFirstRow();
    void brokenStepWithoutOneWordBridge_showsABridgeOfMoreWords();

private:
    // A member rather than a local, so that the directory lasts through all the tests; it is
    // deleted with the test object.
    QTemporaryDir m_cache;
};

// Each row is one query with the whole list and the status line it must give. The chains are
// compared in order, and the expected lists are alphabetical.
void SetterToolsTest::trovaUnaCatena_listsTheShortestChains_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("common");
    QTest::addColumn<QStringList>("chains");
    QTest::addColumn<QString>("status");
    // The first word is typed in lower case, yet the chains must show it in capitals.
    QTest::addRow("simple") << "casa"
                            << "MARE"
                            << "modoSemplice" << false
                            << QStringList{"CASA → CARA → CARE → MARE", "CASA → CARA → MARA → MARE",
                                           "CASA → CASE → CARE → MARE", "CASA → CASE → MASE → MARE"}
                            << "3 passi nella catena semplice: 4 catene.";
    // CASE and MASE have no rank, so the two chains that go through CASE drop out and the two
    // through CARA remain.
    QTest::addRow("common words only")
        << "CASA"
        << "MARE"
        << "modoSemplice" << true
        << QStringList{"CASA → CARA → CARE → MARE", "CASA → CARA → MARA → MARE"}
        << "3 passi nella catena semplice: 2 catene.";
    // One step and one chain, so the status must use the singular for both.
    QTest::addRow("one-way step") << "SALE"
                                  << "ALTO"
                                  << "modoDoppia" << false << QStringList{"SALE → ALTO"}
                                  << "1 passo nella catena doppia: 1 catena.";
    // The same pair the other way round gives nothing: a step in this mode need not be reversible.
    // The list stays empty and the status names both words and the mode.
    QTest::addRow("none the other way")
        << "ALTO"
        << "SALE"
        << "modoDoppia" << false << QStringList{}
        << "Nessuna catena da ALTO a SALE con le parole del dizionario nella catena doppia.";
}

void SetterToolsTest::trovaUnaCatena_listsTheShortestChains() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, mode);
    QFETCH(bool, common);
    QFETCH(QStringList, chains);
    QFETCH(QString, status);
    WindowUnderTest test;
    toolsOf(test.window())->setIndexSource(smallList());
    QDialog* dialog = openFinder(test.window());
    auto* commonOnly = in<QCheckBox>(dialog, "soloComuni");
    // Space toggles the box, so it is pressed only when the state differs from the one wanted. The
    // test thus does not depend on the box's default.
    if (commonOnly->isChecked() != common) {
        commonOnly->setFocus();
        QTest::keyClick(commonOnly, Qt::Key_Space);
    }
    QCOMPARE(commonOnly->isChecked(), common);
    // The temporary byte array lives until the end of this statement, so the pointer to its
    // characters stays valid for the whole call.
    search(dialog, from, to, mode.toLatin1().constData());
    auto* list = in<QListWidget>(dialog, "catene");
    // From here on the tester checks that the list's model keeps Qt's rules for item models
    // whenever it changes.
    QAbstractItemModelTester tester(list->model());
    // The final status is the sign that the search is over, so it is awaited first; the list can
    // then be compared once.
    QTRY_COMPARE(in<QLabel>(dialog, "stato")->text(), status);
    QCOMPARE(itemsOf(list), chains);
    // With the search over, the buttons are back at rest: a new one can start and there is nothing
    // to stop.
    QVERIFY(in<QPushButton>(dialog, "cerca")->isEnabled());
    QVERIFY(!in<QPushButton>(dialog, "ferma")->isEnabled());
}

void SetterToolsTest::copia_putsTheSelectedChainsOnTheClipboardAsAWordFile() {
    WindowUnderTest test;
    toolsOf(test.window())->setIndexSource(smallList());
    QDialog* dialog = openFinder(test.window());
    search(dialog, "CASA", "MARE", "modoSemplice");
    auto* list = in<QListWidget>(dialog, "catene");
    QTRY_COMPARE(list->count(), 4);
    // Selects the second chain, then adds the fourth with Ctrl. The gap between them shows that
    // the copy takes the selected rows and not a range.
    clickRow(list, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(3)).center());
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    // One word to a line, and an equals sign before the first word of each chain after the first.
    // This is the form the test of the minimal lengths loads from a file.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("CASA\nCARA\nMARA\nMARE\n=CASA\nCASE\nMASE\nMARE\n"));
    list->clearSelection();
    QTest::mouseClick(in<QPushButton>(dialog, "copia"), Qt::LeftButton);
    // With nothing selected the button copies the whole list: four chains have three equals signs
    // between them.
    QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('=')), 3);
}

void SetterToolsTest::badWord_isNamed_andNothingIsSearched() {
    WindowUnderTest test;
    toolsOf(test.window())->setIndexSource(smallList());
    QDialog* dialog = openFinder(test.window());
    search(dialog, "CA5A", "MARE", "modoDoppia");
    // Compared without waiting, because the words are checked while Return is handled, before any
    // search begins.
    QCOMPARE(in<QLabel>(dialog, "stato")->text(),
             QStringLiteral("«CA5A» non è una parola: solo lettere da A a Z."));
    QCOMPARE(in<QListWidget>(dialog, "catene")->count(), 0);
    QVERIFY(in<QPushButton>(dialog, "cerca")->isEnabled());
}

void SetterToolsTest::ferma_stopsTheSearch_whileTheWindowGoesOn() {
    WindowUnderTest test;
    std::atomic<bool> released{false};
    // The source is held back, so the search cannot finish before the test presses stop.
    toolsOf(test.window())->setIndexSource(smallList(&released));
    QDialog* dialog = openFinder(test.window());
    search(dialog, "CASA", "MARE", "modoSemplice");
    QCOMPARE(in<QLabel>(dialog, "stato")->text(),
             QStringLiteral("Cerco una catena da CASA a MARE…"));
    auto* stop = in<QPushButton>(dialog, "ferma");
    QVERIFY(stop->isEnabled());
    // The window answers meanwhile: the mode menu works.
    clickMenuItem(test.window(), QStringLiteral("Strumenti"), QStringLiteral("mCatenaSemplice"));
    // The menu's change has reached the program's state although the search is still pending, so
    // the window's thread is not blocked by it.
    QVERIFY(!test.window().program().State().DoubleChain());
    // Stop comes before the release. In the opposite order the search could finish first and list
    // its chains.
    QTest::mouseClick(stop, Qt::LeftButton);
    released = true;
    QTRY_COMPARE(in<QLabel>(dialog, "stato")->text(), QStringLiteral("Ricerca fermata."));
    QCOMPARE(in<QListWidget>(dialog, "catene")->count(), 0);
}

void SetterToolsTest::lunghezzaMinima_listsEachChain_andAClickSelectsItsFirstRow() {
    WindowUnderTest test;
    toolsOf(test.window())->setIndexSource(smallList());
    clickMenuItem(test.window(), QStringLiteral("Strumenti"), QStringLiteral("mCatenaSemplice"));
    // The equals signs split the file into three chains. Their first words stand in rows 0, 6 and
    // 8 of List1, the rows the clicks below must select.
    test.load(test.writeFile(QStringLiteral("catene.txt"),
                             "CASA\nCASE\nCARE\nCARA\nMARA\nMARE\n=SALE\nSOLE\n=ALTO\n"));
    clickMenuItem(test.window(), QStringLiteral("Strumenti"), QStringLiteral("mLunghezzaMinima"));
    QDialog* dialog = toolsOf(test.window())->parList();
    QVERIFY(dialog && dialog->isVisible());
    auto* list = in<QListWidget>(dialog, "pari");
    QTRY_COMPARE(list->count(), 3);
    // Six words make 5 steps where 3 would do, and a chain of a single word counts 0 steps. The
    // extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(itemsOf(list),
             (QStringList{"CASA → MARE: 5 passi, il più breve 3: CASA CARA CARE MARE",
                          "SALE → SOLE: 1 passo, il più breve 1: SALE SOLE",
                          "ALTO → ALTO: 0 passi, il più breve 0: ALTO"}));
    // The order 1, 2, 0 makes each click move the highlight, both down and back up to the first
    // row.
    for (const auto& [row, first] : {std::pair{1, 6}, std::pair{2, 8}, std::pair{0, 0}}) {
        clickRow(list, row);
        QCOMPARE(highlightedRow(listNamed(test.window(), "List1")), first);
    }
}

// On Debian's own dictionary (hunspell-it and witalian), as the window reads it.
void SetterToolsTest::brokenStepWithoutOneWordBridge_showsABridgeOfMoreWords() {
    WindowUnderTest test({}, [](Settings& settings) { settings.Dictionary = true; });
    Form1& window = test.window();
    // The dictionary becomes available some time after the window does, so the test waits up to 20
    // seconds before it relies on it.
    QTRY_VERIFY_WITH_TIMEOUT(window.program().WordDictionary() != nullptr, 20000);
    clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mCatenaSemplice"));
    test.load(test.writeFile(QStringLiteral("parole.txt"), "CASA\nCASSA\nCAXA\nMARE\n"));
    test.checkDoubles();
    test.checkChain();
    auto* list3 = listNamed(window, "List3");
    // A broken step is listed by the word it leads to. The heading is in row 1, so CAXA is row 2
    // and MARE is row 3, the rows clicked below.
    QCOMPARE(rowsOf(list3).mid(1, 3), (QStringList{"---- ERRORI REGOLE ----", "CAXA", "MARE"}));
    auto* line = window.findChild<QLabel*>(QStringLiteral("Label10"));
    clickRow(list3, 2); // CASSA -> CAXA has a bridge of one word
    // CASSA becomes CASA by dropping an S, and CASA becomes CAXA by changing one letter. CASA is
    // also the first word of the file, so the line says that the bridge is already in the chain.
    QTRY_COMPARE(line->text(), QStringLiteral("Ponte già nella catena: CASA -/#"));
    clickRow(list3, 3); // CAXA -> MARE has none
    // CAXA and MARE differ in three letters, too many for one word between them; CARA and CARE
    // make the three single changes possible. This answer gets a longer wait than the one before.
    QTRY_COMPARE_WITH_TIMEOUT(
        line->text(), QStringLiteral("Ponte di 2 parole: CAXA → CARA → CARE → MARE"), 20000);
}

QTEST_MAIN(SetterToolsTest)
#include "setter_tools_test.moc"
