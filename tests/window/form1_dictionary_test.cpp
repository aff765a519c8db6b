// The window's word check on the tests' own dictionary (tests/data/dizionario): the Strumenti
// item and its settings, the section of unknown words, their counter and the click on them, the
// bridge line, and the message for a dictionary that cannot be read.
#include "default_settings.h"
#include "dictionary_controls.h"
#include "list_box.h"
#include "program_access.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <future>

using namespace catena;
using namespace catena::test;

namespace {

const std::string FixtureDictionary = CATENA_SOURCE_DIR "/tests/data/dizionario/parole";

// List1 rows: 0 CASA, 1 CASSA, 2 CAXA, 3 CASA, 4 =MXRE, 5 MARE, 6 MORE, 7 GATTO, 8 MATTI, 9 ZZZ.
// In the simple mode CASSA -> CAXA, MORE -> GATTO, GATTO -> MATTI and MATTI -> ZZZ are rule
// errors; CAXA, MXRE and ZZZ are not in the dictionary.
const QByteArray Chain = "CASA\nCASSA\nCAXA\nCASA\n=MXRE\nMARE\nMORE\nGATTO\nMATTI\nZZZ\n";
const QStringList ErrorRows = {"---- ERRORI DOPPI ----",
                               "CASA",
                               "---- ERRORI REGOLE ----",
                               "CAXA",
                               "GATTO",
                               "MATTI",
                               "ZZZ",
                               "---- PAROLE SCONOSCIUTE ----",
                               "CAXA",
                               "MXRE",
                               "ZZZ"};

QByteArray readSettings(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

auto withDictionary(bool on, std::string path = FixtureDictionary) {
    return [on, path](Settings& settings) {
        settings.Dictionary = on;
        settings.DictionaryPath = path;
    };
}

QAction* item(const Form1& window) {
    return window.findChild<QAction*>(QStringLiteral("mDizionario"));
}

QLabel* label(const Form1& window, const QString& name) {
    return window.findChild<QLabel*>(name);
}

bool dictionaryLoaded(const Form1& window) {
    return window.program().WordDictionary() != nullptr;
}

// A checked run in the simple mode, with the check on and the dictionary read.
void runChain(WindowUnderTest& test) {
    [&] { QTRY_VERIFY(dictionaryLoaded(test.window())); }();
    clickMenuItem(test.window(), QStringLiteral("Strumenti"), QStringLiteral("mCatenaSemplice"));
    test.load(test.writeFile(QStringLiteral("parole.txt"), Chain));
    test.checkDoubles();
    test.checkChain();
}

} // namespace

class Form1DictionaryTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // The dictionary's cache and the player's words go to the test's own folder.
        qputenv("XDG_CACHE_HOME", m_cache.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_cache.path().toLocal8Bit());
    }
    // Each test starts without the player's words.
    void cleanup() {
        QFile::remove(playerWordsFile());
        QDir().rmdir(playerWordsFile());
    }

    void item_isRememberedInTheSettings();
    void checkOn_listsUnknownWordsAndCountsThem();
    void unknownWordClick_selectsItsFirstRowAndStepRow_data();
    void unknownWordClick_selectsItsFirstRowAndStepRow();
    void ruleErrorSelected_showsItsBridges_data();
    void ruleErrorSelected_showsItsBridges();
    void catenaBeforeTheDictionaryIsRead_waitsUnderTheBanner();
    void checkTurnedOnAfterCatena_addsTheSectionAtOnce_andOffTakesItAway();
    void checkTurnedOnAfterCatena_showsTheBannerWhileTheDictionaryIsRead_data();
    void checkTurnedOnAfterCatena_showsTheBannerWhileTheDictionaryIsRead();
    void unknownWordRows_nameEveryLineOfTheirWord();
    void sevenDigitCounts_drawTheSixCountersAtOneSize();
    void missingDictionary_tellsAndLeavesTheCheckOff_data();
    void missingDictionary_tellsAndLeavesTheCheckOff();
    void settingsFile_readsTheTwoKeys();
    void unknownWordRow_tooltipTellsWhy();
    void acceptWord_byKeyOrMenu_leavesTheSectionAtOnce_data();
    void acceptWord_byKeyOrMenu_leavesTheSectionAtOnce();
    void playerWordsFileNotWritable_isNamedInTheWindowsQuotes_data();
    void playerWordsFileNotWritable_isNamedInTheWindowsQuotes();
    void playerWordsEditor_refusedWordBecomesUnknown();

