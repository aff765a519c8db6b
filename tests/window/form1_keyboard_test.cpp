// The window driven by the keyboard alone: after each command the focus is on the next step, never
// on ESCI; Space and Enter press buttons and choose rows of the error list; a list that gets the
// focus selects nothing by itself.
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>

using namespace catena;
using namespace catena::test;

namespace {

// The control of the window that has the keyboard focus, or gets it when the window is active.
QString focusName(const Form1& window) {
    const QWidget* focused = window.focusWidget();
    return focused ? focused->objectName() : QString();
}

// A key pressed where the application sends it: on the focused control of the active window.
void pressOnFocus(const Form1& window, Qt::Key key) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused, window.focusWidget());
    QTest::keyClick(focused, key);
}

void addKeyRows() {
    QTest::addColumn<int>("key");
    QTest::addRow("Space") << int(Qt::Key_Space);
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter);
}

void activate(Form1& window) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The menu open on the screen, once it is up.
QMenu* openMenu() {
    QMenu* menu = nullptr;
    const bool up = QTest::qWaitFor([&menu] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    });
    return up ? menu : nullptr;
}

QString activeItem(const QMenu* menu) {
    return menu && menu->activeAction() ? menu->activeAction()->objectName() : QString();
}

// A key to the menu that is open, as the keyboard sends it. The offscreen platform leaves the
// closed menu as the active window, where a window manager gives the activation back: the test
// does that.
void pressInMenu(Form1& window, QMenu* menu, Qt::Key key) {
    QVERIFY(menu);
    QTest::keyClick(menu, key);
    QVERIFY(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    QVERIFY(QTest::qWaitFor([&window] {
        window.activateWindow();
        return QGuiApplication::focusWindow() == window.windowHandle() &&
               QApplication::focusWidget();
    }));
}

} // namespace

class Form1KeyboardTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void eachCommand_focusesTheNextStep_data();
    void eachCommand_focusesTheNextStep();
    void menuLoad_focusesDoppiToo();
    void duplicateWalk_goesOnByKeys_data();
    void duplicateWalk_goesOnByKeys();
    void tabbingThroughTheLists_selectsNothing_data();
    void tabbingThroughTheLists_selectsNothing();
    void focusedList_drawsAFrame();
    void altAlone_putsTheMenuBarUnderTheKeyboard();
    void menusByKeyboard_simpleModeRun_writesTheSimpleReports();
    void menuKeys_openTheirMenuWithTheFirstItemActive_data();
    void menuKeys_openTheirMenuWithTheFirstItemActive();
};

void Form1KeyboardTest::eachCommand_focusesTheNextStep_data() {
    addKeyRows();
}

void Form1KeyboardTest::eachCommand_focusesTheNextStep() {
    QFETCH(int, key);
    WindowUnderTest test;
    Form1& window = test.window();
    activate(window);
    QCOMPARE(focusName(window), QStringLiteral("CmdVai"));

    test.chooser().answerOpen(test.writeFile("parole.txt", chainFile()));
    pressOnFocus(window, Qt::Key(key));
    QCOMPARE(listNamed(window, "List1")->model()->rowCount(), ChainWords);
    QCOMPARE(focusName(window), QStringLiteral("CmdDoppi"));

    pressOnFocus(window, Qt::Key(key));
    QVERIFY(window.findChild<QWidget*>("CmdCatena")->isVisible());
    QCOMPARE(focusName(window), QStringLiteral("CmdCatena"));

    pressOnFocus(window, Qt::Key(key));
    QVERIFY(window.findChild<QWidget*>("List4")->isVisible());
    QCOMPARE(focusName(window), QStringLiteral("List3"));
    QCOMPARE(highlightedRow(listNamed(window, "List3")), 3);

    // The next key acts on the rules header: nothing ends, no report is written.
    pressOnFocus(window, Qt::Key(key));
    QCOMPARE(focusName(window), QStringLiteral("List3"));
    QVERIFY(!window.platform().ending());
    QVERIFY(QDir(test.reportFolder()).isEmpty());
}

void Form1KeyboardTest::menuLoad_focusesDoppiToo() {
    WindowUnderTest test;
    Form1& window = test.window();
    activate(window);
    test.loadChain();
    test.checkDoubles();
    test.checkChain();
    test.chooser().answerOpen(test.writeFile("due.txt", "UNO\r\nUNO\r\n"));
    clickMenuItem(window, "mFile", "mCarica");
    QCOMPARE(focusName(window), QStringLiteral("CmdDoppi"));

    // A cancelled choice leaves the focus where it was.
    window.findChild<QWidget*>("List1")->setFocus();
    test.chooser().answerOpen(std::nullopt);
    clickMenuItem(window, "mFile", "mCarica");
    QCOMPARE(focusName(window), QStringLiteral("List1"));
}

void Form1KeyboardTest::duplicateWalk_goesOnByKeys_data() {
    addKeyRows();
}

void Form1KeyboardTest::duplicateWalk_goesOnByKeys() {
    QFETCH(int, key);
    WindowUnderTest test;
    Form1& window = test.window();
    activate(window);
    test.loadChain();
    test.checkDoubles();
    QAbstractItemView* errors = listNamed(window, "List3");
    QAbstractItemView* words = listNamed(window, "List1");
    errors->setFocus(Qt::TabFocusReason);

    QTest::keyClick(errors, Qt::Key_Down); // to the first CASA
    QList<int> walk = {highlightedRow(words)};
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(errors, Qt::Key(key));
        QCOMPARE(highlightedRow(errors), 1);
        walk << highlightedRow(words);
    }
    QCOMPARE(walk, QList<int>({3, 10, 25, 3}));
    QVERIFY(rowInView(words, 3));
}

