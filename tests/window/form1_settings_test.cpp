// The window and its settings file: every action that writes it changes only its own key's
// line, whatever else the user wrote; the first CARICA of a window started in "/" or the home
// folder opens where the user's files are; Strumenti -> "Cartella dei resoconti…".
#include "recent_files.h"
#include "settings_file.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <fstream>

using namespace catena;
using namespace catena::test;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the missing parent folders first. A QVERIFY that fails here leaves only this helper; the
// test is marked as failed but goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A path in the bytes of the file system, the form in which the settings keep it.
std::string bytesOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Spaces around the key do not count: "ReportFolder = x" is a line of ReportFolder. A line without
// "=" or beginning with it has no key, and "# ReportFolder=x" has another one.
bool isLineOf(const QByteArray& line, const QString& key) {
    const qsizetype equals = line.indexOf('=');
    return equals > 0 && line.first(equals).trimmed() == key.toUtf8();
}

// The lines of the file but those of `key`, each with its line end.
QByteArrayList linesWithout(const QByteArray& file, const QString& key) {
    // Gives what an action must leave alone. An empty key takes nothing out.
    QByteArrayList lines;
    qsizetype start = 0;
    while (start < file.size()) {
        qsizetype end = file.indexOf('\n', start);
        // The line end stays with its line, so a change from CR LF to LF shows as a difference. A
        // last line without an end goes up to the end of the file.
        end = end < 0 ? file.size() : end + 1;
        const QByteArray line = file.mid(start, end - start);
        if (key.isEmpty() || !isLineOf(line, key))
            lines << line;
        start = end;
    }
    if (!lines.isEmpty() && !lines.last().endsWith('\n'))
        lines.last() += '\n'; // a key after the last line gives that line its end
    return lines;
}

// The tests ask for exactly 1: a key already there is replaced and a missing one added, with no
// second line for it.
int linesOf(const QByteArray& file, const QString& key) {
    int count = 0;
    for (const QByteArray& line : file.split('\n'))
        count += isLineOf(line, key) ? 1 : 0;
    return count;
}

// The names File recenti must keep.
const QStringList OddNames = {QStringLiteral("a,b.txt"),
                              QStringLiteral("spazi = ; # \"virgolette\" città.txt"),
                              QStringLiteral("perché 'apici' & più.txt")};

// The recent files of `folder` as today's program writes them: file addresses, one space apart.
QByteArray todaysRecentLine(const QString& folder) {
    // In a fully encoded address a space is %20 and "#" is %23, so the single spaces between
    // addresses cannot be mistaken for spaces in a name. No line end is added; the template around
    // it has its own.
    QStringList addresses;
    for (const QString& name : OddNames)
        addresses << QUrl::fromLocalFile(folder + u'/' + name).toString(QUrl::FullyEncoded);
    return "RecentFiles=" + addresses.join(u' ').toUtf8();
}

int recentCount(const Form1& window) {
    return int(window.settings().Values().RecentFiles.size());
}

// Passed through the test table as an int and cast back in the switch.
enum class Action { SimpleChain, DoubleChain, Dictionary, Load, RecentGone, SaveReports, Folder };

} // namespace

class Form1SettingsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void everyAction_changesOnlyItsKeysLine_data();
    void everyAction_changesOnlyItsKeysLine();
    void firstChooser_opensWhereTheFilesAre_data();
    void firstChooser_opensWhereTheFilesAre();
    void recentFileNamedInOtherBytesThanUtf8_loadsAndKeepsItsName();
    void settingsThatCannotBeWritten_areToldOnce_andHoldForTheRun();
    void reportFolderItem_choosesWhereTheReportsGo();
    void reportsThatCannotBeWritten_nameTheItem();
};