private:
    QString playerWordsFile() const {
        return m_cache.path() + QStringLiteral("/catena/parole.txt");
    }
    QTemporaryDir m_cache;
};

void Form1DictionaryTest::item_isRememberedInTheSettings() {
    QTemporaryDir config;
    const QString settingsFile = config.filePath(QStringLiteral("catena/catena.conf"));
    WindowUnderTest test({}, withDictionary(false), settingsFile);
    QVERIFY(!item(test.window())->isChecked());
    for (bool on : {true, false}) {
        clickMenuItem(test.window(), QStringLiteral("Strumenti"), QStringLiteral("mDizionario"));
        QCOMPARE(item(test.window())->isChecked(), on);
        QCOMPARE(test.window().program().State().mDizionario.Checked, on);
        QCOMPARE(readSettings(settingsFile),
                 QByteArray(on ? "Dictionary=true\n" : "Dictionary=false\n"));
    }
    // Turned on once, the dictionary is read, and stays for the bridges.
    QTRY_VERIFY(dictionaryLoaded(test.window()));

    WindowUnderTest remembered({}, withDictionary(true));
    QVERIFY(item(remembered.window())->isChecked());
}

void Form1DictionaryTest::checkOn_listsUnknownWordsAndCountsThem() {
    WindowUnderTest test({}, withDictionary(true));
    runChain(test);
    Form1& window = test.window();
    QCOMPARE(rowsOf(listNamed(window, "List3")), ErrorRows);
    QLabel* counter = label(window, QStringLiteral("nuSconosciute"));
    QVERIFY(counter->isVisible());
    QCOMPARE(counter->text(), QStringLiteral("Sconosciute=3"));
    QCOMPARE(label(window, QStringLiteral("nuErrori"))->text(), QStringLiteral("ErrRegole=4"));
    // It stands where nothing else shown does, and shows its whole text.
    for (const QString& name : shownControls(window)) {
        const auto* other = window.findChild<QWidget*>(name);
        QVERIFY2(!other->geometry().intersects(counter->geometry()), qPrintable(name));
    }
    for (const char* text : {"Sconosciute=3", "Sconosciute=1000000"})
        QVERIFY2(counter->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) <=
                     counter->width(),
                 text);

    // The report holds the section too.
    clickButton(window, QStringLiteral("CmdEsci"));
    QFile report(test.reportFolder() + QStringLiteral("/CatErrori.txt"));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(report.readAll()),
             ErrorRows.join(QStringLiteral("\r\n")) + "\r\n");
}

void Form1DictionaryTest::unknownWordClick_selectsItsFirstRowAndStepRow_data() {
    QTest::addColumn<int>("list3");
    QTest::addColumn<int>("list1");
    QTest::addColumn<int>("list4");
    QTest::addRow("CAXA") << 8 << 2 << 2;
    QTest::addRow("MXRE, first at a restart row") << 9 << 4 << 5;
    QTest::addRow("ZZZ") << 10 << 9 << 10;
    QTest::addRow("header") << 7 << -1 << -1;
}

void Form1DictionaryTest::unknownWordClick_selectsItsFirstRowAndStepRow() {
    QFETCH(int, list3);
    QFETCH(int, list1);
    QFETCH(int, list4);
    WindowUnderTest test({}, withDictionary(true));
    runChain(test);
    Form1& window = test.window();
    listNamed(window, "List3")->scrollToBottom();
    clickRow(listNamed(window, "List3"), list3);
    QCOMPARE(highlightedRow(listNamed(window, "List1")), list1);
    QCOMPARE(highlightedRow(listNamed(window, "List4")), list4);
}

