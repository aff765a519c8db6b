// Ending the program from inside a load, with the application's own event loop running: ESCI
// and closing the window stop the load at once, and the event loop returns.
#include "window_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace catena;
using namespace catena::test;

namespace {

constexpr int BigFileLines = 4'000'000;

// Distinct words of five letters, one a line: long enough to take many event slices to read.
QByteArray bigFile() {
    QByteArray bytes;
    bytes.reserve(qsizetype(BigFileLines) * 7);
    char word[7] = {'A', 'A', 'A', 'A', 'A', '\r', '\n'};
    for (int line = 0; line < BigFileLines; ++line) {
        bytes.append(word, 7);
        for (int i = 4; i >= 0 && ++word[i] > 'Z'; --i)
            word[i] = 'A';
    }
    return bytes;
}

// Runs the application's event loop with `start` as its first event and returns the loop's exit
// code; a loop still running after a minute fails with 2.
int runEventLoop(const std::function<void()>& start) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    watchdog.start(60'000);
    QTimer::singleShot(0, start);
    return QCoreApplication::exec();
}

// Calls `act` at the first event handling of the load after some rows have been read.
class MidLoad final {
public:
    MidLoad(const FormState& state, std::function<void()> act) : m_state(state) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, act = std::move(act)] {
            if (m_state.List1.RowCount() == 0)
                return;
            m_timer.stop();
            m_wasReading = !m_state.List1.Visible && !m_state.CmdVai.Visible;
            act();
        });
        m_timer.start();
    }
    [[nodiscard]] bool wasReading() const { return m_wasReading; }

private:
    const FormState& m_state;
    QTimer m_timer;
    bool m_wasReading = false;
};

} // namespace

class Form1EndTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void esciDuringLoad_stopsTheLoadAndEndsTheEventLoop();
    void closingDuringLoad_endsWithoutReports();
};

void Form1EndTest::esciDuringLoad_stopsTheLoadAndEndsTheEventLoop() {
    WindowUnderTest test;
    Form1& window = test.window();
    const FormState& state = window.program().State();
    test.chooser().answerOpen(test.writeFile("grande.txt", bigFile()));

    std::unique_ptr<MidLoad> esci;
    const int code = runEventLoop([&] {
        esci = std::make_unique<MidLoad>(state, [&] { clickButton(window, "CmdEsci"); });
        clickButton(window, "CmdVai");
    });

    QCOMPARE(code, 0);
    QVERIFY2(esci->wasReading(), "ESCI came after the load");
    QVERIFY(window.program().Ended());
    QVERIFY(state.List1.RowCount() < BigFileLines); // the load read no further
    QVERIFY(!state.List1.Visible && !state.CmdDoppi.Visible);
    QCOMPARE(state.nuinput.Caption, std::string("RigheT="));
    // The lists that are written were still empty.
    for (const char* report : {"/CatErrori.txt", "/CatRegole.txt"}) {
        QFile file(test.reportFolder() + report);
        QVERIFY(file.exists());
        QCOMPARE(file.size(), 0);
    }
}

void Form1EndTest::closingDuringLoad_endsWithoutReports() {
    WindowUnderTest test;
    Form1& window = test.window();
    const FormState& state = window.program().State();
    test.chooser().answerOpen(test.writeFile("grande.txt", bigFile()));
    auto* exit = window.findChild<QPushButton*>("CmdEsci");

    std::unique_ptr<MidLoad> close;
    const int code = runEventLoop([&] {
        close = std::make_unique<MidLoad>(state, [&] {
            window.close();
            exit->click(); // an event still waiting behind the close does nothing
        });
        clickButton(window, "CmdVai");
    });

    QCOMPARE(code, 0);
    QVERIFY2(close->wasReading(), "the window was closed after the load");
    QVERIFY(window.platform().ending());
    QVERIFY(!window.program().Ended());
    QVERIFY(state.List1.RowCount() < BigFileLines);
    QVERIFY(!QFile::exists(test.reportFolder() + "/CatErrori.txt"));
    QVERIFY(!QFile::exists(test.reportFolder() + "/CatRegole.txt"));
}

QTEST_MAIN(Form1EndTest)
#include "form1_end_test.moc"
