// The window as it opens, on screens of several sizes: at the size it was drawn for when the
// screen's free area holds it with its frame, else at the largest size that fits; and a message
// found at start shown once the window is on the screen, centred over it.
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace catena;
using namespace catena::test;

namespace {

struct ScreenSize {
    const char* name;
    int width;
    int height;
};

// Side by side, as Qt's offscreen platform lays them out from its configuration.
constexpr ScreenSize Screens[] = {
    {"laptop 1280 x 700", 1280, 700},
    {"laptop 1366 x 768 less a panel", 1366, 728},
    {"full HD", 1920, 1080},
    {"too small", 1024, 500},
    // Screens with scaling, in logical pixels.
    {"full HD at factor 2", 960, 540},
    {"1280 x 700 at factor 1.5", 853, 466},
    {"free area of 840 x 440", 840, 440},
};

QByteArray screenConfiguration() {
    QByteArray screens;
    int left = 0;
    for (const ScreenSize& screen : Screens) {
        if (!screens.isEmpty())
            screens += ", ";
        screens += QStringLiteral(R"({"name": "%1", "x": %2, "y": 0, "width": %3, "height": %4,)"
                                  R"( "logicalDpi": 96})")
                       .arg(QString::fromLatin1(screen.name))
                       .arg(left)
                       .arg(screen.width)
                       .arg(screen.height)
                       .toUtf8();
        left += screen.width;
    }
    return R"({"screens": [)" + screens + "]}";
}

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

Settings testSettings(const QTemporaryDir& folder) {
    return {QFile::encodeName(folder.path()).toStdString(), "file:///aiuto/"};
}

} // namespace

class Form1StartTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void firstSize_fitsTheScreensFreeArea_data();
    void firstSize_fitsTheScreensFreeArea();
    void startupMessage_waitsForTheWindowAndIsCentredOnIt();
};

void Form1StartTest::firstSize_fitsTheScreensFreeArea_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("asDrawn");
    QTest::addRow("1280 x 700") << "laptop 1280 x 700" << false;
    QTest::addRow("1366 x 728") << "laptop 1366 x 768 less a panel" << false;
    QTest::addRow("1920 x 1080") << "full HD" << true;
    QTest::addRow("1024 x 500") << "too small" << false;
    QTest::addRow("1920 x 1080 at factor 2") << "full HD at factor 2" << false;
    QTest::addRow("1280 x 700 at factor 1.5") << "1280 x 700 at factor 1.5" << false;
    QTest::addRow("840 x 440") << "free area of 840 x 440" << false;
}

void Form1StartTest::firstSize_fitsTheScreensFreeArea() {
    QFETCH(QString, screen);
    QFETCH(bool, asDrawn);
    QScreen* target = screenNamed(screen);
    QVERIFY(target);
    const QRect free = target->availableGeometry();
    QTemporaryDir reports;
    ScriptedChooser chooser;
    Form1 window(SettingsFile(testSettings(reports)), chooser);
    window.move(free.topLeft());
    window.showAtFirstSize();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.screen(), target);
    QCoreApplication::processEvents();

    const QWidget* area = window.centralWidget();
    const QMargins frame = window.windowHandle()->frameMargins();
    const bool smallestFits =
        free.height() >= window.minimumSizeHint().height() + frame.top() + frame.bottom();
    if (asDrawn) {
        QCOMPARE(area->size(), QSize(838, 733));
        QCOMPARE(window.size(), QSize(838, window.menuBar()->height() + 733));
    } else if (smallestFits) {
        // The largest that fits: the frame fills the free area's height.
        QCOMPARE(window.frameGeometry().height(), free.height());
        QVERIFY(area->height() < 733);
        const auto* load = window.findChild<QWidget*>(QStringLiteral("CmdVai"));
        // Below 838 x 440 the content is drawn smaller, fonts too.
        const bool scaled = area->width() < 838 || area->height() < 440;
        QCOMPARE(load->font().pointSizeF() < 8.25, scaled);
        if (!scaled)
            QCOMPARE(area->width(), 838);
    } else {
        QCOMPARE(area->size(), QSize(419, 220)); // no smaller than the window allows
    }
    if (!smallestFits)
        return;
    QVERIFY(free.contains(window.frameGeometry()));
    for (const char* name : {"CmdVai", "CmdDoppi", "CmdCatena", "CmdEsci"}) {
        const auto* button = window.findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(free.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())), name);
    }
}

void Form1StartTest::startupMessage_waitsForTheWindowAndIsCentredOnIt() {
    QScreen* target = screenNamed(QStringLiteral("full HD"));
    QTemporaryDir reports;
    ScriptedChooser chooser;
    Form1 window(SettingsFile(testSettings(reports)), chooser);
    window.move(target->availableGeometry().topLeft() + QPoint(100, 50));
    window.showAtFirstSize();
    const Failure failure{.kind = FailureKind::BadSettings,
                          .path = "/home/anna/.config/catena/catena.conf",
                          .detail = "ReportFolder \"Catene\" non è un percorso completo."};
    window.showStartupFailure(failure);
    QCOMPARE(QApplication::activeModalWidget(), nullptr); // not before the window is on screen

    bool windowOnScreen = false;
    QRect box, over;
    QString text;
    whenModal<QMessageBox>([&](QMessageBox* message) {
        windowOnScreen = window.isVisible() && window.windowHandle()->isExposed();
        // The box's place once its first events have been handled, as the user sees it.
        QTimer::singleShot(50, message, [&, message] {
            box = message->frameGeometry();
            over = window.frameGeometry();
            text = message->text();
            message->accept();
        });
    });
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY(windowOnScreen);
    QCOMPARE(text, QString::fromUtf8(FailureMessage(failure)));
    const QPoint offCentre = box.center() - over.center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2 off centre").arg(offCentre.x()).arg(offCentre.y())));
}

// The screens are set up before the application starts, so the test has its own main.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("screens.json"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(screenConfiguration()) < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configuration));
    QApplication app(argc, argv);
    Form1StartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_start_test.moc"