void Form1DictionaryTest::ruleErrorSelected_showsItsBridges_data() {
    QTest::addColumn<int>("list3");
    QTest::addColumn<QString>("line"); // "" for no line
    // Common words first (matto before gatti), each with the codes of its two steps.
    QTest::addRow("GATTO -> MATTI") << 5 << QStringLiteral("Ponti: MATTO #/#, GATTI #/#");
    // CASA is the chain's first word: the only bridge left, so it is given, marked.
    QTest::addRow("CASSA -> CAXA") << 3 << QStringLiteral("Ponte già nella catena: CASA -/#");
    QTest::addRow("MORE -> GATTO") << 4 << QStringLiteral("Nessun ponte nel dizionario");
    QTest::addRow("a duplicate") << 1 << QString();
    QTest::addRow("an unknown word")
        << 9 << QStringLiteral("MXRE (non è nel dizionario): forse MARE, MORE");
    QTest::addRow("an unknown word without suggestions")
        << 10 << QStringLiteral("ZZZ (sigla): nessun suggerimento");
}

void Form1DictionaryTest::ruleErrorSelected_showsItsBridges() {
    QFETCH(int, list3);
    QFETCH(QString, line);
    WindowUnderTest test({}, withDictionary(true));
    runChain(test);
    Form1& window = test.window();
    QLabel* bridges = label(window, QStringLiteral("Label10"));
    QVERIFY(!bridges->isVisible()); // the rules header is selected
    listNamed(window, "List3")->scrollToBottom();
    clickRow(listNamed(window, "List3"), list3);
    if (line.isEmpty()) {
        QVERIFY(!bridges->isVisible());
        return;
    }
    QVERIFY(bridges->isVisible());
    QTRY_COMPARE(bridges->text(), line);
    // Under List3, in the band above the buttons, and clear of everything else shown.
    const QRect errorList = listNamed(window, "List3")->geometry();
    QVERIFY(bridges->geometry().top() >= errorList.bottom());
    QVERIFY(bridges->geometry().left() >= errorList.left());
    for (const QString& name : shownControls(window)) {
        const auto* other = window.findChild<QWidget*>(name);
        QVERIFY2(!other->geometry().intersects(bridges->geometry()), qPrintable(name));
    }
}

void Form1DictionaryTest::catenaBeforeTheDictionaryIsRead_waitsUnderTheBanner() {
    WindowUnderTest test({}, withDictionary(false));
    Form1& window = test.window();
    clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mCatenaSemplice"));
    test.load(test.writeFile(QStringLiteral("parole.txt"), Chain));
    test.checkDoubles();
    // The check turned on and CATENA ? at once, with no event handled between: the dictionary
    // is read on another thread, and only an event tells the window it is.
    bool bannerWhenRead = false;
    auto* controls = window.findChild<DictionaryControls*>(QStringLiteral("dictionaryControls"));
    QVERIFY(controls);
    connect(controls, &DictionaryControls::stateChanged, &window, [&] {
        if (dictionaryLoaded(window) && !bannerWhenRead)
            bannerWhenRead = label(window, QStringLiteral("Label9"))->isVisible() &&
                             !listNamed(window, "List3")->isVisible() &&
                             rowsOf(listNamed(window, "List4")).isEmpty();
    });
    item(window)->trigger();
    window.findChild<QPushButton*>(QStringLiteral("CmdCatena"))->click();
    QVERIFY(bannerWhenRead);
    QVERIFY(dictionaryLoaded(window));
    QCOMPARE(rowsOf(listNamed(window, "List3")), ErrorRows);
    QVERIFY(!label(window, QStringLiteral("Label9"))->isVisible());
}

namespace {

// Counts the times the watched widget is shown.
class ShowCounter final : public QObject {
public:
    explicit ShowCounter(QWidget* watched) { watched->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++shown;
        return false;
    }
};

QString reportText(const WindowUnderTest& test) {
    QFile report(test.reportFolder() + QStringLiteral("/CatErrori.txt"));
    return report.open(QIODevice::ReadOnly) ? QString::fromLatin1(report.readAll()) : QString();
}

} // namespace

