// Built-in settings of the window, and the place of its settings file.
#include "default_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace catena {
namespace {

QString reportFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder may be configured and yet not exist, so both are checked.
    if (!documents.isEmpty() && QDir(documents).exists())
        return QDir(documents).absolutePath();
    return QDir::homePath(); // a fresh account may have no documents folder yet
}

QString folderAddress(QString folder) {
    // Relative addresses resolve against the last slash: without it, "help" itself would be
    // replaced by the page's path.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
}

bool holdsHelpPages(const QString& folder) {
    return QFileInfo::exists(folder + QStringLiteral("/contiene/CATENAH.HTM"));
}

QString helpSiteBase(const QString& executableFolder) {
    if (!executableFolder.isEmpty()) {
        // absolutePath also resolves the "..": /usr/bin gives /usr/share/catena/help.
        const QString installed =
            QDir(executableFolder + QStringLiteral("/../share/catena/help")).absolutePath();
        // The folder counts as installed only if a known page is in it; otherwise the folder set
        // at build time is used.
        if (holdsHelpPages(installed))
            return folderAddress(installed);
    }
    return folderAddress(QStringLiteral(CATENA_HELP_DIR));
}

} // namespace

Settings DefaultSettings(const QString& executableFolder) {
    // The report folder is kept in the file system's encoding, the help address as UTF-8 text.
    return {QFile::encodeName(reportFolder()).toStdString(),
            helpSiteBase(executableFolder).toStdString()};
}

QString SettingsFilePath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules have a relative path ignored, so it is treated like an unset one.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/catena/catena.conf");
}

} // namespace catena
