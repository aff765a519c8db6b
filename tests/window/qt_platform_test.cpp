// The window's platform on its own: the file chooser on what the record asks, the real dialogs
// and message box, the current folder, addresses, and ending.
#include "open_file_dialog.h"
#include "qt_platform.h"
#include "scripted_chooser.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <sys/stat.h>

using namespace catena;
using catena::test::ScriptedChooser;
using catena::test::whenModal;

namespace {

// The record as the program's chooser fills it before each call.
OPENFILENAME chooserRecord(const QString& folder) {
    // The name buffers hold 254 characters while the stated maxima are 255.
    // acceptedFile_isWrittenWithItsNulAndMadeCurrent relies on both the size and the filling of
    // spaces to see exactly which bytes an answer overwrites.
    OPENFILENAME ofn;
    ofn.lStructSize = 76;
    // The length has to be given, since a std::string built from the bare literal would stop at
    // the first NUL and lose the pattern. The 24 bytes are 17 of name, a NUL, 5 of pattern and a
    // NUL.
    ofn.lpstrFilter = std::string("Files txt (*.txt)\0*.txt\0", 24);
    ofn.lpstrFile = std::string(254, ' ');
    ofn.nMaxFile = 255;
    ofn.lpstrFileTitle = std::string(254, ' ');
    ofn.nMaxFileTitle = 255;
    // The record carries folder names as bytes in the file system's encoding, so the QString is
    // encoded here rather than converted with toStdString(), which is UTF-8 regardless.
    ofn.lpstrInitialDir = QFile::encodeName(folder).toStdString();
    ofn.lpstrTitle = "Scegli il file da aprire";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    return ofn;
}

QString makeFile(const QString& path) {
    QFile file(path);
    // QVERIFY leaves its function with a plain return, which would not compile in one that returns
    // a QString, so it sits in a lambda. A failed open marks the test as failed, yet the path is
    // still returned.
    [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
    return QFileInfo(path).absoluteFilePath();
}

// Once a file dialog is up, `check` looks at it, then `name` goes into its name field and its
// accept button is clicked. selectFile() would leave the field as it is whenever the dialog has
// been activated by then (the field then has the focus), and the click would then find no name
// and keep the dialog open. A dialog still open afterwards (a check failed, or the click did not
// take the name) is closed, so that the test fails instead of waiting; `closedByTheClick` tells
// which.
void acceptWhenUp(const QString& name, const std::function<void(QFileDialog*)>& check,
                  bool& closedByTheClick) {
    // Cleared before anything is shown, so a dialog that never comes up also reads as not closed
    // by the click.
    closedByTheClick = false;
    // The caller opens the dialog only after this function has returned, so `name` and `check` are
    // captured by copy. The flag is captured by reference and has to outlive the dialog's run.
    whenModal<QFileDialog>([name, check, &closedByTheClick](QFileDialog* dialog) {
        // A failing QVERIFY returns from this inner lambda alone, so the closing step below it
        // still runs and the blocking call under test can return.
        [&] {
            check(dialog);
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QVERIFY(field && buttons);
            field->setText(name);
            // The button is found by its standard role and not by its text, so the same helper
            // serves the file dialog ("Apri") and the folder dialog ("Scegli").
            QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
            // An accepted dialog is hidden before the click returns, so one that is still visible
            // has refused the name. This must be read before the fallback below, which hides the
            // dialog as well.
            closedByTheClick = !dialog->isVisible();
        }();
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Puts the current folder back at the end of a test, whichever check made it return. The current
// folder belongs to the whole process, so a change left behind would reach the tests that follow.
// The tests declare the guard before their temporary folder, so it is destroyed after it and
// restores the old folder once the temporary one is gone.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : m_folder(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(m_folder); }

private:
    QString m_folder;
};

} // namespace

// Qt Test runs each private slot as a test, with init() before each one and the `_data` slots
// supplying rows to the test of the same name. Tests that need the real dialogs build the platform
// over a DialogChooser and must arrange the dialog's answer before the blocking call. The others
// that need a platform use a ScriptedChooser, whose answers are queued beforehand and which shows
// nothing.
class QtPlatformTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt's file dialog keeps its state in QtProject.conf: in the test's own folder, and none
    // kept from another run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
            .remove(QStringLiteral("FileDialog"));
    }
    void nameFilters_comeFromTheRecordsPairs_data();
    void nameFilters_comeFromTheRecordsPairs();
    void request_isWhatTheRecordAsks();
    void dialog_isSetUpAsRequested();
    void realDialog_givesTheChosenFileOrNothing();
    void realFolderDialog_givesTheChosenFolderOrNothing();
    void acceptedFile_isWrittenWithItsNulAndMadeCurrent();
    void acceptedFile_mustExistWhenAsked();
    void chooser_isAskedOverTheWindow_andAnswersThroughTheRecord();
    void currentFolder_fallsBackToHomeWhenRemoved();
    void setCurrentFolder_givesTheReason_data();
    void setCurrentFolder_givesTheReason();
    void openAddress_refusesWhatIsNoAddress();
    void showFailure_isAModalWarning();
    void endProgram_outsideALoopLeavesLaterLoopsAlone();
};

// Each filter is given with its byte count because the texts are separated by NULs. The rows cover
// a name that already shows its pattern and is kept as it is, and one that lacks it and gets it
// appended, with the semicolons turned into spaces: "Testi" with "*.txt;*.asc" becomes "Testi
// (*.txt *.asc)".
void QtPlatformTest::nameFilters_comeFromTheRecordsPairs_data() {
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QStringList>("expected");
    // These 24 bytes end right after the last pair's NUL, so the list may also finish with the
    // string itself, without an empty text to close it.
    QTest::addRow("the chooser's")
        << QByteArray("Files txt (*.txt)\0*.txt\0", 24) << QStringList{"Files txt (*.txt)"};
    QTest::addRow("patterns added")
        << QByteArray("Testi\0*.txt;*.asc\0\0", 19) << QStringList{"Testi (*.txt *.asc)"};
    QTest::addRow("two pairs") << QByteArray("A (*.a)\0*.a\0B\0*.b\0\0", 20)
                               << QStringList{"A (*.a)", "B (*.b)"};
    // The NUL at offset 6 follows the one that ends "*.a", which makes an empty text there.
    // Reading stops at it, so the pair of "B" behind it must not appear. The count of 14 includes
    // the literal's own closing NUL.
    QTest::addRow("ends at an empty text")
        << QByteArray("A\0*.a\0\0B\0*.b\0", 14) << QStringList{"A (*.a)"};
    QTest::addRow("none") << QByteArray() << QStringList{};
}

void QtPlatformTest::nameFilters_comeFromTheRecordsPairs() {
    QFETCH(QByteArray, filter);
    QFETCH(QStringList, expected);
    // The conversion to std::string goes by length, so the NULs inside the filter reach the
    // parser.
    QCOMPARE(nameFiltersOf(FileFiltersOf(filter.toStdString())), expected);
}

void QtPlatformTest::request_isWhatTheRecordAsks() {
    QWidget owner;
    const OPENFILENAME ofn = chooserRecord(QStringLiteral("/tmp/una cartella"));
    // The owner is passed beside the record: chooserRecord() leaves hwndOwner alone, so the widget
    // can only come from this argument.
    const OpenDialogRequest request = openDialogRequest(OpenFileRequestOf(ofn), &owner);
    QCOMPARE(request.owner, &owner);
    QCOMPARE(request.title, QStringLiteral("Scegli il file da aprire"));
    QCOMPARE(request.initialFolder, QStringLiteral("/tmp/una cartella"));
    QCOMPARE(request.initialName, QString()); // the buffer holds only spaces
    QCOMPARE(request.nameFilters, QStringList({"Files txt (*.txt)"}));
    // Follows from OFN_FILEMUSTEXIST in the record's flags.
    QVERIFY(request.mustExist);
}

void QtPlatformTest::dialog_isSetUpAsRequested() {
    QTemporaryDir folder;
    QWidget owner;
    OpenDialogRequest request;
    request.owner = &owner;
    request.title = QStringLiteral("Scegli il file da aprire");
    request.initialFolder = folder.path();
    request.nameFilters = {QStringLiteral("Files txt (*.txt)")};
    request.mustExist = true;

    // Declared after its parent so that it is destroyed first. In the other order the owner would
    // delete its child, which lives on the stack.
    QFileDialog dialog(&owner);
    configureOpenDialog(dialog, request);
    QCOMPARE(dialog.windowTitle(), request.title);
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog.nameFilters(), request.nameFilters);
    QCOMPARE(dialog.selectedNameFilter(), request.nameFilters.first());
    QCOMPARE(dialog.directory().absolutePath(), QDir(folder.path()).absolutePath());
    QCOMPARE(dialog.labelText(QFileDialog::Accept), QStringLiteral("Apri"));
    QCOMPARE(dialog.labelText(QFileDialog::Reject), QStringLiteral("Annulla"));

