// The window offered files it cannot load, after a good load. The chooser itself refuses what is
// missing or a folder; a pipe, a device or a file that cannot be read gives one Italian message
// naming the path and the reason, as catena-check words it. Either way the window keeps what it
// showed.
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <sys/stat.h>

using namespace catena;
using namespace catena::test;

class Form1BadInputTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void unusableFile_leavesTheWindowAsItWas_data();
    void unusableFile_leavesTheWindowAsItWas();
};

void Form1BadInputTest::unusableFile_leavesTheWindowAsItWas_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // "" when the chooser refuses the file
    QTest::addRow("missing") << "missing"
                             << "";
    QTest::addRow("folder named x.txt") << "folder"
                                        << "";
    QTest::addRow("pipe named x.txt") << "pipe"
                                      << "non è un file normale";
    QTest::addRow("device") << "device"
                            << "non è un file normale";
    QTest::addRow("unreadable system file") << "unreadable"
                                            << "errore di lettura";
}

void Form1BadInputTest::unusableFile_leavesTheWindowAsItWas() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    WindowUnderTest test;
    test.loadChain();
    test.checkDoubles();
    const QSet<QString> shown = shownControls(test.window());
    const QStringList words = rowsOf(listNamed(test.window(), "List1"));

    QString path = test.files().filePath("x.txt");
    if (kind == "folder")
        QVERIFY(QDir(test.files().path()).mkdir("x.txt"));
    else if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (kind == "device")
        path = "/dev/zero";
    else if (kind == "unreadable")
        path = "/proc/self/mem";
    // After a load only the menu item loads again.
    test.chooser().answerOpen(path);
    clickMenuItem(test.window(), "mFile", "mCarica");

    const QStringList messages = test.window().platform().messages();
    if (reason.isEmpty()) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    } else {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QString("\u00AB%1\u00BB").arg(path)),
                 qPrintable(messages[0]));
        QVERIFY2(messages[0].contains(reason), qPrintable(messages[0]));
    }
    QCOMPARE(shownControls(test.window()), shown);
    QCOMPARE(rowsOf(listNamed(test.window(), "List1")), words);
}

QTEST_MAIN(Form1BadInputTest)
#include "form1_bad_input_test.moc"
