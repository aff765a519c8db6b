// The window driven by the keyboard alone: after each command the focus is on the next step, never
// on ESCI; Space and Enter press buttons and choose rows of the error list; a list that gets the
// focus selects nothing by itself.
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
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

    window.platform().setNextOpenAnswer(test.writeFile("parole.txt", chainFile()));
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
    window.platform().setNextOpenAnswer(test.writeFile("due.txt", "UNO\r\nUNO\r\n"));
    clickMenuItem(window, "mFile", "mCarica");
    QCOMPARE(focusName(window), QStringLiteral("CmdDoppi"));

    // A cancelled choice leaves the focus where it was.
    window.findChild<QWidget*>("List1")->setFocus();
    window.platform().setNextOpenAnswer(std::nullopt);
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

QTEST_MAIN(Form1KeyboardTest)
#include "form1_keyboard_test.moc"