// Every file is crossed with every action, four by seven, which gives 28 rows with names such as
// "comments, CARICA".
void Form1SettingsTest::everyAction_changesOnlyItsKeysLine_data() {
    // "@" stands for the test's folder; "%RECENT%" for the line of recent files.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("key"); // the key whose line changes; "" for none

    // The files differ in what a careless rewrite would lose: comments and blank lines, CR LF,
    // unknown keys and a second section, and a last line without an end.
    const QList<std::pair<const char*, QByteArray>> files = {
        {"comments", "; impostazioni di Giulia\n# cartella dei resoconti\n"
                     "ReportFolder = @/resoconti\n\n%RECENT%\n# fine\n"},
        {"unknown keys and another section",
         "[General]\r\nColore=rosso\r\n%RECENT%\r\nDictionary=false\r\n\r\n"
         "; la mia sezione\r\n[Altro]\r\nChiave=valore\r\n"},
        {"no line end at the end", "# mia\n%RECENT%"},
        {"odd names only", "%RECENT%\n"},
    };
    // An empty key means that the file must stay the same byte for byte: the kind of chain and the
    // saving of reports are not kept in the settings.
    const QList<std::tuple<const char*, Action, const char*>> actions = {
        {"Catena semplice", Action::SimpleChain, ""},
        {"Catena doppia", Action::DoubleChain, ""},
        {"dizionario", Action::Dictionary, "Dictionary"},
        {"CARICA", Action::Load, "RecentFiles"},
        {"file recente sparito", Action::RecentGone, "RecentFiles"},
        {"Ctrl+S", Action::SaveReports, ""},
        {"Cartella dei resoconti", Action::Folder, "ReportFolder"},
    };
    for (const auto& [fileName, bytes] : files)
        for (const auto& [actionName, action, key] : actions)
            QTest::addRow("%s, %s", fileName, actionName)
                << bytes << int(action) << QString::fromLatin1(key);
}

void Form1SettingsTest::everyAction_changesOnlyItsKeysLine() {
    QFETCH(QByteArray, file);
    QFETCH(int, action);
    QFETCH(QString, key);
    // Declared before the window so that the settings and report folders are still there while it
    // closes.
    QTemporaryDir base;
    const QString folder = base.path();
    const QString settingsPath = base.filePath("config/catena/catena.conf");
    QDir().mkpath(base.filePath("resoconti"));
    QDir().mkpath(base.filePath("altri resoconti, nuovi"));
    for (const QString& name : OddNames)
        writeFile(base.filePath(name), "CASA\nCASSA\n");
    // The file is filled in before it is written and stays in this variable, which later serves as
    // the expected text.
    file.replace("%RECENT%", todaysRecentLine(folder)).replace('@', QFile::encodeName(folder));
    writeFile(settingsPath, file);

    // The dictionary path leads nowhere, so the result does not depend on a word list installed on
    // the machine.
    WindowUnderTest test(
        base.filePath("resoconti"), [](Settings& s) { s.DictionaryPath = "/non/esiste/parole"; },
        settingsPath);
    Form1& window = test.window();
    // All the odd names were read as separate files. Without this, an action could seem to keep a
    // list that was never understood.
    QCOMPARE(window.settings().Values().RecentFiles.size(), std::size_t(OddNames.size()));
    switch (Action(action)) {
    case Action::SimpleChain:
        clickMenuItem(window, "Strumenti", "mCatenaSemplice");
        break;
    case Action::DoubleChain:
        clickMenuItem(window, "Strumenti", "mCatenaDoppia");
        break;
    case Action::Dictionary:
        clickMenuItem(window, "Strumenti", "mDizionario");
        break;
    case Action::Load:
        test.load(test.writeFile("nuovo, mio.txt", "MARE\n"));
        break;
    case Action::RecentGone:
        // The file goes away only after the window has read the list. Entry 1 of the menu is then
        // OddNames[1], as the menu keeps the order of the settings.
        QVERIFY(QFile::remove(base.filePath(OddNames[1])));
        window.findChild<QMenu*>("mRecenti")->actions()[1]->trigger();
        break;
    case Action::SaveReports:
        // Saves with nothing loaded; what matters here is that the settings file is not touched.
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        break;
    case Action::Folder:
        test.chooser().answerFolder(base.filePath("altri resoconti, nuovi"));
        clickMenuItem(window, "Strumenti", "mCartellaResoconti");
        break;
    }

    const QByteArray after = readFile(settingsPath);
    // All the other lines must be the same, in the same order and with the same line ends.
    QCOMPARE(linesWithout(after, key), linesWithout(file, key));
    if (key.isEmpty()) {
        // Stricter than the comparison above, which gives a last line its end on both sides and so
        // would not notice one added to the file.
        QCOMPARE(after, file);
        return;
    }
    QCOMPARE(linesOf(after, key), 1);
    // What the line says is what the window shows now.
    const SettingsFile again = SettingsFile::Read(bytesOf(settingsPath), Settings{});
    // The file is read again from the disk with plain defaults, so these values come from what was
    // written and not from the window's memory.
    QCOMPARE(again.Values().RecentFiles, window.settings().Values().RecentFiles);
    QCOMPARE(again.Values().Dictionary, window.settings().Values().Dictionary);
    if (key == QLatin1String("ReportFolder"))
        QCOMPARE(QString::fromStdString(again.Values().ReportFolder),
                 base.filePath("altri resoconti, nuovi"));
    // A file just loaded goes to the front of the list.
    if (Action(action) == Action::Load)
        QCOMPARE(again.Values().RecentFiles.front(),
                 bytesOf(test.files().filePath("nuovo, mio.txt")));
    // Only the missing file leaves the list; the two others keep their order.
    if (Action(action) == Action::RecentGone)
        QCOMPARE(again.Values().RecentFiles,
                 (std::vector<std::string>{bytesOf(base.filePath(OddNames[0])),
                                           bytesOf(base.filePath(OddNames[2]))}));
}

