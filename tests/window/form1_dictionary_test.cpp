// The window's word check on the tests' own dictionary (tests/data/dizionario): the Strumenti
// item and its settings, the section of unknown words, their counter and the click on them, the
// bridge line, and the message for a dictionary that cannot be read.
#include "default_settings.h"
#include "dictionary_controls.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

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
        // The dictionary's cache goes to the test's own folder.
        qputenv("XDG_CACHE_HOME", m_cache.path().toLocal8Bit());
    }

    void item_isRememberedInTheSettings();
    void checkOn_listsUnknownWordsAndCountsThem();
    void unknownWordClick_selectsItsFirstRowAndStepRow_data();
    void unknownWordClick_selectsItsFirstRowAndStepRow();
    void ruleErrorSelected_showsItsBridges_data();
    void ruleErrorSelected_showsItsBridges();
    void catenaBeforeTheDictionaryIsRead_waitsUnderTheBanner();
    void checkTurnedOnAfterCatena_addsTheSectionAtOnce_andOffTakesItAway();
    void missingDictionary_tellsAndLeavesTheCheckOff_data();
    void missingDictionary_tellsAndLeavesTheCheckOff();
    void settingsFile_readsTheTwoKeys();

private:
    QTemporaryDir m_cache;
};

void Form1DictionaryTest::item_isRememberedInTheSettings() {
    WindowUnderTest test({}, withDictionary(false));
    const QString settingsFile = test.files().filePath(QStringLiteral("catena/catena.conf"));
    test.window().setSettingsFile(settingsFile);
    QVERIFY(!item(test.window())->isChecked());
    for (bool on : {true, false}) {
        clickMenuItem(test.window(), QStringLiteral("Strumenti"), QStringLiteral("mDizionario"));
        QCOMPARE(item(test.window())->isChecked(), on);
        QCOMPARE(test.window().program().State().mDizionario.Checked, on);
        QCOMPARE(QSettings(settingsFile, QSettings::IniFormat).value("Dictionary").toBool(), on);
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
    QTest::addRow("GATTO -> MATTI") << 5 << QStringLiteral("Ponti: GATTI, MATTO");
    QTest::addRow("CASSA -> CAXA") << 3 << QStringLiteral("Ponte: CASA");
    QTest::addRow("MORE -> GATTO") << 4 << QStringLiteral("Nessun ponte nel dizionario");
    QTest::addRow("a duplicate") << 1 << QString();
    QTest::addRow("an unknown word") << 9 << QString();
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
    QVERIFY2(message.contains(QString::fromStdString("\"" + missing + ".dic\"")),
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
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue("Dictionary", "true");
        file.setValue("DictionaryPath", "/usr/share/hunspell/it_CH.dic");
    }
    LoadedSettings loaded = ReadSettingsFile(path, defaults);
    QVERIFY(loaded.problems.isEmpty());
    QVERIFY(loaded.settings.Dictionary);
    QCOMPARE(QString::fromStdString(loaded.settings.DictionaryPath),
             QStringLiteral("/usr/share/hunspell/it_CH"));
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue("Dictionary", "forse");
        file.setValue("DictionaryPath", "parole");
    }
    loaded = ReadSettingsFile(path, defaults);
    QCOMPARE(loaded.problems.size(), qsizetype(2));
    QVERIFY(
        loaded.problems[0].startsWith(QStringLiteral("Dictionary \"forse\" non è true o false")));
    QVERIFY(loaded.problems[1].startsWith(QStringLiteral("DictionaryPath \"parole\"")));
    QVERIFY(!loaded.settings.Dictionary);
    QVERIFY(loaded.settings.DictionaryPath.empty());
}

QTEST_MAIN(Form1DictionaryTest)
#include "form1_dictionary_test.moc"