// The check turned on once CATENA ? has run: the words are looked up at once under CATENA ?'s
// banner, and the section and its counter come; turned off, they go. The reports follow.
void Form1DictionaryTest::checkTurnedOnAfterCatena_addsTheSectionAtOnce_andOffTakesItAway() {
    WindowUnderTest test({}, withDictionary(false));
    Form1& window = test.window();
    clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mCatenaSemplice"));
    test.load(test.writeFile(QStringLiteral("parole.txt"), Chain));
    test.checkDoubles();
    test.checkChain();
    const QStringList withoutSection = ErrorRows.first(7);
    QCOMPARE(rowsOf(listNamed(window, "List3")), withoutSection);
    QLabel* counter = label(window, QStringLiteral("nuSconosciute"));
    QVERIFY(!counter->isVisible());
    const QStringList steps = rowsOf(listNamed(window, "List4"));

    const ShowCounter banner(label(window, QStringLiteral("Label9")));
    clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mDizionario"));
    QTRY_COMPARE(rowsOf(listNamed(window, "List3")), ErrorRows);
    QCOMPARE(banner.shown, 1);
    QVERIFY(!label(window, QStringLiteral("Label9"))->isVisible());
    QVERIFY(counter->isVisible());
    QCOMPARE(counter->text(), QStringLiteral("Sconosciute=3"));
    QCOMPARE(rowsOf(listNamed(window, "List4")), steps);
    QVERIFY(listNamed(window, "List3")->isVisible() && listNamed(window, "List4")->isVisible());
    QVERIFY(window.program().SaveReports());
    QCOMPARE(reportText(test), ErrorRows.join(QStringLiteral("\r\n")) + "\r\n");

    clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mDizionario"));
    QCOMPARE(rowsOf(listNamed(window, "List3")), withoutSection);
    QVERIFY(!counter->isVisible());
    clickButton(window, QStringLiteral("CmdEsci"));
    QCOMPARE(reportText(test), withoutSection.join(QStringLiteral("\r\n")) + "\r\n");
}

namespace {

// A read of the dictionary held back until the test lets it go on, as a slow disk would hold it;
// let go at the latest when it goes, so that the loader's thread can end.
class HeldRead {
public:
    HeldRead() : m_released(m_release.get_future().share()) {}
    ~HeldRead() { release(); }
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;

    [[nodiscard]] DictionaryControls::Reader reader() const {
        return [released = m_released](const DictionaryFiles& files) {
            released.wait();
            return SpellingDictionary::Load(files);
        };
    }
    void release() {
        if (!std::exchange(m_done, true))
            m_release.set_value();
    }

private:
    std::promise<void> m_release;
    std::shared_future<void> m_released;
    bool m_done = false;
};

} // namespace

// The check turned on after CATENA ? while its dictionary is still being read: CATENA ?'s banner
// stands at once over List3 and List4, and the window goes on taking the user's clicks; the
// section comes with the dictionary. Turned off meanwhile, the lists come back as they were.
void Form1DictionaryTest::checkTurnedOnAfterCatena_showsTheBannerWhileTheDictionaryIsRead_data() {
    QTest::addColumn<bool>("offMeanwhile");
    QTest::addRow("read to the end") << false;
    QTest::addRow("turned off meanwhile") << true;
}

