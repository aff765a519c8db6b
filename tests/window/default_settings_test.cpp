// The settings the window starts with: reports in the documents folder, or in the home folder
// of an account that has none; help pages in the project's help folder.
#include "default_settings.h"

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
    QTest::addColumn<QString>("content");      // "@" stands for a folder that exists
    QTest::addColumn<QString>("reportFolder"); // "" for the default
    QTest::addColumn<QString>("helpSiteBase"); // "" for the default
    QTest::addColumn<QString>("problem");      // a part of the message, "" for none

    QTest::addRow("empty file") << ""
                                << ""
                                << ""
                                << "";
    QTest::addRow("report folder") << "ReportFolder=@"
                                   << "@"
                                   << ""
                                   << "";
    QTest::addRow("help over https") << "HelpSiteBase=https://esempio.it/catena/"
                                     << ""
                                     << "https://esempio.it/catena/"
                                     << "";
    QTest::addRow("help from files") << "HelpSiteBase=file:///usr/share/catena/help/"
                                     << ""
                                     << "file:///usr/share/catena/help/"
                                     << "";
    QTest::addRow("both in General") << "[General]\nReportFolder=@\nHelpSiteBase=http://x.it/a/"
                                     << "@"
                                     << "http://x.it/a/"
                                     << "";
    QTest::addRow("relative folder") << "ReportFolder=resoconti"
                                     << ""
                                     << ""
                                     << "ReportFolder";
    QTest::addRow("missing folder") << "ReportFolder=@/manca"
                                    << ""
                                    << ""
                                    << "ReportFolder";
    QTest::addRow("folder is a file") << "ReportFolder=@/un-file"
                                      << ""
                                      << ""
                                      << "ReportFolder";
    QTest::addRow("help without slash") << "HelpSiteBase=https://esempio.it/aiuto"
                                        << ""
                                        << ""
                                        << "HelpSiteBase";
    QTest::addRow("help over ftp") << "HelpSiteBase=ftp://esempio.it/"
                                   << ""
                                   << ""
                                   << "HelpSiteBase";
    QTest::addRow("help not an address") << "HelpSiteBase=aiuto/"
                                         << ""
                                         << ""
                                         << "HelpSiteBase";
}

void DefaultSettingsTest::settingsFile_overridesKeysAndRefusesBadValues() {
    QFETCH(QString, content);
    QFETCH(QString, reportFolder);
    QFETCH(QString, helpSiteBase);
    QFETCH(QString, problem);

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
    file.write(QString(content).replace('@', folder.path()).toUtf8());
    file.close();

    const Settings defaults{"/predefinita", "file:///predefinita/"};
    const LoadedSettings loaded = ReadSettingsFile(path, defaults);
    qputenv("XDG_CONFIG_HOME", before);

    const QString wantedFolder = reportFolder.isEmpty()
                                     ? QString::fromStdString(defaults.ReportFolder)
                                     : QString(reportFolder).replace('@', folder.path());
    QCOMPARE(QString::fromStdString(loaded.settings.ReportFolder), wantedFolder);
    QCOMPARE(QString::fromStdString(loaded.settings.HelpSiteBase),
             helpSiteBase.isEmpty() ? QString::fromStdString(defaults.HelpSiteBase) : helpSiteBase);
    if (problem.isEmpty()) {
        QVERIFY2(loaded.problems.isEmpty(), qPrintable(loaded.problems.join(' ')));
    } else {
        QCOMPARE(loaded.problems.size(), 1);
        QVERIFY2(loaded.problems[0].contains(problem), qPrintable(loaded.problems[0]));
        // The message says what is used instead.
        QVERIFY(loaded.problems[0].contains("predefinita"));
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
    const LoadedSettings none = ReadSettingsFile("/non/esiste/catena.conf", {"/a", "file:///b/"});
    QCOMPARE(none.settings.ReportFolder, std::string("/a"));
    QVERIFY(none.problems.isEmpty());
}

QTEST_MAIN(DefaultSettingsTest)
#include "default_settings_test.moc"
