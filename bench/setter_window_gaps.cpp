// The window's longest wait between two rounds of event handling while "Trova una catena…"
// searches on Debian's dictionary: a timer of 1 ms is serviced throughout, and the longest gap
// between its ticks is printed for each search (the first one also reads the dictionary and
// indexes its words on the worker). Usage: setter_window_gaps [DA A]...
#include "form1.h"
#include "setter_tools.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    catena::DialogChooser chooser; // no file is chosen: no dialog is shown
    catena::Form1 window(catena::SettingsFile(catena::Settings{"/tmp", "file:///aiuto/"}), chooser);
    window.show();
    auto* tools = window.findChild<catena::SetterTools*>(QStringLiteral("setterTools"));
    window.findChild<QAction*>(QStringLiteral("mTrovaCatena"))->trigger();
    QDialog* dialog = tools->chainFinder();
    auto* from = dialog->findChild<QLineEdit*>(QStringLiteral("parolaDa"));
    auto* to = dialog->findChild<QLineEdit*>(QStringLiteral("parolaA"));
    auto* status = dialog->findChild<QLabel*>(QStringLiteral("stato"));
    auto* search = dialog->findChild<QPushButton*>(QStringLiteral("cerca"));
    dialog->findChild<QRadioButton*>(QStringLiteral("modoDoppia"))->setChecked(true);

    QStringList pairs;
    for (int i = 1; i < argc; ++i)
        pairs << QString::fromLocal8Bit(argv[i]);
    if (pairs.isEmpty())
        pairs = {"CASA", "MARE", "CONTINUAMMO", "LEVEREI", "NAUFRAGAVATE", "RICONOSCE"};
    for (qsizetype p = 0; p + 1 < pairs.size(); p += 2) {
        from->setText(pairs[p]);
        to->setText(pairs[p + 1]);
        QElapsedTimer clock, gap;
        qint64 longest = 0;
        QTimer ticks;
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout,
                         [&] { longest = std::max(longest, gap.restart()); });
        clock.start();
        gap.start();
        ticks.start();
        search->click();
        while (!search->isEnabled())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ticks.stop();
        std::printf(
            "%s -> %s: %lld ms in tutto, attesa più lunga fra due giri di eventi %lld ms: %s\n",
            qPrintable(pairs[p]), qPrintable(pairs[p + 1]), static_cast<long long>(clock.elapsed()),
            static_cast<long long>(longest), qPrintable(status->text()));
    }
}
