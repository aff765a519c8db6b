/*
 * Turns the two word check values of the settings file into fields of Settings, and writes the
 * on/off choice back. The functions that take a value return an empty string when they accept it;
 * otherwise they return the reason and leave the settings as they were.
 */
#include "dictionary_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace catena {

QString TakeDictionary(const QString& value, Settings& settings) {
    // Case and outer spaces do not matter: " TRUE " is accepted, "1" is not.
    const QString word = value.trimmed().toLower();
    if (word != u"true" && word != u"false")
        return QStringLiteral("non è true o false");
    settings.Dictionary = word == u"true";
    return {};
}

QString DictionaryOutcome(const Settings& settings) {
    return settings.Dictionary ? QStringLiteral("il controllo delle parole parte acceso")
                               : QStringLiteral("il controllo delle parole parte spento");
}

QString TakeDictionaryPath(const QString& value, Settings& settings) {
    QString path = value;
    for (const QString& ending : {QStringLiteral(".dic"), QStringLiteral(".aff")}) {
        // "/dict/it_IT.dic" and "/dict/it_IT.aff" both become "/dict/it_IT", the name the pair of
        // files shares.
        if (path.endsWith(ending))
            path.chop(ending.size()); // the path is asked for without it; with it, it is clear
    }
    // Tested on the copy, so a refused path does not reach the settings.
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("non è un percorso indicato per intero");
    settings.DictionaryPath = QFile::encodeName(QDir::cleanPath(path)).toStdString();
    return {};
}

QString DictionaryPathOutcome(const Settings& settings) {
    if (settings.DictionaryPath.empty())
        return QStringLiteral("vale il dizionario del sistema (hunspell-it e witalian)");
    return QStringLiteral("vale il dizionario \u00AB%1\u00BB")
        .arg(QFile::decodeName(settings.DictionaryPath.c_str()));
}

void RememberDictionary(const QString& settingsFile, bool on) {
    // An empty name means there is no file to remember the choice in.
    if (settingsFile.isEmpty())
        return;
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    QSettings file(settingsFile, QSettings::IniFormat);
    // Written to the file at the latest when `file` goes out of scope.
    file.setValue(QStringLiteral("Dictionary"), on);
}

} // namespace catena