// The most recent file decides only when the start folder is the root or the home folder and the
// file is still there. If it is gone or none is known, the reports folder is used. Any other start
// folder is kept, even with a recent file at hand.
void Form1SettingsTest::firstChooser_opensWhereTheFilesAre_data() {
    QTest::addColumn<QString>("start");  // "/", "~" for home, or "other"
    QTest::addColumn<QString>("recent"); // "exists", "gone" or "none"
    QTest::addColumn<QString>("opens");  // "recent", "reports" or "start"

    QTest::addRow("root, recent file there") << "/"
                                             << "exists"
                                             << "recent";
    QTest::addRow("home, recent file there") << "~"
                                             << "exists"
                                             << "recent";
    QTest::addRow("root, recent file gone") << "/"
                                            << "gone"
                                            << "reports";
    QTest::addRow("home, no recent file") << "~"
                                          << "none"
                                          << "reports";
    QTest::addRow("another folder") << "other"
                                    << "exists"
                                    << "start";
}

void Form1SettingsTest::firstChooser_opensWhereTheFilesAre() {
    QFETCH(QString, start);
    QFETCH(QString, recent);
    QFETCH(QString, opens);
    QTemporaryDir base;
    const QString settingsPath = base.filePath("catena.conf");
    QDir().mkpath(base.filePath("resoconti"));
    QDir().mkpath(base.filePath("altro"));
    const QString older = base.filePath("vecchie/catena.txt");
    const QString newest = base.filePath("nuove, mie/catena.txt");
    // This file exists but is never named in the settings, so its folder must not be proposed.
    writeFile(older, "CASA\n");
    if (recent == u"exists")
        writeFile(newest, "CASA\n");
    QByteArray settings = "; mia\n";
    // With "gone" the address is written although the file was not, so the program has to look for
    // it on the disk.
    if (recent != u"none")
        settings +=
            "RecentFiles=" + QUrl::fromLocalFile(newest).toString(QUrl::FullyEncoded).toUtf8() +
            "\n";
    writeFile(settingsPath, settings);
    WindowUnderTest test(
        base.filePath("resoconti"), [](Settings&) {}, settingsPath);
    const QString startFolder = start == u"/"   ? QDir::rootPath()
                                : start == u"~" ? QDir::homePath()
                                                : base.filePath("altro");
    // Set after the fixture is built and before the first click, so that the chooser is asked with
    // this as the current folder.
    QVERIFY(QDir::setCurrent(startFolder));

    Form1& window = test.window();
    // The second click must propose the same folder: a cancelled choice does not count as the
    // first one.
    for (int click = 0; click < 2; ++click) {
        test.chooser().answerOpen(std::nullopt); // the user cancels
        clickButton(window, "CmdVai");
        const std::optional<OpenDialogRequest>& request = test.chooser().lastOpenRequest();
        QVERIFY(request.has_value());
        const QString wanted = opens == u"recent"    ? QFileInfo(newest).path()
                               : opens == u"reports" ? base.filePath("resoconti")
                                                     : startFolder;
        // Canonical paths, because the home or temporary folder may be reached through a symbolic
        // link.
        QCOMPARE(QDir(request->initialFolder).canonicalPath(), QDir(wanted).canonicalPath());
        QCOMPARE(request->nameFilters.first(), QStringLiteral("Files txt (*.txt)"));
    }
}