void Form1DictionaryTest::checkTurnedOnAfterCatena_showsTheBannerWhileTheDictionaryIsRead() {
    QFETCH(bool, offMeanwhile);
    WindowUnderTest test({}, withDictionary(false));
    Form1& window = test.window();
    HeldRead held;
    auto* controls = window.findChild<DictionaryControls*>(QStringLiteral("dictionaryControls"));
    QVERIFY(controls);
    controls->readWith(held.reader());
    clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mCatenaSemplice"));
    test.load(test.writeFile(QStringLiteral("parole.txt"), Chain));
    test.checkDoubles();
    test.checkChain();
    const QStringList withoutSection = ErrorRows.first(7);
    QLabel* banner = label(window, QStringLiteral("Label9"));
    QLabel* counter = label(window, QStringLiteral("nuSconosciute"));
    QAbstractItemView* errors = listNamed(window, "List3");
    QAbstractItemView* steps = listNamed(window, "List4");
    const QStringList stepRows = rowsOf(steps);
    QVERIFY(!banner->isVisible());
    clickRow(errors, 4); // GATTO: the keyboard is on List3
    QCOMPARE(window.focusWidget(), errors);

    clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mDizionario"));
    QVERIFY(controls->loading());
    QVERIFY(banner->isVisible());
    QVERIFY(!errors->isVisible() && !steps->isVisible());
    QVERIFY(!counter->isVisible());

    if (offMeanwhile) {
        clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mDizionario"));
    } else {
        // Not frozen: a menu opens on a click and closes on a second one while the banner
        // stands.
        QMenuBar* bar = window.menuBar();
        auto* help = window.findChild<QMenu*>(QStringLiteral("Aiuto"));
        const QPoint title = bar->actionGeometry(help->menuAction()).center();
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
        QTRY_VERIFY(help->isVisible());
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
        QTRY_VERIFY(!help->isVisible());
        QVERIFY(banner->isVisible());
    }
    QVERIFY(controls->loading());
    held.release();
    QTRY_VERIFY(dictionaryLoaded(window));
    QTRY_VERIFY(!controls->loading());

    QVERIFY(!banner->isVisible());
    QVERIFY(errors->isVisible() && steps->isVisible());
    QCOMPARE(rowsOf(errors), offMeanwhile ? withoutSection : ErrorRows);
    QCOMPARE(rowsOf(steps), stepRows);
    // The keyboard is back where it was, on the row it was on.
    QCOMPARE(window.focusWidget(), errors);
    QCOMPARE(highlightedRow(errors), 4);
    QCOMPARE(counter->isVisible(), !offMeanwhile);
    if (!offMeanwhile)
        QCOMPARE(counter->text(), QStringLiteral("Sconosciute=3"));
}

// The tooltip of an unknown word's row names every line of the file where the word stands, a
// restart mark's too.
void Form1DictionaryTest::unknownWordRows_nameEveryLineOfTheirWord() {
    WindowUnderTest test({}, withDictionary(true));
    [&] { QTRY_VERIFY(dictionaryLoaded(test.window())); }();
    test.load(
        test.writeFile(QStringLiteral("parole.txt"), "ZZZ\n\nCASA\n casa\n=ZZZ\nCAXA\nZZZ\n"));
    test.checkDoubles();
    test.checkChain();
    auto* errors = static_cast<ListBox*>(listNamed(test.window(), "List3"));
    const QStringList rows = rowsOf(errors);
    const qsizetype header = rows.indexOf(QStringLiteral("---- PAROLE SCONOSCIUTE ----"));
    QVERIFY(header > 0);
    QCOMPARE(rows.mid(header + 1), QStringList({"ZZZ", "CAXA"}));
    QCOMPARE(errors->toolTipOf(int(header) + 1),
             QStringLiteral("sigla \u2014 righe 1, 5 e 7 del file"));
    QCOMPARE(errors->toolTipOf(int(header) + 2),
             QStringLiteral("non è nel dizionario \u2014 riga 6 del file"));
}

// At the first size, with the word check on and every count of seven digits, the six counters
// show their whole captions, all at one font size.
void Form1DictionaryTest::sevenDigitCounts_drawTheSixCountersAtOneSize() {
    WindowUnderTest test({}, withDictionary(true));
    runChain(test);
    Form1& window = test.window();
    QCOMPARE(window.centralWidget()->size(), QSize(838, 733));
    FormState& state = ProgramAccess::State(window.program());
    for (Control* counter : {&state.nuinput, &state.nuoutput, &state.nuSconosciute, &state.nuLett,
                             &state.nuDoppi, &state.nuErrori})
        counter->Caption = counter->Caption.substr(0, counter->Caption.find('=') + 1) + "8888888";
    window.platform().Repaint();
    QSet<qreal> sizes;
    for (const char* name :
         {"nuinput", "nuoutput", "nuSconosciute", "nuLett", "nuDoppi", "nuErrori"}) {
        const QLabel* counter = label(window, QString::fromLatin1(name));
        QVERIFY2(counter->isVisible(), name);
        QVERIFY2(counter->fontMetrics().horizontalAdvance(counter->text()) <=
                     counter->contentsRect().width(),
                 name);
        sizes << counter->font().pointSizeF();
    }
    QCOMPARE(sizes.size(), qsizetype(1));
}

