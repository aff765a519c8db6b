// The settings the window starts with: reports in the documents folder, or in the home folder
// of an account that has none; help pages in the project's help folder.
#include "default_settings.h"
#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace catena;

class DefaultSettingsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void reportFolder_isDocumentsOrElseHome();
    void helpSiteBase_isTheHelpFolderAsAnAddress();
    void helpSiteBase_prefersThePagesInstalledBesideTheProgram();
    void settingsFile_overridesKeysAndRefusesBadValues_data();
    void settingsFile_overridesKeysAndRefusesBadValues();
    void settingsFile_followsXdgConfigHome();
};

void DefaultSettingsTest::reportFolder_isDocumentsOrElseHome() {
    QTemporaryDir home;
    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));

    const std::string fresh = DefaultSettings().ReportFolder;
    QVERIFY(QDir(home.path()).mkdir("Documents"));
    const std::string withDocuments = DefaultSettings().ReportFolder;
    qputenv("HOME", before);

    QCOMPARE(QString::fromStdString(fresh), home.path());
    QCOMPARE(QString::fromStdString(withDocuments), home.filePath("Documents"));
}

void DefaultSettingsTest::helpSiteBase_isTheHelpFolderAsAnAddress() {
    const QString base = QString::fromStdString(DefaultSettings().HelpSiteBase);
    QVERIFY2(base.startsWith("file:///") && base.endsWith('/'), qPrintable(base));
    const QUrl page(base + "contiene/CATENAH.HTM");
    QVERIFY(page.isValid());
    const QDir folder(QUrl(base).toLocalFile());
    QVERIFY2(folder.exists(), qPrintable(folder.path()));
    QCOMPARE(folder.canonicalPath(),
             QDir(QStringLiteral(CATENA_SOURCE_DIR "/help")).canonicalPath());
}