void Form1SettingsTest::recentFileNamedInOtherBytesThanUtf8_loadsAndKeepsItsName() {
    QTemporaryDir base;
    // The byte E0 is "à" in Latin-1 and, followed by a space, is not valid UTF-8. The name stays
    // in a std::string and the file is written with std::ofstream, since a QString could not be
    // relied on to give the same byte back.
    const std::string latin1 = bytesOf(base.path()) + "/citt\xE0 vecchia.txt";
    std::ofstream(latin1, std::ios::binary) << "CASA\nCASSA\n";
    const QString settingsPath = base.filePath("catena.conf");
    writeFile(settingsPath,
              "# mia\nRecentFiles=" + QByteArray::fromStdString(RecentFilesText({latin1})) + "\n");
    WindowUnderTest test(
        {}, [](Settings&) {}, settingsPath);
    Form1& window = test.window();
    window.findChild<QMenu*>("mRecenti")->actions()[0]->trigger();
    QVERIFY2(window.platform().messages().isEmpty(),
             qPrintable(window.platform().messages().join(' ')));
    QCOMPARE(rowsOf(listNamed(window, "List1")), QStringList({"CASA", "CASSA"}));
    // Compared as bytes: the name passed through the menu without being changed.
    QCOMPARE(window.program().State().ChosenFile, latin1);
    QCOMPARE(window.settings().Values().RecentFiles, std::vector<std::string>{latin1});
    // The file loaded was already the only one in the list, so saving the list again gives the
    // same line.
    QCOMPARE(readFile(settingsPath),
             "# mia\nRecentFiles=" + QByteArray::fromStdString(RecentFilesText({latin1})) + "\n");
}

void Form1SettingsTest::settingsThatCannotBeWritten_areToldOnce_andHoldForTheRun() {
    QTemporaryDir base;
    // An ordinary file stands where a folder would be needed, so the settings path below it can be
    // neither made nor written.
    writeFile(base.filePath("un-file"), "non una cartella");
    const QString settingsPath = base.filePath("un-file/catena/catena.conf");
    WindowUnderTest test(
        {}, [](Settings&) {}, settingsPath);
    Form1& window = test.window();
    // Two loads, each of which changes the recent files and so tries to save; only the first
    // failure is told.
    test.load(test.writeFile("prima.txt", "CASA\n"));
    window.openFile(test.writeFile("seconda.txt", "MARE\n"));
    const QStringList& messages = window.platform().messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("Impossibile salvare le impostazioni nel file") &&
                 messages[0].contains("fino alla chiusura del programma"),
             qPrintable(messages[0]));
    // The list in memory grows all the same, with both files in it.
    QCOMPARE(recentCount(window), 2);
}