    // The same request without an owner and without the need for an existing file: with no window
    // to block, the dialog is modal to the whole application, and a name that does not exist yet
    // may be given.
    request.owner = nullptr;
    request.mustExist = false;
    QFileDialog free;
    configureOpenDialog(free, request);
    QCOMPARE(free.windowModality(), Qt::ApplicationModal);
    QCOMPARE(free.fileMode(), QFileDialog::AnyFile);
}

void QtPlatformTest::realDialog_givesTheChosenFileOrNothing() {
    const CurrentFolderGuard guard;
    QTemporaryDir folder;
    const QString path = makeFile(folder.filePath("parole.txt"));
    DialogChooser chooser;
    QtPlatform platform(chooser);
    OPENFILENAME ofn = chooserRecord(folder.path());

    bool closedByTheClick = false;
    // Arranged before the call below, which does not return until the dialog is closed.
    acceptWhenUp(
        path,
        [&](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Scegli il file da aprire"));
            QCOMPARE(dialog->nameFilters(), QStringList({"Files txt (*.txt)"}));
            QCOMPARE(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
        },
        closedByTheClick);
    QCOMPARE(platform.GetOpenFileNameA(ofn), 1);
    QVERIFY(closedByTheClick);
    // Only the part before the NUL is the path. The buffer keeps its full length, so comparing all
    // of it would fail.
    QCOMPARE(ofn.lpstrFile.substr(0, ofn.lpstrFile.find('\0')),
             QFile::encodeName(path).toStdString());
    QCOMPARE(QDir::currentPath(), folder.path());

    whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    // The record is used again as the first call left it, with the accepted path in its buffer. A
    // rejected dialog must still give 0.
    QCOMPARE(platform.GetOpenFileNameA(ofn), 0);
}

void QtPlatformTest::realFolderDialog_givesTheChosenFolderOrNothing() {
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("resoconti"));
    QWidget window;
    window.show();
    DialogChooser chooser;
    QtPlatform platform(chooser);
    // The attached window becomes the dialog's parent, which the check below looks at. No callback
    // is given, as this test does not watch the updates.
    platform.attachWindow(&window, {});

    bool closedByTheClick = false;
    acceptWhenUp(
        folder.filePath("resoconti"),
        [&](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Cartella dei resoconti"));
            QCOMPARE(dialog->parentWidget(), &window);
            QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
            QCOMPARE(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
            QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("Scegli"));
        },
        closedByTheClick);
    // Goes through the parent of the chosen folder: the dialog starts in folder.path(), and
    // "resoconti" is typed as a full path into the name field.
    QCOMPARE(platform.chooseFolder(QStringLiteral("Cartella dei resoconti"), folder.path()),
             std::optional<QString>(folder.filePath("resoconti")));
    QVERIFY(closedByTheClick);

    whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QCOMPARE(platform.chooseFolder(QStringLiteral("Cartella dei resoconti"), folder.path()),
             std::nullopt);
}

