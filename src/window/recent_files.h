// The files loaded last, newest first, kept in the settings file under RecentFiles: each path as
// a file address (so that spaces, commas and accented letters survive), one space between them.
#pragma once

#include <QString>
#include <QStringList>

namespace catena {

inline constexpr qsizetype RecentFilesKept = 5;

// The list from the settings file; empty when the file or the key is missing.
[[nodiscard]] QStringList ReadRecentFiles(const QString& settingsFile);

// Puts the list into the settings file, leaving every other line as it is; false when the file
// cannot be written.
bool WriteRecentFiles(const QString& settingsFile, const QStringList& files);

// `files` with `path` in front, once, and no more than RecentFilesKept in all.
[[nodiscard]] QStringList WithRecentFile(QStringList files, const QString& path);

} // namespace catena