void Form1DictionaryTest::missingDictionary_tellsAndLeavesTheCheckOff_data() {
    QTest::addColumn<bool>("onAtStart");
    QTest::addRow("on in the settings") << true;
    QTest::addRow("chosen in the menu") << false;
}

void Form1DictionaryTest::missingDictionary_tellsAndLeavesTheCheckOff() {
    QFETCH(bool, onAtStart);
    QTemporaryDir nowhere;
    const std::string missing = (nowhere.path() + QStringLiteral("/manca")).toStdString();
    WindowUnderTest test({}, withDictionary(onAtStart, missing));
    Form1& window = test.window();
    if (!onAtStart)
        clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mDizionario"));
    QTRY_COMPARE(window.platform().messages().size(), qsizetype(1));
    const QString message = window.platform().messages().first();
    QVERIFY2(message.contains(QString::fromStdString("\u00AB" + missing + ".dic\u00BB")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("hunspell-it")), qPrintable(message));
    QVERIFY(!item(window)->isChecked());
    QVERIFY(!window.program().State().mDizionario.Checked);

    // Nothing else changes: the run is the one without the check.
    test.loadChain();
    test.checkDoubles();
    test.checkChain();
    QVERIFY(!label(window, QStringLiteral("nuSconosciute"))->isVisible());
    QVERIFY(!rowsOf(listNamed(window, "List3")).contains("---- PAROLE SCONOSCIUTE ----"));
}

void Form1DictionaryTest::settingsFile_readsTheTwoKeys() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catena.conf"));
    const Settings defaults{"/tmp", "file:///aiuto/"};
    const auto read = [&](const QByteArray& text) {
        QFile file(path);
        [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
        file.write(text);
        file.close();
        return SettingsFile::Read(QFile::encodeName(path).toStdString(), defaults);
    };
    SettingsFile loaded =
        read("[General]\nDictionary=true\nDictionaryPath=/usr/share/hunspell/it_CH.dic\n");
    QVERIFY(loaded.Problems().empty());
    QVERIFY(loaded.Values().Dictionary);
    QCOMPARE(QString::fromStdString(loaded.Values().DictionaryPath),
             QStringLiteral("/usr/share/hunspell/it_CH"));
    loaded = read("[General]\nDictionary=forse\nDictionaryPath=parole\n");
    QCOMPARE(loaded.Problems().size(), std::size_t(2));
    QVERIFY(QString::fromStdString(loaded.Problems()[0])
                .startsWith(QStringLiteral("Dictionary «forse» non è true o false")));
    QVERIFY(QString::fromStdString(loaded.Problems()[1])
                .startsWith(QStringLiteral("DictionaryPath «parole»")));
    QVERIFY(!loaded.Values().Dictionary);
    QVERIFY(loaded.Values().DictionaryPath.empty());
}

void Form1DictionaryTest::unknownWordRow_tooltipTellsWhy() {
    WindowUnderTest test({}, withDictionary(true));
    runChain(test);
    auto* list3 = static_cast<ListBox*>(listNamed(test.window(), "List3"));
    QCOMPARE(list3->toolTipOf(8), QStringLiteral("non è nel dizionario \u2014 riga 3 del file"));
    QCOMPARE(list3->toolTipOf(10),
             QStringLiteral("sigla \u2014 riga 10 del file")); // ZZZ has no vowel
    // A rule error's row tells its line alone.
    QCOMPARE(list3->toolTipOf(3), QStringLiteral("riga 3 del file"));
}

void Form1DictionaryTest::acceptWord_byKeyOrMenu_leavesTheSectionAtOnce_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addRow("Ins") << false;
    QTest::addRow("context menu") << true;
}