// The accented letter in the folder's name takes more than one byte in UTF-8, so the test tells
// apart lengths and offsets counted in bytes from those counted in characters. That is why it
// measures `bytes` and not `path`.
void QtPlatformTest::acceptedFile_isWrittenWithItsNulAndMadeCurrent() {
    const CurrentFolderGuard guard;
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("città"));
    const QString path = makeFile(folder.filePath("città/parole.txt"));
    const QByteArray bytes = QFile::encodeName(path);
    OPENFILENAME ofn = chooserRecord(QDir::rootPath());
    ScriptedChooser chooser;
    QtPlatform platform(chooser);
    chooser.answerOpen(path);

    QCOMPARE(platform.GetOpenFileNameA(ofn), 1);
    // The answer is written into the buffer in place and does not resize it. For a path of 40
    // bytes, the NUL is the 41st and the remaining 213 characters are still spaces.
    QCOMPARE(ofn.lpstrFile.size(), std::size_t(254));
    QCOMPARE(ofn.lpstrFile.substr(0, std::size_t(bytes.size()) + 1), bytes.toStdString() + '\0');
    QCOMPARE(ofn.lpstrFile.substr(std::size_t(bytes.size()) + 1),
             std::string(254 - std::size_t(bytes.size()) - 1, ' '));
    // The explicit 12 takes in the 10 letters of the name, its NUL and the first untouched space.
    QCOMPARE(ofn.lpstrFileTitle.substr(0, 12), std::string("parole.txt\0 ", 12));
    // Both offsets count bytes from the start of lpstrFile. In UTF-8, "/tmp/x/città/parole.txt"
    // would give 14 for the name, where counting characters gives 13, and 21 for the extension,
    // which starts after the dot.
    QCOMPARE(ofn.lpstrFile.substr(ofn.nFileOffset, 10), std::string("parole.txt"));
    QCOMPARE(ofn.lpstrFile.substr(ofn.nFileExtension, 3), std::string("txt"));
    QCOMPARE(QDir::currentPath(), QFileInfo(path).absolutePath());
}