void DefaultSettingsTest::helpSiteBase_prefersThePagesInstalledBesideTheProgram() {
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    const QString bin = prefix.filePath("bin");
    // Without installed pages, the build's own help folder.
    QCOMPARE(DefaultSettings(bin).HelpSiteBase, DefaultSettings().HelpSiteBase);
    QVERIFY(QDir(prefix.path()).mkpath("share/catena/help/contiene"));
    QFile page(prefix.filePath("share/catena/help/contiene/CATENAH.HTM"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    QCOMPARE(QString::fromStdString(DefaultSettings(bin).HelpSiteBase),
             QUrl::fromLocalFile(prefix.filePath("share/catena/help") + "/").toString());
}

void DefaultSettingsTest::settingsFile_overridesKeysAndRefusesBadValues_data() {
    // "@" stands for a folder that exists. The file holds the content in UTF-8; in UTF-16 with
    // its byte-order mark after "utf-16:"; "random" is a file of random bytes.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("reportFolder"); // "" for the default
    QTest::addColumn<QString>("helpSiteBase"); // "" for the default
    QTest::addColumn<QStringList>("problem");  // parts of the one message, none for no message

    const QStringList none;
    const QStringList reportFolderRefused{"ReportFolder", "predefinita"};
    const QStringList helpSiteBaseRefused{"HelpSiteBase", "predefinita"};
    const QStringList nothingTaken{"nessuna impostazione", "«/predefinita»",
                                   "«file:///predefinita/»"};

    QTest::addRow("empty file") << ""
                                << ""
                                << "" << none;
    QTest::addRow("report folder") << "ReportFolder=@"
                                   << "@"
                                   << "" << none;
    QTest::addRow("help over https") << "HelpSiteBase=https://esempio.it/catena/"
                                     << ""
                                     << "https://esempio.it/catena/" << none;
    QTest::addRow("help from files") << "HelpSiteBase=file://@/"
                                     << ""
                                     << "file://@/" << none;
    QTest::addRow("both in General") << "[General]\nReportFolder=@\nHelpSiteBase=http://x.it/a/"
                                     << "@"
                                     << "http://x.it/a/" << none;
    QTest::addRow("General in small letters") << "[general]\nReportFolder=@"
                                              << "@"
                                              << "" << none;
    QTest::addRow("comments and blank lines") << "; nota\n# nota\n\n  ReportFolder = @  \n"
                                              << "@"
                                              << "" << none;
    QTest::addRow("in quotes, as Qt's INI writer puts them") << "ReportFolder=\"@\""
                                                             << "@"
                                                             << "" << none;
    QTest::addRow("a key twice: the last counts") << "ReportFolder=/manca\nReportFolder=@"
                                                  << "@"
                                                  << "" << none;
    QTest::addRow("relative folder") << "ReportFolder=resoconti"
                                     << ""
                                     << "" << reportFolderRefused;
    QTest::addRow("missing folder") << "ReportFolder=@/manca"
                                    << ""
                                    << "" << reportFolderRefused;
    QTest::addRow("folder is a file") << "ReportFolder=@/un-file"
                                      << ""
                                      << "" << reportFolderRefused;
    QTest::addRow("help without slash") << "HelpSiteBase=https://esempio.it/aiuto"
                                        << ""
                                        << "" << helpSiteBaseRefused;
    QTest::addRow("help over ftp") << "HelpSiteBase=ftp://esempio.it/"
                                   << ""
                                   << "" << helpSiteBaseRefused;
    QTest::addRow("help not an address") << "HelpSiteBase=aiuto/"
                                         << ""
                                         << "" << helpSiteBaseRefused;
    QTest::addRow("help with a space") << "HelpSiteBase=file://@/le mie pagine/"
                                       << ""
                                       << "" << helpSiteBaseRefused + QStringList{"spazio"};
    QTest::addRow("help folder missing")
        << "HelpSiteBase=file://@/manca/"
        << ""
        << "" << helpSiteBaseRefused + QStringList{"/manca/», che non esiste"};
    QTest::addRow("random bytes") << "random"
                                  << ""
                                  << "" << nothingTaken + QStringList{"UTF-8"};
    QTest::addRow("UTF-16 file") << "utf-16:ReportFolder=@"
                                 << ""
                                 << "" << nothingTaken + QStringList{"UTF-16"};
    QTest::addRow("key in other letters")
        << "reportfolder=@"
        << ""
        << "" << QStringList{"«reportfolder»", "forse ReportFolder", "«/predefinita»"};
    QTest::addRow("key in another section")
        << "[Cartelle]\nReportFolder=@\n[General]\n"
           "HelpSiteBase=http://x.it/a/"
        << ""
        << "http://x.it/a/" << QStringList{"[Cartelle]", "(ReportFolder)", "«/predefinita»"};
    QTest::addRow("empty section") << "ReportFolder=@\n[Vuota]"
                                   << "@"
                                   << "" << QStringList{"[Vuota] non è una sezione"};
    QTest::addRow("unknown key") << "Colore=rosso\nReportFolder=@"
                                 << "@"
                                 << "" << QStringList{"«Colore» non è una chiave"};
    QTest::addRow("line without a key")
        << "ReportFolder=@\nsolo una riga\n=senza chiave"
        << "@"
        << "" << QStringList{"«solo una riga» (riga 2)", "«=senza chiave» (riga 3)"};
}

namespace {

QByteArray fileBytes(QString content, const QString& folder) {
    content.replace('@', folder);
    if (content == "random") {
        QByteArray bytes(300, '\0');
        quint32 state = 7; // a fixed sequence, so the case is the same every time
        for (char& byte : bytes) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<char>(state >> 24);
        }
        return bytes;
    }
    if (content.startsWith("utf-16:")) {
        const QString text = content.mid(7);
        QByteArray bytes("\xFF\xFE");
        for (const QChar c : text)
            bytes.append(static_cast<char>(c.unicode() & 0xFF))
                .append(static_cast<char>(c.unicode() >> 8));
        return bytes;
    }
    return content.toUtf8();
}

} // namespace

void DefaultSettingsTest::settingsFile_overridesKeysAndRefusesBadValues() {
    QFETCH(QString, content);
    QFETCH(QString, reportFolder);
    QFETCH(QString, helpSiteBase);
    QFETCH(QStringList, problem);

    QTemporaryDir config;
    QTemporaryDir folder;
    QFile other(folder.filePath("un-file"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString path = SettingsFilePath();
    QVERIFY(QDir(config.path()).mkpath("catena"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fileBytes(content, folder.path()));
    file.close();

    const Settings defaults{"/predefinita", "file:///predefinita/"};
    const SettingsFile read = SettingsFile::Read(QFile::encodeName(path).toStdString(), defaults);
    const Settings& values = read.Values();
    QStringList problems;
    for (const std::string& sentence : read.Problems())
        problems << QString::fromStdString(sentence);
    qputenv("XDG_CONFIG_HOME", before);

    auto wanted = [&](const QString& column, const std::string& byDefault) {
        return column.isEmpty() ? QString::fromStdString(byDefault)
                                : QString(column).replace('@', folder.path());
    };
    QCOMPARE(QString::fromStdString(values.ReportFolder),
             wanted(reportFolder, defaults.ReportFolder));
    QCOMPARE(QString::fromStdString(values.HelpSiteBase),
             wanted(helpSiteBase, defaults.HelpSiteBase));
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(' ')));
    } else {
        QCOMPARE(problems.size(), 1);
        for (const QString& part : problem)
            QVERIFY2(problems[0].contains(part), qPrintable(part + " not in: " + problems[0]));
    }
}

void DefaultSettingsTest::settingsFile_followsXdgConfigHome() {
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/etc/xdg-prova");
    const QString inConfigHome = SettingsFilePath();
    qputenv("XDG_CONFIG_HOME", "relativa");
    const QString relativeIgnored = SettingsFilePath();
    qputenv("XDG_CONFIG_HOME", before);
    QCOMPARE(inConfigHome, QStringLiteral("/etc/xdg-prova/catena/catena.conf"));
    QCOMPARE(relativeIgnored, QDir::homePath() + "/.config/catena/catena.conf");
    // No file: the defaults, and nothing to say.
    const SettingsFile none = SettingsFile::Read("/non/esiste/catena.conf", {"/a", "file:///b/"});
    QCOMPARE(none.Values().ReportFolder, std::string("/a"));
    QVERIFY(none.Problems().empty());
}

QTEST_MAIN(DefaultSettingsTest)
#include "default_settings_test.moc"
