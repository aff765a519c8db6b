// Built-in settings of the window and the settings file.
#include "default_settings.h"

#include "dictionary_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace catena {
namespace {

QString reportFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return QDir(documents).absolutePath();
    return QDir::homePath(); // a fresh account may have no documents folder yet
}

QString folderAddress(QString folder) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
}

bool holdsHelpPages(const QString& folder) {
    return QFileInfo::exists(folder + QStringLiteral("/contiene/CATENAH.HTM"));
}

QString helpSiteBase(const QString& executableFolder) {
    if (!executableFolder.isEmpty()) {
        const QString installed =
            QDir(executableFolder + QStringLiteral("/../share/catena/help")).absolutePath();
        if (holdsHelpPages(installed))
            return folderAddress(installed);
    }
    return folderAddress(QStringLiteral(CATENA_HELP_DIR));
}

// A value as the file holds it; INI values with commas come back as lists.
QString textValue(const QSettings& file, const char* key) {
    const QVariant value = file.value(QLatin1String(key));
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                    : value.toString();
}

bool isUsableReportFolder(const QString& folder) {
    return QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir();
}

bool isUsableHelpBase(const QString& base) {
    const QUrl url(base, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && base.endsWith(u'/') &&
           (scheme == u"http" || scheme == u"https" || scheme == u"file");
}

} // namespace

Settings DefaultSettings(const QString& executableFolder) {
    return {QFile::encodeName(reportFolder()).toStdString(),
            helpSiteBase(executableFolder).toStdString()};
}

QString SettingsFilePath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/catena/catena.conf");
}

LoadedSettings ReadSettingsFile(const QString& path, const Settings& defaults) {
    LoadedSettings loaded{defaults, {}};
    if (!QFileInfo::exists(path))
        return loaded;
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        loaded.problems << QStringLiteral("il file non si può leggere: valgono le impostazioni "
                                          "predefinite.");
        return loaded;
    }
    if (file.contains(QStringLiteral("ReportFolder"))) {
        const QString folder = textValue(file, "ReportFolder");
        if (isUsableReportFolder(folder))
            loaded.settings.ReportFolder =
                QFile::encodeName(QDir(folder).absolutePath()).toStdString();
        else
            loaded.problems << QStringLiteral("ReportFolder \"%1\" non è una cartella esistente "
                                              "indicata per intero: i resoconti vanno in \"%2\".")
                                   .arg(folder, QFile::decodeName(defaults.ReportFolder.c_str()));
    }
    if (file.contains(QStringLiteral("HelpSiteBase"))) {
        const QString base = textValue(file, "HelpSiteBase");
        if (isUsableHelpBase(base))
            loaded.settings.HelpSiteBase = base.toStdString();
        else
            loaded.problems << QStringLiteral("HelpSiteBase \"%1\" non è un indirizzo http, https "
                                              "o file che finisce con \"/\": le pagine di aiuto "
                                              "si aprono da \"%2\".")
                                   .arg(base, QString::fromStdString(defaults.HelpSiteBase));
    }
    // The word check's two keys.
    struct DictionaryKey {
        const char* name;
        QString (*take)(const QString& value, Settings& settings);
        QString (*outcome)(const Settings& settings);
    };
    for (const DictionaryKey& key :
         {DictionaryKey{"Dictionary", TakeDictionary, DictionaryOutcome},
          DictionaryKey{"DictionaryPath", TakeDictionaryPath, DictionaryPathOutcome}}) {
        if (!file.contains(QLatin1String(key.name)))
            continue;
        const QString value = textValue(file, key.name);
        if (const QString why = key.take(value, loaded.settings); !why.isEmpty())
            loaded.problems << QStringLiteral("%1 \"%2\" %3: %4.")
                                   .arg(QLatin1String(key.name), value, why,
                                        key.outcome(loaded.settings));
    }
    return loaded;
}

} // namespace catena