void Form1KeyboardTest::tabbingThroughTheLists_selectsNothing_data() {
    QTest::addColumn<int>("commands"); // CARICA, DOPPI ?, CATENA ?: how many ran
    QTest::addRow("after CARICA") << 1;
    QTest::addRow("after DOPPI ?") << 2;
    QTest::addRow("after CATENA ?") << 3;
}

void Form1KeyboardTest::tabbingThroughTheLists_selectsNothing() {
    QFETCH(int, commands);
    WindowUnderTest test;
    Form1& window = test.window();
    activate(window);
    test.loadChain();
    if (commands >= 2)
        test.checkDoubles();
    if (commands >= 3)
        test.checkChain();
    const QStringList lists = {"List1", "List2", "List3", "List4"};
    auto highlights = [&] {
        QList<int> rows;
        for (const QString& name : lists)
            rows << highlightedRow(listNamed(window, name));
        return rows;
    };
    auto stateSelections = [&] {
        const FormState& state = window.program().State();
        return QList<qint64>{qint64(state.List1.Selected()), qint64(state.List2.Selected()),
                             qint64(state.List3.Selected()), qint64(state.List4.Selected())};
    };
    const QList<int> shownBefore = highlights();
    const QList<qint64> heldBefore = stateSelections();

    QSet<QString> focused;
    for (int press = 0; press < 12; ++press) {
        pressOnFocus(window, Qt::Key_Tab);
        focused << focusName(window);
        QCOMPARE(highlights(), shownBefore);
        QCOMPARE(stateSelections(), heldBefore);
    }
    QVERIFY(focused.contains("List1") && focused.contains("List3"));
}

// Alt pressed and released alone makes File the active title; Down then opens it.
void Form1KeyboardTest::altAlone_putsTheMenuBarUnderTheKeyboard() {
    WindowUnderTest test;
    Form1& window = test.window();
    activate(window);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(focused, Qt::Key_Alt);
    QTRY_VERIFY(window.menuBar()->activeAction());
    QCOMPARE(window.menuBar()->activeAction()->menu()->objectName(), QStringLiteral("mFile"));
    QTest::keyClick(window.menuBar(), Qt::Key_Down);
    QMenu* file = openMenu();
    QCOMPARE(file->objectName(), QStringLiteral("mFile"));
    pressInMenu(window, file, Qt::Key_Escape);
}

// The list that has the focus draws a frame just inside its edge; the others do not.
void Form1KeyboardTest::focusedList_drawsAFrame() {
    WindowUnderTest test;
    Form1& window = test.window();
    activate(window);
    test.loadChain();
    QAbstractItemView* words = listNamed(window, "List1");
    QAbstractItemView* sorted = listNamed(window, "List2");
    const QPoint edge = words->viewport()->geometry().topLeft() + QPoint(0, 40);
    const QColor frame = words->palette().color(QPalette::WindowText);
    auto edgeColour = [&edge](QAbstractItemView* view) {
        return view->grab().toImage().pixelColor(edge);
    };
    QVERIFY(edgeColour(words) != frame);
    words->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(words->hasFocus());
    QCOMPARE(edgeColour(words), frame);
    QVERIFY(edgeColour(sorted) != frame);
    sorted->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(sorted->hasFocus());
    QVERIFY(edgeColour(words) != frame);
    QCOMPARE(edgeColour(sorted), frame);
}

// Alt+S and Enter choose "Catena semplice"; Space runs the three commands; Alt+F and E end the
// program with the reports, which are those of the simple chain.
void Form1KeyboardTest::menusByKeyboard_simpleModeRun_writesTheSimpleReports() {
    const QString golden = QStringLiteral(CATENA_SOURCE_DIR "/tests/data/catena-semplice/");
    WindowUnderTest test;
    Form1& window = test.window();
    activate(window);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QMenu* tools = openMenu();
    QCOMPARE(activeItem(tools), QStringLiteral("mCatenaSemplice"));
    pressInMenu(window, tools, Qt::Key_Return);
    QVERIFY(!window.program().State().DoubleChain());

    test.chooser().answerOpen(golden + QStringLiteral("parole.txt"));
    for (const char* step : {"CmdVai", "CmdDoppi", "CmdCatena"}) {
        QCOMPARE(focusName(window), QString::fromLatin1(step));
        pressOnFocus(window, Qt::Key_Space);
    }
    QVERIFY(window.findChild<QWidget*>("List4")->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QMenu* file = openMenu();
    QCOMPARE(file->objectName(), QStringLiteral("mFile"));
    pressInMenu(window, file, Qt::Key_E);
    QVERIFY(window.platform().ending());
    for (const char* report : {"CatErrori.txt", "CatRegole.txt"})
        QCOMPARE(readFile(test.reportFolder() + u'/' + QLatin1String(report)),
                 readFile(golden + QLatin1String(report)));
}

void Form1KeyboardTest::menuKeys_openTheirMenuWithTheFirstItemActive_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("firstItem");
    QTest::addRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << "mFile"
                           << "mCarica";
    QTest::addRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << "Strumenti"
                           << "mCatenaSemplice";
    QTest::addRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << "Aiuto"
                           << "mAiutoF1";
    QTest::addRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "mFile"
                         << "mCarica";
}

void Form1KeyboardTest::menuKeys_openTheirMenuWithTheFirstItemActive() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, menu);
    QFETCH(QString, firstItem);
    WindowUnderTest test;
    Form1& window = test.window();
    activate(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu* open = openMenu();
    QVERIFY(open);
    QCOMPARE(open->objectName(), menu);
    QCOMPARE(activeItem(open), firstItem);
    pressInMenu(window, open, Qt::Key_Escape);
    QVERIFY(!window.platform().ending());
}

QTEST_MAIN(Form1KeyboardTest)
#include "form1_keyboard_test.moc"
