// Help without a browser: when xdg-open cannot be started or ends with a failure, F1 shows the
// installed page in the program's own viewer, whose links, anchors, Indietro and Avanti work by
// keys, and which Esc closes. A browser that opens the page leaves the viewer closed.
#include "help_viewer.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using namespace catena;
using namespace catena::test;

namespace {

// A folder holding an xdg-open that ends with `status`, or none when `status` is negative; the
// PATH holds that folder alone while the object lives.
class OpenerOnPath {
public:
    explicit OpenerOnPath(int status) : m_path(qgetenv("PATH")) {
        if (status >= 0) {
            QFile opener(m_folder.filePath(QStringLiteral("xdg-open")));
            QVERIFY(opener.open(QIODevice::WriteOnly));
            opener.write("#!/bin/sh\nexit " + QByteArray::number(status) + "\n");
            opener.close();
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    ~OpenerOnPath() { qputenv("PATH", m_path); }
    OpenerOnPath(const OpenerOnPath&) = delete;
    OpenerOnPath& operator=(const OpenerOnPath&) = delete;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

HelpViewer* viewerOf(const Form1& window) {
    return window.findChild<HelpViewer*>(QStringLiteral("helpViewer"));
}

QString pageOf(const HelpViewer* viewer) {
    return viewer->browser()->source().fileName();
}

// Tabs through the page's links to the first that goes to `href`, and follows it with Enter.
void followLink(QTextBrowser* browser, const QString& href) {
    for (int press = 0; press < 80; ++press) {
        QTest::keyClick(browser, Qt::Key_Tab);
        if (browser->textCursor().charFormat().anchorHref() == href) {
            QTest::keyClick(browser, Qt::Key_Return);
            return;
        }
    }
    QFAIL(qPrintable("no link to " + href));
}

} // namespace

class HelpViewerTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void f1_showsTheViewerOnlyWhenTheBrowserFails_data();
    void f1_showsTheViewerOnlyWhenTheBrowserFails();
    void viewer_followsLinksAndGoesBackAndForward_andEscCloses();
    void viewer_wrapsEveryLine_withoutScrollingSideways_data();
    void viewer_wrapsEveryLine_withoutScrollingSideways();
};

void HelpViewerTest::f1_showsTheViewerOnlyWhenTheBrowserFails_data() {
    QTest::addColumn<int>("status"); // of xdg-open; -1 when there is none
    QTest::addColumn<bool>("viewer");
    QTest::addRow("xdg-open fails") << 3 << true;
    QTest::addRow("no xdg-open") << -1 << true;
    QTest::addRow("a browser opens") << 0 << false;
}

void HelpViewerTest::f1_showsTheViewerOnlyWhenTheBrowserFails() {
    QFETCH(int, status);
    QFETCH(bool, viewer);
    const OpenerOnPath opener(status);
    WindowUnderTest test;
    Form1& window = test.window();
    window.platform().captureAddresses(false);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    if (viewer) {
        QTRY_VERIFY(viewerOf(window) && viewerOf(window)->isVisible());
        QVERIFY2(viewerOf(window)->windowTitle().startsWith("Istruzioni del programma"),
                 qPrintable(viewerOf(window)->windowTitle()));
        QCOMPARE(pageOf(viewerOf(window)), QStringLiteral("CATENAH.HTM"));
    } else {
        QTest::qWait(300); // xdg-open has ended by then
        QVERIFY(!viewerOf(window));
    }
    QVERIFY(window.platform().messages().isEmpty());
}

void HelpViewerTest::viewer_followsLinksAndGoesBackAndForward_andEscCloses() {
    const OpenerOnPath opener(1);
    WindowUnderTest test;
    Form1& window = test.window();
    window.platform().captureAddresses(false);
    window.show();
    QTest::keyClick(&window, Qt::Key_F1);
    QTRY_VERIFY(viewerOf(window) && viewerOf(window)->isVisible());
    HelpViewer* viewer = viewerOf(window);
    QTextBrowser* browser = viewer->browser();
    auto* back = viewer->findChild<QToolButton*>(QStringLiteral("helpBack"));
    QVERIFY(!back->isEnabled());

    followLink(browser, QStringLiteral("CATENA.htm"));
    QCOMPARE(pageOf(viewer), QStringLiteral("CATENA.htm"));
    QVERIFY(viewer->windowTitle().startsWith("Descrizione del gioco"));
    followLink(browser, QStringLiteral("#doppia"));
    QCOMPARE(browser->source().fragment(), QStringLiteral("doppia"));

    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(browser->source().fragment(), QString());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(pageOf(viewer), QStringLiteral("CATENAH.HTM"));
    QVERIFY(!back->isEnabled());
    QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(pageOf(viewer), QStringLiteral("CATENA.htm"));

    QTest::keyClick(browser, Qt::Key_Escape);
    QVERIFY(!viewer->isVisible());
    QVERIFY(!window.platform().ending());
}

void HelpViewerTest::viewer_wrapsEveryLine_withoutScrollingSideways_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("istruzioni") << QStringLiteral("CATENAH.HTM"); // a JSON line of 214 characters
    QTest::newRow("gioco") << QStringLiteral("CATENA.htm");
}

// At the viewer's own size and at a narrow one, a long example wraps instead of hiding its end.
void HelpViewerTest::viewer_wrapsEveryLine_withoutScrollingSideways() {
    QFETCH(QString, page);
    HelpViewer viewer;
    viewer.showPage(QUrl::fromLocalFile(QStringLiteral(CATENA_HELP_DIR "/contiene/") + page));
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    for (const int width : {760, 420}) {
        viewer.resize(width, 560);
        QTRY_COMPARE(viewer.browser()->horizontalScrollBar()->maximum(), 0);
    }
}

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
