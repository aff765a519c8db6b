// Built-in settings of the window and the settings file.
#include "default_settings.h"

#include "dictionary_settings.h"
#include "failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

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

QString quoted(QStringView text) {
    return u'\u00AB' + text.toString() + u'\u00BB';
}

// "a", "a e b", "a, b e c"; past `shown` items the rest are counted: "a, b e altre 3" (lines,
// keys and sections are all feminine words).
QString listOf(const QStringList& items, qsizetype shown = 5) {
    if (items.size() > shown)
        return items.first(shown).join(QStringLiteral(", ")) +
               QStringLiteral(" e altre %1").arg(items.size() - shown);
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") +
           items.last();
}

// One sentence: `what`, then where the settings it concerns lead now, if any.
QString sentence(const QString& what, const QStringList& outcomes) {
    return outcomes.isEmpty() ? what + u'.' : what + QStringLiteral(": ") + listOf(outcomes) + u'.';
}

// The keys the window knows.

bool isUsableReportFolder(const QString& folder) {
    return QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir();
}

QString takeReportFolder(const QString& folder, Settings& settings) {
    if (!isUsableReportFolder(folder))
        return QStringLiteral("non è una cartella esistente indicata per intero");
    settings.ReportFolder = QFile::encodeName(QDir(folder).absolutePath()).toStdString();
    return {};
}

QString reportFolderOutcome(const Settings& settings) {
    return QStringLiteral("i resoconti vanno in \u00AB%1\u00BB")
        .arg(QFile::decodeName(settings.ReportFolder.c_str()));
}

bool isUsableHelpBase(const QString& base) {
    const QUrl url(base, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && base.endsWith(u'/') &&
           (scheme == u"http" || scheme == u"https" || scheme == u"file");
}

QString takeHelpSiteBase(const QString& base, Settings& settings) {
    // The help page opens on a command line that does not quote the address.
    if (base.contains(u' '))
        return QStringLiteral("contiene uno spazio, che in un indirizzo si scrive %20");
    if (!isUsableHelpBase(base))
        return QStringLiteral(
            "non è un indirizzo http, https o file che finisce con \u00AB/\u00BB");
    const QUrl url(base);
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir())
        return QStringLiteral("indica la cartella \u00AB%1\u00BB, che non esiste")
            .arg(url.toLocalFile());
    settings.HelpSiteBase = base.toStdString();
    return {};
}

QString helpSiteBaseOutcome(const Settings& settings) {
    return QStringLiteral("le pagine di aiuto si aprono da \u00AB%1\u00BB")
        .arg(QString::fromStdString(settings.HelpSiteBase));
}

struct KnownKey {
    QLatin1String name;
    // Takes a value from the file into the settings; or leaves them and says why not.
    QString (*take)(const QString& value, Settings& settings);
    // Where the setting leads, to end a message: "i resoconti vanno in "/home/anna"".
    QString (*outcome)(const Settings& settings);
};

// Every key of the settings file, in the order they are read.
constexpr KnownKey KnownKeys[] = {
    {QLatin1String("ReportFolder"), takeReportFolder, reportFolderOutcome},
    {QLatin1String("HelpSiteBase"), takeHelpSiteBase, helpSiteBaseOutcome},
    {QLatin1String("Dictionary"), TakeDictionary, DictionaryOutcome},
    {QLatin1String("DictionaryPath"), TakeDictionaryPath, DictionaryPathOutcome},
};

const KnownKey* knownKey(QStringView name, Qt::CaseSensitivity sensitivity) {
    for (const KnownKey& key : KnownKeys)
        if (name.compare(key.name, sensitivity) == 0)
            return &key;
    return nullptr;
}

QStringList knownKeyNames() {
    QStringList names;
    for (const KnownKey& key : KnownKeys)
        names << key.name;
    return names;
}

QStringList outcomes(const Settings& settings) {
    QStringList all;
    for (const KnownKey& key : KnownKeys)
        all << key.outcome(settings);
    return all;
}

// The file as text, or why it is not.

// Why the bytes are not a text the settings can be read from, or "" when they are.
QString notTextReason(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("è scritto in UTF-16, non in UTF-8");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    const bool control = std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t code = c.unicode();
        return (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r') || code == 0x7F;
    });
    if (utf8.hasError() || control)
        return QStringLiteral("non è testo UTF-8");
    return {};
}

// What the file holds, line by line, as far as the window understands it.
struct Layout {
    QList<const KnownKey*> keys;  // known keys at the top of the file or in [General]
    QStringList unknownKeys;      // other keys there, as written
    QStringList otherSections;    // headers of other sections, as written
    QStringList otherSectionKeys; // the keys in them
    QStringList strayLines;       // neither a section nor a key: "testo" (riga 3)
};

bool isGeneralHeader(QStringView line) {
    // As the INI reader does, the section's name in any case and with spaces around.
    return line.endsWith(u']') &&
           line.sliced(1, line.size() - 2).trimmed().compare(u"General", Qt::CaseInsensitive) == 0;
}

QString strayLine(QStringView line, qsizetype number) {
    constexpr qsizetype Shown = 40;
    const QString text =
        line.size() > Shown ? line.first(Shown).toString() + QChar(0x2026) : line.toString();
    return QStringLiteral("%1 (riga %2)").arg(quoted(text)).arg(number);
}

