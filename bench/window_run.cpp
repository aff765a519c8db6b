// The window's whole run on one word file, on Qt's offscreen platform: CARICA (the dialog
// answers with the file), DOPPI ?, CATENA ? and ESCI, clicked on the real buttons. Prints the
// time of each command, the longest time the window went without handling its events while the
// file was loaded and during CATENA ?, and the peak memory. With --dizionario the word check is
// on: the system's dictionary is read in the background meanwhile (the longest wait for events
// until it is read is printed too), and CATENA ? looks the words up.
// Usage: catena-window-run FILE REPORT_FOLDER [--dizionario]
#include "file_chooser.h"
#include "form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string_view>
#include <sys/resource.h>
#include <utility>

namespace {

// Fires on every pass of the event loop; the longest wait between two passes is how long a
// click on ESCI could have waited.
class EventGapMeter {
public:
    EventGapMeter() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_clock.isValid())
                m_longest = std::max(m_longest, m_clock.nsecsElapsed());
            m_clock.restart();
        });
    }
    void start() {
        m_longest = 0;
        m_clock.invalidate();
        m_timer.start();
    }
    // The same, with the time from now to the first pass counted as a wait.
    void startCounting() {
        start();
        m_clock.start();
    }
    // The longest wait, the one from the last pass to now included.
    double stopMs() {
        m_timer.stop();
        if (m_clock.isValid())
            m_longest = std::max(m_longest, m_clock.nsecsElapsed());
        return static_cast<double>(m_longest) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// CARICA's dialog answers with the file once; any later dialog is cancelled.
class OneFileChooser final : public catena::FileChooser {
public:
    explicit OneFileChooser(QString file) : m_file(std::move(file)) {}
    std::optional<QString> chooseOpenFile(const catena::OpenDialogRequest&) override {
        return std::exchange(m_file, std::nullopt);
    }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }

private:
    std::optional<QString> m_file;
};

double click(catena::Form1& window, const char* name) {
    QElapsedTimer clock;
    clock.start();
    window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const bool dictionary = argc == 4 && std::string_view(argv[3]) == "--dizionario";
    if (argc != 3 && !dictionary) {
        std::fprintf(stderr, "Uso: catena-window-run FILE CARTELLA_RESOCONTI [--dizionario]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    catena::Settings settings{argv[2], "file:///"};
    settings.Dictionary = dictionary;
    OneFileChooser chooser(QString::fromLocal8Bit(argv[1]));
    catena::Form1 window{catena::SettingsFile(settings), chooser};
    window.platform().captureMessages();
    window.show();

    EventGapMeter gaps;
    double load = 0, doubles = 0, chain = 0, exit = 0, longestGap = 0, dictionaryGap = 0,
           chainGap = 0, dictionaryReady = 0;
    QElapsedTimer whole;
    // Started from a queued call, as a click would be: timers fired from inside a timer's own
    // handler are not activated again until it returns.
    QMetaObject::invokeMethod(
        &app,
        [&] {
            whole.start();
            gaps.start();
            load = click(window, "CmdVai");
            longestGap = gaps.stopMs();
            if (dictionary) {
                gaps.startCounting();
                while (!window.program().WordDictionary() &&
                       window.program().State().mDizionario.Checked)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                dictionaryGap = gaps.stopMs();
                dictionaryReady = static_cast<double>(whole.nsecsElapsed()) / 1e6;
            }
            doubles = click(window, "CmdDoppi");
            gaps.startCounting();
            chain = click(window, "CmdCatena");
            chainGap = gaps.stopMs();
            exit = click(window, "CmdEsci");
        },
        Qt::QueuedConnection);
    const int status = QApplication::exec();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("CARICA %.1f ms, DOPPI ? %.1f ms, CATENA ? %.1f ms, ESCI %.1f ms, in all %.1f ms\n",
                load, doubles, chain, exit, static_cast<double>(whole.nsecsElapsed()) / 1e6);
    std::printf("longest wait for events during CARICA: %.1f ms, during CATENA ?: %.1f ms; peak "
                "memory %ld MB\n",
                longestGap, chainGap, usage.ru_maxrss / 1024);
    if (dictionary)
        std::printf("dictionary read %.1f ms after the start of CARICA; longest wait for events "
                    "until then: %.1f ms\n",
                    dictionaryReady, dictionaryGap);
    for (const QString& message : window.platform().messages())
        std::fprintf(stderr, "%s\n", qPrintable(message));
    return status == 0 && window.platform().messages().isEmpty() ? 0 : 1;
}
