// The window's longest wait between two rounds of event handling while the setter's tools work
// on Debian's dictionary: a timer of 1 ms is serviced throughout, and the longest gap between its
// ticks is printed for each piece of work (the first one also reads the dictionary and indexes its
// words on the worker).
// Usage: setter_window_gaps [DA A]...          "Trova una catena…" for each pair
//        setter_window_gaps --pari FILE        "Lunghezza minima delle catene" of FILE's chains
#include "form1.h"
#include "setter_tools.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Runs `start`, then services events until `done` holds; prints the time taken and the longest
// gap between two ticks of a 1 ms timer meanwhile.
void measureGaps(const QString& what, const std::function<void()>& start,
                 const std::function<bool()>& done, const std::function<QString()>& outcome) {
    QElapsedTimer clock, gap;
    qint64 longest = 0;
    qint64 longestEnd = 0; // when the longest gap ended, from the start
    auto tick = [&] {
        const qint64 waited = gap.restart();
        if (waited > longest) {
            longest = waited;
            longestEnd = clock.elapsed();
        }
    };
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, tick);
    clock.start();
    gap.start();
    ticks.start();
    start();
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents(); // the last repaint
    tick();
    ticks.stop();
    std::printf("%s: %lld ms in tutto, attesa più lunga fra due giri di eventi %lld ms (finita a "
                "%lld ms): %s\n",
                qPrintable(what), static_cast<long long>(clock.elapsed()),
                static_cast<long long>(longest), static_cast<long long>(longestEnd),
                qPrintable(outcome()));
}

void findChains(catena::Form1& window, const QStringList& pairs) {
    auto* tools = window.findChild<catena::SetterTools*>(QStringLiteral("setterTools"));
    window.findChild<QAction*>(QStringLiteral("mTrovaCatena"))->trigger();
    QDialog* dialog = tools->chainFinder();
    auto* from = dialog->findChild<QLineEdit*>(QStringLiteral("parolaDa"));
    auto* to = dialog->findChild<QLineEdit*>(QStringLiteral("parolaA"));
    auto* status = dialog->findChild<QLabel*>(QStringLiteral("stato"));
    auto* search = dialog->findChild<QPushButton*>(QStringLiteral("cerca"));
    dialog->findChild<QRadioButton*>(QStringLiteral("modoDoppia"))->setChecked(true);
    for (qsizetype p = 0; p + 1 < pairs.size(); p += 2) {
        from->setText(pairs[p]);
        to->setText(pairs[p + 1]);
        measureGaps(
            pairs[p] + QStringLiteral(" -> ") + pairs[p + 1], [&] { search->click(); },
            [&] { return search->isEnabled(); }, [&] { return status->text(); });
    }
}

void findPars(catena::Form1& window, const QString& path) {
    window.openFile(path);
    QDialog* dialog = nullptr;
    QPushButton* stop = nullptr;
    measureGaps(
        QStringLiteral("Lunghezza minima di %1").arg(path),
        [&] {
            window.findChild<QAction*>(QStringLiteral("mLunghezzaMinima"))->trigger();
            dialog = window.findChild<QDialog*>(QStringLiteral("LunghezzaMinima"));
            stop = dialog->findChild<QPushButton*>(QStringLiteral("ferma"));
        },
        [&] { return !stop->isEnabled(); },
        [&] {
            return QStringLiteral("%1 righe; ")
                       .arg(dialog->findChild<QListWidget*>(QStringLiteral("pari"))->count()) +
                   dialog->findChild<QLabel*>(QStringLiteral("stato"))->text();
        });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    catena::DialogChooser chooser; // no file is chosen: no dialog is shown
    catena::Form1 window(catena::SettingsFile(catena::Settings{"/tmp", "file:///aiuto/"}), chooser);
    window.show();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.size() == 2 && arguments.front() == QStringLiteral("--pari")) {
        findPars(window, arguments.back());
        return 0;
    }
    if (arguments.isEmpty())
        arguments = {"CASA", "MARE", "CONTINUAMMO", "LEVEREI", "NAUFRAGAVATE", "RICONOSCE"};
    findChains(window, arguments);
}