void QtPlatformTest::acceptedFile_mustExistWhenAsked() {
    const CurrentFolderGuard guard;
    QTemporaryDir folder;
    const QString missing = folder.filePath("manca.txt");
    QCOMPARE(chosenFilePath(missing, true), std::nullopt);
    QCOMPARE(chosenFilePath(folder.path(), true), std::nullopt); // a folder is no file
    QCOMPARE(chosenFilePath(missing, false),
             std::optional<std::string>(QFile::encodeName(missing).toStdString()));

    // A pipe exists: it is taken, and the load says why it cannot read it.
    const QString pipe = folder.filePath("tubo.txt");
    // Opening a pipe for reading normally waits for a writer, and there is none here. The
    // existence check therefore has to look at the file without opening it, or the test would
    // hang.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    QCOMPARE(chosenFilePath(pipe, true),
             std::optional<std::string>(QFile::encodeName(pipe).toStdString()));
}

// The window's tests answer the chooser in its place: what it is asked and what it answers go
// through the same record as the dialog's.
void QtPlatformTest::chooser_isAskedOverTheWindow_andAnswersThroughTheRecord() {
    const CurrentFolderGuard guard;
    QTemporaryDir folder;
    const QString path = makeFile(folder.filePath("parole.txt"));
    QWidget window;
    ScriptedChooser chooser;
    QtPlatform platform(chooser);
    int mirrored = 0;
    platform.attachWindow(&window, [&mirrored] { ++mirrored; });
    // Two answers are queued, a path and a cancel. The first two calls below take them in this
    // order, and the third finds the queue empty.
    chooser.answerOpen(path);
    chooser.answerOpen(std::nullopt);

    OPENFILENAME ofn = chooserRecord(QDir::rootPath());
    // The request's owner comes from the record, so it is set here and cleared later on, while the
    // same window stays attached throughout.
    ofn.hwndOwner = &window;
    QCOMPARE(platform.GetOpenFileNameA(ofn), 1);
    QCOMPARE(ofn.lpstrFile.substr(0, ofn.lpstrFile.find('\0')),
             QFile::encodeName(path).toStdString());
    QVERIFY(chooser.lastOpenRequest());
    QCOMPARE(chooser.lastOpenRequest()->owner, &window);
    QCOMPARE(chooser.lastOpenRequest()->title, QStringLiteral("Scegli il file da aprire"));
    QCOMPARE(QDir::currentPath(), folder.path());
    QVERIFY(mirrored >= 1); // the window is up to date before the chooser takes over

    QCOMPARE(platform.GetOpenFileNameA(ofn), 0); // cancelled
    QCOMPARE(platform.GetOpenFileNameA(ofn), 0); // no answer left: cancelled, never shown

    // A record of no window of the platform's: the chooser is modal to the application.
    ofn.hwndOwner = nullptr;
    chooser.answerOpen(path);
    QCOMPARE(platform.GetOpenFileNameA(ofn), 1);
    QCOMPARE(chooser.lastOpenRequest()->owner, nullptr);

    // The folder chooser over the window, the same way.
    chooser.answerFolder(folder.path());
    // No owner is passed here: the folder chooser takes the attached window, even though the
    // record's owner was cleared above.
    QCOMPARE(platform.chooseFolder(QStringLiteral("Cartella dei resoconti"), QDir::rootPath()),
             std::optional<QString>(folder.path()));
    QVERIFY(chooser.lastFolderRequest());
    QCOMPARE(chooser.lastFolderRequest()->owner, &window);
    QCOMPARE(chooser.lastFolderRequest()->title, QStringLiteral("Cartella dei resoconti"));
    QCOMPARE(chooser.lastFolderRequest()->start, QDir::rootPath());
    // The folder queue held one answer, now used up, so this call counts as a cancel.
    QCOMPARE(platform.chooseFolder(QStringLiteral("Cartella dei resoconti"), QDir::rootPath()),
             std::nullopt);
}

