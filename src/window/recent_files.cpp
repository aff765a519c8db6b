// Reading and writing the RecentFiles line of the settings file by hand: the INI writer of the
// toolkit would rewrite the whole file and drop the user's comments.
#include "recent_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace catena {
namespace {

const QString Key = QStringLiteral("RecentFiles");

bool isRecentFilesLine(QStringView line) {
    const QStringView trimmed = line.trimmed();
    return trimmed.startsWith(Key) && trimmed.sliced(Key.size()).trimmed().startsWith(u'=');
}

bool isSectionLine(QStringView line) {
    return line.trimmed().startsWith(u'[');
}

QString valueOf(const QStringList& files) {
    QStringList addresses;
    for (const QString& file : files)
        addresses << QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    return addresses.join(u' ');
}

QStringList linesOf(const QString& settingsFile) {
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The line that holds the key in [General] (or before any section), -1 when there is none.
qsizetype keyLine(const QStringList& lines) {
    bool inGeneral = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSectionLine(lines[i]))
            inGeneral = lines[i].trimmed().compare(u"[General]", Qt::CaseInsensitive) == 0;
        else if (inGeneral && isRecentFilesLine(lines[i]))
            return i;
    }
    return -1;
}

// Where a new key line goes: after the last line of the top part or of [General].
qsizetype newKeyLine(const QStringList& lines) {
    qsizetype general = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed().compare(u"[General]", Qt::CaseInsensitive) == 0)
            general = i;
    for (qsizetype i = general + 1; i < lines.size(); ++i)
        if (isSectionLine(lines[i]))
            return i;
    return lines.size();
}

} // namespace

QStringList ReadRecentFiles(const QString& settingsFile) {
    const QStringList lines = linesOf(settingsFile);
    const qsizetype line = keyLine(lines);
    if (line < 0)
        return {};
    const QString value = lines[line].section(u'=', 1).trimmed();
    QStringList files;
    for (const QString& address : value.split(u' ', Qt::SkipEmptyParts)) {
        const QUrl url(address, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            files << url.toLocalFile();
    }
    return files.first(std::min(files.size(), RecentFilesKept));
}

bool WriteRecentFiles(const QString& settingsFile, const QStringList& files) {
    QStringList lines = linesOf(settingsFile);
    const QString keyText = Key + u'=' + valueOf(files);
    if (const qsizetype line = keyLine(lines); line >= 0)
        lines[line] = keyText;
    else
        lines.insert(newKeyLine(lines), keyText);
    if (!QDir().mkpath(QFileInfo(settingsFile).absolutePath()))
        return false;
    QSaveFile file(settingsFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return file.commit();
}

QStringList WithRecentFile(QStringList files, const QString& path) {
    files.removeAll(path);
    files.prepend(path);
    return files.first(std::min(files.size(), RecentFilesKept));
}

} // namespace catena
