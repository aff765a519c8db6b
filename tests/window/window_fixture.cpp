// Shared helpers of the window tests.
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace catena::test {

// Builds the word file most window tests load, drives a live Form1 with mouse events and reads
// back what its controls show. A WindowUnderTest prepares folders, settings and window in that
// order; load, checkDoubles and checkChain then press its buttons through clickButton. The reading
// helpers find controls by object name. A failed check ends just the helper or lambda it stands
// in, so the calling code runs on.
QByteArray chainFile() {
    QStringList words =
        QStringLiteral("MARE MARI CARI CASA CASE CANE PANE PANI PALI PALA CASA COSA "
                       "=SOLE SOLI SOLITARIO SOLITARI TRE TRA TIRA MIRA MIRO GIRO "
                       "GIRA GARA CARA CASA RASA RANA")
            .split(u' ');
    for (char c = 'B'; c <= 'Z'; ++c)
        words << QStringLiteral("RAN") + QChar(c);
    // Runs downwards so that RANZ is followed by RAOZ, one letter apart; RAOA there would change
    // two letters at once. The sum is 28 + 25 + 26 + 1 = 80 words.
    for (char c = 'Z'; c >= 'A'; --c)
        words << QStringLiteral("RAO") + QChar(c);
    words << QStringLiteral("X");
    words.prepend(QStringLiteral(" commento")); // ignored: it begins with a space
    return words.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

QStringList controlNames() {
    return {"nuinput",   "nuoutput",  "nuLett",    "nuDoppi",   "nuErrori",  "Label1", "Label2",
            "Label4",    "Label3",    "Label5",    "List1",     "List2",     "List4",  "List3",
            "List5",     "Label8(3)", "Label8(2)", "Label8(1)", "Label8(0)", "CmdVai", "CmdDoppi",
            "CmdCatena", "CmdEsci",   "Label7",    "Label9"};
}

QSet<QString> shownControls(const Form1& window) {
    QSet<QString> shown;
    for (const QString& name : controlNames()) {
        const auto* control = window.findChild<QWidget*>(name);
        // isVisibleTo does not ask whether the window itself is on screen. A name with no widget
        // is skipped without a failure.
        if (control && control->isVisibleTo(&window))
            shown.insert(name);
    }
    return shown;
}

QAbstractItemView* listNamed(const Form1& window, const QString& name) {
    return window.findChild<QAbstractItemView*>(name);
}

QStringList rowsOf(const QAbstractItemView* view) {
    QStringList rows;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

int highlightedRow(const QAbstractItemView* view) {
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    // QCOMPARE returns without a value, which an int function cannot do, hence the lambda. After a
    // failure the first selected row is still returned.
    [&] {
        QCOMPARE(selected.size(), 1);
        QCOMPARE(view->currentIndex(), selected.first());
    }();
    return selected.first().row();
}

bool rowInView(const QAbstractItemView* view, int row) {
    const QRect place = view->visualRect(view->model()->index(row, 0));
    // A row outside the model has an empty rectangle and gives false.
    return !place.isEmpty() && view->viewport()->rect().contains(place);
}

void clickRow(QAbstractItemView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    QVERIFY(index.isValid());
    const QRect place = view->visualRect(index);
    // Only the middle of the row must be visible, a looser test than rowInView. Nothing scrolls
    // here, so the caller brings the row into view first.
    QVERIFY2(view->viewport()->rect().contains(place.center()), "the row is not in view");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
}

void clickButton(const Form1& window, const QString& name) {
    auto* button = window.findChild<QPushButton*>(name);
    QVERIFY(button);
    QVERIFY2(button->isVisible(), qPrintable(name + " is not shown"));
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickMenuItem(Form1& window, const QString& menuName, const QString& itemName) {
    QMenuBar* bar = window.menuBar();
    auto* menu = window.findChild<QMenu*>(menuName);
    auto* item = window.findChild<QAction*>(itemName);
    QVERIFY(menu && item);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The item is clicked only once the menu is up; the second wait lets the caller go on with the
    // menu closed.
    QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QVERIFY(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
}

WindowUnderTest::WindowUnderTest(const QString& reportFolder)
    : WindowUnderTest(reportFolder, [](Settings&) {}) {}

WindowUnderTest::WindowUnderTest(const QString& reportFolder,
                                 const std::function<void(Settings&)>& adjust,
                                 const QString& settingsFile) {
    m_reportFolder = reportFolder;
    // Only the default folder is created here; a path given by the test is used as it stands.
    if (m_reportFolder.isEmpty()) {
        m_reportFolder = m_files.filePath(QStringLiteral("resoconti"));
        QDir().mkpath(m_reportFolder);
    }
    // The chooser opens in the current folder; keep it inside the test's own folder.
    QDir::setCurrent(m_files.path());
    Settings settings{QFile::encodeName(m_reportFolder).toStdString(), "file:///aiuto/"};
    adjust(settings);
    m_window = std::make_unique<Form1>(
        settingsFile.isEmpty()
            ? SettingsFile(settings)
            : SettingsFile::Read(QFile::encodeName(settingsFile).toStdString(), settings),
        m_chooser);
    // Capturing starts before show, so that it also covers what the window does while appearing.
    m_window->platform().captureMessages();
    m_window->platform().captureAddresses();
    m_window->show();
    [this] { QVERIFY(QTest::qWaitForWindowExposed(m_window.get())); }();
}

QString WindowUnderTest::writeFile(const QString& name, const QByteArray& bytes) const {
    const QString path = m_files.filePath(name);
    QFile file(path);
    // Without the Text flag the bytes are written unchanged, CR LF included. The file closes when
    // the function returns, so the caller finds it complete.
    [&] {
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }();
    return path;
}

void WindowUnderTest::load(const QString& path) {
    // The answer must be in place before the click, which is what makes the window ask for it.
    m_chooser.answerOpen(path);
    clickButton(*m_window, QStringLiteral("CmdVai"));
}

void WindowUnderTest::checkDoubles() {
    clickButton(*m_window, QStringLiteral("CmdDoppi"));
}

void WindowUnderTest::checkChain() {
    clickButton(*m_window, QStringLiteral("CmdCatena"));
}

} // namespace catena::test