void QtPlatformTest::currentFolder_fallsBackToHomeWhenRemoved() {
    const CurrentFolderGuard guard;
    ScriptedChooser chooser;
    QtPlatform platform(chooser);
    // Held by pointer so that the folder can be removed in the middle of the test, while it is
    // still the process's current folder.
    auto folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(folder->path()));
    QCOMPARE(platform.CurrentFolder(), QFile::encodeName(folder->path()).toStdString());
    folder.reset();
    QCOMPARE(platform.CurrentFolder(), QFile::encodeName(QDir::homePath()).toStdString());
}

// An error of 0 stands for success. "manca" is never created, which gives ENOENT, while "file.txt"
// exists but is no folder, which gives ENOTDIR.
void QtPlatformTest::setCurrentFolder_givesTheReason_data() {
    QTest::addColumn<QString>("inside");
    QTest::addColumn<int>("error");
    QTest::addRow("missing") << "manca" << ENOENT;
    QTest::addRow("a file") << "file.txt" << ENOTDIR;
    QTest::addRow("a folder") << "cartella" << 0;
}

void QtPlatformTest::setCurrentFolder_givesTheReason() {
    QFETCH(QString, inside);
    QFETCH(int, error);
    const CurrentFolderGuard guard;
    QTemporaryDir folder;
    makeFile(folder.filePath("file.txt"));
    QDir(folder.path()).mkdir("cartella");
    ScriptedChooser chooser;
    QtPlatform platform(chooser);
    int got = 0;
    const bool done =
        platform.SetCurrentFolder(QFile::encodeName(folder.filePath(inside)).toStdString(), got);
    // The returned bool and the error must agree: true comes with 0, false with the reason.
    QCOMPARE(done, error == 0);
    QCOMPARE(got, error);
    if (done)
        QCOMPARE(QDir::currentPath(), folder.filePath(inside));
}

void QtPlatformTest::openAddress_refusesWhatIsNoAddress() {
    ScriptedChooser chooser;
    QtPlatform platform(chooser);
    // From here on the test can read the accepted addresses back through openedAddresses().
    platform.captureAddresses();
    std::string reason;
    QVERIFY(!platform.OpenAddress("contiene/CATENAH.HTM", reason));
    QVERIFY(!reason.empty());
    QVERIFY(platform.openedAddresses().isEmpty());
    QVERIFY(platform.OpenAddress("file:///aiuto/contiene/CATENAH.HTM", reason));
    QCOMPARE(platform.openedAddresses(), QStringList({"file:///aiuto/contiene/CATENAH.HTM"}));
}

void QtPlatformTest::showFailure_isAModalWarning() {
    QWidget window;
    window.show();
    ScriptedChooser chooser;
    QtPlatform platform(chooser);
    int mirrored = 0;
    platform.attachWindow(&window, [&mirrored] { ++mirrored; });
    // Filled while the box is up. If no box appears it stays empty, and the comparisons after the
    // call fail.
    QString shown;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("catena"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->parentWidget(), &window);
        shown = box->text();
        // ShowFailure waits for the box to close, so it is accepted here to let the test go on.
        box->accept();
    });
    platform.ShowFailure({.kind = FailureKind::WriteReport,
                          .path = "/manca",
                          .error = ENOENT,
                          .file = "CatErrori.txt"});
    QCOMPARE(shown, QString::fromUtf8(FailureMessage({.kind = FailureKind::WriteReport,
                                                      .path = "/manca",
                                                      .error = ENOENT,
                                                      .file = "CatErrori.txt"})));
    // Checked apart from the comparison above, which would also hold if FailureMessage left the
    // file's name out.
    QVERIFY(shown.contains("CatErrori.txt"));
    // The window is brought up to date before the box takes over (how often is the toolkit's
    // business).
    QVERIFY(mirrored >= 1);
}

void QtPlatformTest::endProgram_outsideALoopLeavesLaterLoopsAlone() {
    ScriptedChooser chooser;
    QtPlatform platform(chooser);
    // Called with no event loop running. The ending is remembered by the platform, and DoEvents
    // reports it by returning false.
    platform.EndProgram();
    QVERIFY(platform.ending());
    QVERIFY(!platform.DoEvents());

    QEventLoop loop;
    bool ranOn = false;
    // The loop must last until its own quit() at 30 ms. Had the earlier EndProgram reached it,
    // exec() would return before the timer fired and `ranOn` would still be false.
    QTimer::singleShot(30, [&] {
        ranOn = true;
        loop.quit();
    });
    loop.exec();
    QVERIFY(ranOn);
}

// Supplies a main that creates the application object before the tests run, which the widgets and
// dialogs here need.
QTEST_MAIN(QtPlatformTest)
#include "qt_platform_test.moc"