void Form1DictionaryTest::acceptWord_byKeyOrMenu_leavesTheSectionAtOnce() {
    QFETCH(bool, byMenu);
    WindowUnderTest test({}, withDictionary(true));
    Form1& window = test.window();
    runChain(test);
    QAbstractItemView* list3 = listNamed(window, "List3");
    list3->scrollToBottom();
    clickRow(list3, 8); // CAXA
    if (byMenu) {
        // The menu opens on the row; its only item is chosen as the user would.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("Accetta la parola"));
            menu->actions().value(0)->trigger();
            menu->close();
        });
        const QPoint at = list3->visualRect(list3->model()->index(8, 0)).center();
        emit list3->customContextMenuRequested(at);
    } else {
        // A window's key reaches it when the window is the active one: the mode's menu, left
        // by runChain as the offscreen platform's active window, goes.
        window.findChild<QMenu*>(QStringLiteral("Strumenti"))->hide();
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTest::keyClick(&window, Qt::Key_Insert);
    }
    QTRY_COMPARE(label(window, QStringLiteral("nuSconosciute"))->text(),
                 QStringLiteral("Sconosciute=2"));
    QStringList expected = ErrorRows;
    expected.removeAt(8);
    QCOMPARE(rowsOf(list3), expected);
    QFile file(playerWordsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("caxa\n"));
}

void Form1DictionaryTest::playerWordsFileNotWritable_isNamedInTheWindowsQuotes_data() {
    QTest::addColumn<bool>("byEditor");
    QTest::addRow("Accetta la parola") << false;
    QTest::addRow("Le mie parole, Salva") << true;
}

// A folder where the player's words file should be: the message names the file in «…», as the
// window's other messages do, and gives the reason in Italian.
void Form1DictionaryTest::playerWordsFileNotWritable_isNamedInTheWindowsQuotes() {
    QFETCH(bool, byEditor);
    WindowUnderTest test({}, withDictionary(true));
    Form1& window = test.window();
    runChain(test);
    QVERIFY(QDir().mkpath(playerWordsFile()));
    if (byEditor) {
        QTimer::singleShot(0, [&] {
            auto* dialog = window.findChild<QDialog*>(QStringLiteral("paroleMie"));
            QVERIFY(dialog && dialog->isVisible());
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("testoParole"))
                ->setPlainText(QStringLiteral("zzz"));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mParoleMie"));
    } else {
        QAbstractItemView* list3 = listNamed(window, "List3");
        list3->scrollToBottom();
        clickRow(list3, 8); // CAXA
        window.findChild<QAction*>(QStringLiteral("mAccettaParola"))->trigger();
    }
    QTRY_COMPARE(window.platform().messages().size(), qsizetype(1));
    const QString message = window.platform().messages().first();
    QVERIFY2(message.contains(QStringLiteral("\u00AB%1\u00BB").arg(playerWordsFile())),
             qPrintable(message));
    QVERIFY2(!message.contains(u'"'), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral(": è una cartella, non un file.")),
             qPrintable(message));                           // the reason in Italian
    QCOMPARE(rowsOf(listNamed(window, "List3")), ErrorRows); // nothing accepted
}

void Form1DictionaryTest::playerWordsEditor_refusedWordBecomesUnknown() {
    WindowUnderTest test({}, withDictionary(true));
    runChain(test);
    Form1& window = test.window();
    bool edited = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = window.findChild<QDialog*>(QStringLiteral("paroleMie"));
        QVERIFY(dialog && dialog->isVisible());
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("testoParole"))
            ->setPlainText(QStringLiteral("*mare\nzzz"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        edited = true;
    });
    clickMenuItem(window, QStringLiteral("Strumenti"), QStringLiteral("mParoleMie"));
    QVERIFY(edited);
    // MARE refused and ZZZ accepted: the section is checked again at once.
    QTRY_COMPARE(rowsOf(listNamed(window, "List3")).mid(8), QStringList({"CAXA", "MXRE", "MARE"}));
    QFile file(playerWordsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("*mare\nzzz\n"));
}

QTEST_MAIN(Form1DictionaryTest)
#include "form1_dictionary_test.moc"