void Form1SettingsTest::reportFolderItem_choosesWhereTheReportsGo() {
    QTemporaryDir base;
    const QString settingsPath = base.filePath("catena.conf");
    writeFile(settingsPath,
              "# cartella dei resoconti\nReportFolder=" + QFile::encodeName(base.path()) + "\n");
    // With the first argument empty, the report folder is the one named in the settings file, as
    // the first check shows.
    WindowUnderTest test(
        {}, [](Settings&) {}, settingsPath);
    Form1& window = test.window();
    QCOMPARE(QString::fromStdString(window.program().State().ReportFolder), base.path());
    QtPlatform& platform = window.platform();
    ScriptedChooser& chooser = test.chooser();

    // Cancelled, and a folder that is not there: nothing changes; the latter says why.
    chooser.answerFolder(std::nullopt);
    clickMenuItem(window, "Strumenti", "mCartellaResoconti");
    const auto& request = chooser.lastFolderRequest();
    QVERIFY(request);
    QCOMPARE(request->owner, &window);
    QCOMPARE(request->title, QStringLiteral("Cartella dei resoconti"));
    QCOMPARE(request->start, base.path());
    // The second answer is a folder that was never made. It is refused with one message, and the
    // cancelled choice before it gave none.
    chooser.answerFolder(base.filePath("manca"));
    clickMenuItem(window, "Strumenti", "mCartellaResoconti");
    QCOMPARE(platform.messages().size(), 1);
    QVERIFY2(platform.messages()[0].contains("manca") && platform.messages()[0].contains("restano"),
             qPrintable(platform.messages()[0]));
    // Still the old folder after both attempts.
    QCOMPARE(QString::fromStdString(window.program().State().ReportFolder), base.path());

    // Chosen: the reports go there, and the next start finds it.
    const QString chosen = base.filePath("resoconti di Giulia");
    QVERIFY(QDir().mkpath(chosen));
    chooser.answerFolder(chosen);
    clickMenuItem(window, "Strumenti", "mCartellaResoconti");
    // Only the value has changed: the comment above it stays, and the spaces in the new name are
    // written as they are.
    QCOMPARE(readFile(settingsPath),
             "# cartella dei resoconti\nReportFolder=" + QFile::encodeName(chosen) + "\n");
    test.loadChain();
    clickButton(window, "CmdEsci");
    QVERIFY(platform.ending());
    // The reports are written even though neither check was run after the load.
    QVERIFY(QFileInfo::exists(chosen + "/CatErrori.txt"));
    QVERIFY(QFileInfo::exists(chosen + "/CatRegole.txt"));
    // Stands for the next start: a fresh read of the file, from plain defaults, gives the folder
    // chosen.
    QCOMPARE(QString::fromStdString(
                 SettingsFile::Read(bytesOf(settingsPath), Settings{}).Values().ReportFolder),
             chosen);
}

void Form1SettingsTest::reportsThatCannotBeWritten_nameTheItem() {
    QTemporaryDir base;
    // The folder is named but never made, so ESCI cannot write into it.
    WindowUnderTest test(base.filePath("non c'è"));
    test.loadChain();
    clickButton(test.window(), "CmdEsci");
    QVERIFY(!test.window().platform().ending());
    QCOMPARE(test.window().platform().messages().size(), 1);
    // The message must name the menu and the item by which the user can choose another folder,
    // arrow and quotation marks included; a change of the item's text has to be repeated here.
    QVERIFY2(test.window().platform().messages()[0].contains(
                 QStringLiteral("Strumenti \u2192 \u00ABCartella dei resoconti\u2026\u00BB")),
             qPrintable(test.window().platform().messages()[0]));
}

QTEST_MAIN(Form1SettingsTest)
#include "form1_settings_test.moc"
