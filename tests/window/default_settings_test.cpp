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

QTEST_MAIN(DefaultSettingsTest)
#include "default_settings_test.moc"
