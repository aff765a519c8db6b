// Built-in settings of the window.
#include "default_settings.h"

#include <QDir>
#include <QFile>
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

QString helpSiteBase() {
    QString folder = QStringLiteral(CATENA_HELP_DIR);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
}

} // namespace

Settings DefaultSettings() {
    return {QFile::encodeName(reportFolder()).toStdString(), helpSiteBase().toStdString()};
}

} // namespace catena