Layout layoutOf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    Layout layout;
    bool inGeneral = true; // the top of the file counts as [General]
    bool continued = false;
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i].trimmed();
        if (continued) { // a value that goes on after a "\" at the end of the line before
            continued = line.endsWith(u'\\');
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inGeneral = isGeneralHeader(line);
            if (!inGeneral)
                layout.otherSections << line.toString();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QStringView name = equals < 0 ? QStringView() : line.first(equals).trimmed();
        if (name.isEmpty()) {
            layout.strayLines << strayLine(line, i + 1);
            continue;
        }
        continued = line.endsWith(u'\\');
        if (inGeneral && name == u"RecentFiles")
            continue; // the window keeps it itself (recent_files.h)
        const KnownKey* key = knownKey(name, Qt::CaseSensitive);
        if (!inGeneral)
            layout.otherSectionKeys << name.toString();
        else if (key == nullptr)
            layout.unknownKeys << name.toString();
        else if (!layout.keys.contains(key))
            layout.keys << key;
    }
    layout.otherSections.removeDuplicates();
    layout.otherSectionKeys.removeDuplicates();
    layout.unknownKeys.removeDuplicates();
    return layout;
}

// The sentences on what the file holds and the window did not understand. `settings` are the
// ones that hold after reading the file; a known key that was not taken is said to keep them.

QStringList strayLinesSentence(const Layout& layout) {
    if (layout.strayLines.isEmpty())
        return {};
    if (layout.strayLines.size() == 1)
        return {layout.strayLines[0] +
                QStringLiteral(
                    " non è né una sezione né una chiave con il suo valore: viene ignorata.")};
    return {listOf(layout.strayLines) +
            QStringLiteral(" non sono né sezioni né chiavi con il loro valore: vengono ignorate.")};
}

bool fellBack(const Layout& layout, const KnownKey* key) {
    return key != nullptr && !layout.keys.contains(key);
}

QStringList otherSectionsSentence(const Layout& layout, const Settings& settings) {
    if (layout.otherSections.isEmpty())
        return {};
    QString what =
        listOf(layout.otherSections) +
        (layout.otherSections.size() == 1 ? QStringLiteral(" non è una sezione conosciuta")
                                          : QStringLiteral(" non sono sezioni conosciute")) +
        QStringLiteral(" (le impostazioni stanno in [General] o prima di ogni sezione)");
    QStringList fallbacks;
    if (!layout.otherSectionKeys.isEmpty()) {
        what += QStringLiteral(", e quel che vi si trova viene ignorato (%1)")
                    .arg(listOf(layout.otherSectionKeys));
        for (const QString& name : layout.otherSectionKeys)
            if (const KnownKey* key = knownKey(name, Qt::CaseSensitive); fellBack(layout, key))
                fallbacks << key->outcome(settings);
    }
    return {sentence(what, fallbacks)};
}

// A key in other letters than a known one gets its own sentence; the others share one.
QStringList unknownKeysSentences(const Layout& layout, const Settings& settings) {
    QStringList sentences;
    QStringList unknown;
    for (const QString& name : layout.unknownKeys) {
        const KnownKey* near = knownKey(name, Qt::CaseInsensitive);
        if (!fellBack(layout, near)) {
            unknown << quoted(name);
            continue;
        }
        sentences << sentence(quoted(name) + QStringLiteral(" non è una chiave conosciuta "
                                                            "(maiuscole e minuscole contano: "
                                                            "forse %1?)")
                                                 .arg(near->name),
                              {near->outcome(settings)});
    }
    if (!unknown.isEmpty())
        sentences << listOf(unknown) +
                         (unknown.size() == 1
                              ? QStringLiteral(" non è una chiave conosciuta e viene ignorata")
                              : QStringLiteral(" non sono chiavi conosciute e vengono ignorate")) +
                         QStringLiteral(" (si usano solo %1).").arg(listOf(knownKeyNames()));
    return sentences;
}

// The bytes of the file, or nothing with `error` set to the system's reason.
std::optional<QByteArray> wholeFile(const QString& path, int& error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(QFile::encodeName(path).constData(), "rb"), std::fclose);
    if (!file) {
        error = errno;
        return std::nullopt;
    }
    QByteArray bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.append(chunk, static_cast<qsizetype>(got));
    if (std::ferror(file.get())) {
        error = errno;
        return std::nullopt;
    }
    return bytes;
}

// A value as the file holds it; INI values with commas come back as lists.
QString textValue(const QSettings& file, QLatin1String key) {
    const QVariant value = file.value(key);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                    : value.toString();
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
    const auto nothingTaken = [&](const QString& why) {
        loaded.problems << sentence(why + QStringLiteral("; nessuna impostazione è presa"),
                                    outcomes(defaults));
        return loaded;
    };
    int error = 0;
    const std::optional<QByteArray> bytes = wholeFile(path, error);
    if (!bytes)
        return nothingTaken(QStringLiteral("il file non si può leggere (%1)")
                                .arg(QString::fromStdString(ReasonText(error))));
    if (const QString reason = notTextReason(*bytes); !reason.isEmpty())
        return nothingTaken(QStringLiteral("il file ") + reason);

    const QSettings file(path, QSettings::IniFormat);
    if (file.status() == QSettings::AccessError)
        return nothingTaken(QStringLiteral("il file non si può leggere"));
    QByteArrayView text(*bytes);
    if (text.startsWith("\xEF\xBB\xBF")) // a byte-order mark, which the INI reader skips too
        text = text.sliced(3);
    const Layout layout = layoutOf(QString::fromUtf8(text));

    QStringList refused;
    for (const KnownKey* key : layout.keys) {
        if (!file.contains(key->name))
            continue;
        const QString value = textValue(file, key->name);
        if (const QString why = key->take(value, loaded.settings); !why.isEmpty())
            refused << sentence(QStringLiteral("%1 %2 %3").arg(key->name, quoted(value), why),
                                {key->outcome(defaults)});
    }
    loaded.problems << strayLinesSentence(layout) << otherSectionsSentence(layout, loaded.settings)
                    << unknownKeysSentences(layout, loaded.settings) << refused;
    return loaded;
}

} // namespace catena
