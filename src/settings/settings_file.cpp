#include "settings_file.h"

#include "setting_keys.h"
#include "system.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace catena {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string inQuotes(std::string_view text) {
    return "\u00AB" + std::string(text) + "\u00BB";
}

// "a", "a e b", "a, b e c"; past `shown` items the rest are counted: "a, b e altre 3" (lines,
// keys and sections are all feminine words).
std::string listOf(const std::vector<std::string>& items, std::size_t shown = 5) {
    const auto joined = [&](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += (i == 0 ? "" : ", ") + items[i];
        return text;
    };
    if (items.size() > shown)
        return joined(shown) + " e altre " + std::to_string(items.size() - shown);
    if (items.size() < 2)
        return joined(items.size());
    return joined(items.size() - 1) + " e " + items.back();
}

// One sentence: `what`, then where the settings it concerns lead now, if any.
std::string sentence(const std::string& what, std::vector<std::string> outcomes) {
    outcomes.erase(std::remove(outcomes.begin(), outcomes.end(), std::string()), outcomes.end());
    return outcomes.empty() ? what + "." : what + ": " + listOf(outcomes) + ".";
}

std::vector<std::string> outcomesOf(const Settings& values) {
    std::vector<std::string> all;
    for (const SettingKey& key : SettingKeys())
        all.push_back(key.outcome(values));
    return all;
}

void addOnce(std::vector<std::string>& items, std::string_view item) {
    if (std::find(items.begin(), items.end(), item) == items.end())
        items.emplace_back(item);
}

// The text with each byte that is not UTF-8 shown as U+FFFD, as a message can show it.
std::string asText(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, i);
        shown += length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(i, length);
        i += std::max<std::size_t>(length, 1);
    }
    return shown;
}

// ---- The file's bytes ----

// The bytes at `path`; false with `error` set when they cannot be read (ENOENT: no file). A pipe
// or a device is not read, since reading it could wait for ever.
bool readWholeFile(const std::string& path, std::string& bytes, int& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(os::PathOf(path), ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = std::filesystem::is_directory(status) ? EISDIR : 0;
        return false;
    }
    error = os::ReadWholeFile(path, bytes);
    return error == 0;
}

// Why the bytes are not a text the settings can be read from, or "" when they are.
std::string notTextReason(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return "è scritto in UTF-16, non in UTF-8";
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length == 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            return "non è testo UTF-8";
        i += length;
    }
    return {};
}

// Makes the file's folder where it is missing and puts the bytes in the file's place in one step
// (a link stays a link, the file keeps its permissions). 0, or the errno.
int replaceWhole(const std::string& path, std::string_view bytes) {
    const std::string folder = os::TextOf(os::PathOf(path).parent_path());
    if (!folder.empty()) {
        if (const int error = os::MakeFolders(folder); error != 0)
            return error;
    }
    return os::WriteFileAtomically(path, bytes);
}

// ---- What the lines hold ----

// A line's meaning; the byte-order mark of the first line is no part of it.
IniLineMeaning meaningAt(const std::vector<IniLine>& lines, std::size_t i) {
    std::string_view text = lines[i].text;
    if (i == 0 && text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    return MeaningOf(text);
}

// What the file holds, line by line, as far as the program understands it.
struct Layout {
    std::vector<const SettingKey*> keys;  // known keys at the top or in [General], first seen first
    std::vector<std::size_t> keyLines;    // for each of them, the line that counts: the last
    std::vector<std::string> unknownKeys; // other keys there, as written
    std::vector<std::string> otherSections;    // headers of other sections, as written
    std::vector<std::string> otherSectionKeys; // the keys in them
    std::vector<std::string> strayLines;       // neither a section nor a key: "testo" (riga 3)
    // Where a key not in the file yet goes: after the last key of the top or [General].
    std::size_t newKeyLine = 0;
};

std::string strayLine(std::string_view line, std::size_t number) {
    constexpr std::size_t Shown = 40;
    std::string text;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size() && characters < Shown; ++characters) {
        const std::size_t length = std::max<std::size_t>(1, Utf8SequenceAt(line, i));
        text += line.substr(i, length);
        i += length;
        if (characters + 1 == Shown && i < line.size())
            text += "\u2026";
    }
    return inQuotes(text) + " (riga " + std::to_string(number) + ")";
}

// Where a new key goes when the top and [General] hold none: after the [General] header, else
// before the first section and the comments that stand right above it, else at the end.
std::size_t placeWithoutKeys(const std::vector<IniLine>& lines, std::size_t generalHeader,
                             std::size_t firstSection) {
    if (generalHeader < lines.size())
        return generalHeader + 1;
    if (firstSection >= lines.size())
        return lines.size();
    std::size_t place = firstSection;
    while (place > 0 && meaningAt(lines, place - 1).kind == IniLineKind::Comment)
        --place;
    return place;
}

Layout layoutOf(const std::vector<IniLine>& lines) {
    Layout layout;
    bool inGeneral = true; // the top of the file counts as [General]
    std::size_t generalHeader = lines.size();
    std::size_t firstSection = lines.size();
    std::size_t lastGeneralKey = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const IniLineMeaning line = meaningAt(lines, i);
        switch (line.kind) {
        case IniLineKind::Blank:
        case IniLineKind::Comment:
            break;
        case IniLineKind::Section:
            firstSection = std::min(firstSection, i);
            inGeneral = IsGeneralSection(line.name);
            if (inGeneral)
                generalHeader = std::min(generalHeader, i);
            else
                addOnce(layout.otherSections, line.text);
            break;
        case IniLineKind::Stray:
            layout.strayLines.push_back(strayLine(line.text, i + 1));
            break;
        case IniLineKind::Key:
            if (!inGeneral) {
                addOnce(layout.otherSectionKeys, line.name);
                break;
            }
            lastGeneralKey = i;
            const SettingKey* key = SettingKeyNamed(line.name);
            if (key == nullptr) {
                addOnce(layout.unknownKeys, line.name);
                break;
            }
            const auto seen = std::find(layout.keys.begin(), layout.keys.end(), key);
            if (seen == layout.keys.end()) {
                layout.keys.push_back(key);
                layout.keyLines.push_back(i);
            } else {
                layout.keyLines[std::size_t(seen - layout.keys.begin())] = i;
            }
            break;
        }
    }
    layout.newKeyLine = lastGeneralKey < lines.size()
                            ? lastGeneralKey + 1
                            : placeWithoutKeys(lines, generalHeader, firstSection);
    return layout;
}

// ---- The sentences on what the file holds and the program did not take ----
// `values` are the ones that hold after reading the file; a known key that was not taken is said
// to keep them.

bool fellBack(const Layout& layout, const SettingKey* key) {
    return key != nullptr &&
           std::find(layout.keys.begin(), layout.keys.end(), key) == layout.keys.end();
}

void strayLinesSentence(const Layout& layout, std::vector<std::string>& problems) {
    if (layout.strayLines.empty())
        return;
    if (layout.strayLines.size() == 1)
        problems.push_back(
            layout.strayLines[0] +
            " non è né una sezione né una chiave con il suo valore: viene ignorata.");
    else
        problems.push_back(listOf(layout.strayLines) +
                           " non sono né sezioni né chiavi con il loro valore: vengono ignorate.");
}

void otherSectionsSentence(const Layout& layout, const Settings& values,
                           std::vector<std::string>& problems) {
    if (layout.otherSections.empty())
        return;
    std::string what = listOf(layout.otherSections) +
                       (layout.otherSections.size() == 1 ? " non è una sezione conosciuta"
                                                         : " non sono sezioni conosciute") +
                       " (le impostazioni stanno in [General] o prima di ogni sezione)";
    std::vector<std::string> fallbacks;
    if (!layout.otherSectionKeys.empty()) {
        what += ", e quel che vi si trova viene ignorato (" + listOf(layout.otherSectionKeys) + ")";
        for (const std::string& name : layout.otherSectionKeys) {
            if (const SettingKey* key = SettingKeyNamed(name); fellBack(layout, key))
                fallbacks.push_back(key->outcome(values));
        }
    }
    problems.push_back(sentence(what, fallbacks));
}

std::string knownKeyNames() {
    std::vector<std::string> names;
    for (const SettingKey& key : SettingKeys())
        names.emplace_back(key.name);
    return listOf(names, names.size());
}

// A key in other letters than a known one gets its own sentence; the others share one.
void unknownKeysSentences(const Layout& layout, const Settings& values,
                          std::vector<std::string>& problems) {
    std::vector<std::string> unknown;
    for (const std::string& name : layout.unknownKeys) {
        const SettingKey* near = SettingKeyNamed(name, true);
        if (!fellBack(layout, near)) {
            unknown.push_back(inQuotes(name));
            continue;
        }
        problems.push_back(sentence(inQuotes(name) +
                                        " non è una chiave conosciuta (maiuscole e minuscole "
                                        "contano: forse " +
                                        std::string(near->name) + "?)",
                                    {near->outcome(values)}));
    }
    if (unknown.empty())
        return;
    problems.push_back(listOf(unknown) +
                       (unknown.size() == 1 ? " non è una chiave conosciuta e viene ignorata"
                                            : " non sono chiavi conosciute e vengono ignorate") +
                       " (si usano solo " + knownKeyNames() + ").");
}

// Takes the value of every known key the file holds into `values`; a sentence for each refused.
std::vector<std::string> takeValues(const std::vector<IniLine>& lines, const Layout& layout,
                                    const Settings& defaults, Settings& values) {
    std::vector<std::string> refused;
    for (std::size_t k = 0; k < layout.keys.size(); ++k) {
        const SettingKey& key = *layout.keys[k];
        const std::string_view written = meaningAt(lines, layout.keyLines[k]).value;
        const std::string value = DecodedValue(written);
        // A value of bytes that are not text is shown as the file writes it.
        const std::string shown = IsUtf8(value) ? inQuotes(value) : std::string(written);
        if (const std::string why = key.take(value, values); !why.empty())
            refused.push_back(
                sentence(std::string(key.name) + " " + shown + " " + why, {key.outcome(defaults)}));
    }
    return refused;
}

// The line of the key with its value, with the spaces around "=" that the line had.
std::string keyLineText(const SettingKey& key, const std::string& value, std::string_view old) {
    const std::size_t equals = old.find('=');
    if (equals == std::string_view::npos)
        return std::string(key.name) + "=" + EncodedValue(value);
    const std::size_t valueStart = old.find_first_not_of(" \t", equals + 1);
    const std::string_view before =
        old.substr(0, valueStart == std::string_view::npos ? old.size() : valueStart);
    return std::string(before) + EncodedValue(value);
}

} // namespace

SettingsFile::SettingsFile(Settings values) : m_values(std::move(values)), m_written(m_values) {}

SettingsFile SettingsFile::Read(const std::string& path, Settings defaults) {
    SettingsFile file(defaults);
    file.m_path = path;
    const auto nothingTaken = [&](const std::string& why) {
        file.m_problems.push_back(
            sentence(why + "; nessuna impostazione è presa", outcomesOf(defaults)));
        return file;
    };
    int error = 0;
    if (!readWholeFile(path, file.m_bytes, error)) {
        file.m_bytes.clear();
        if (error == ENOENT)
            return file;
        file.m_refusedBecause = error != 0 ? error : EIO;
        return nothingTaken("il file non si può leggere (" + ReasonText(error) + ")");
    }
    if (const std::string reason = notTextReason(file.m_bytes); !reason.empty()) {
        file.m_refusedBecause = -1;
        return nothingTaken("il file " + reason);
    }
    file.m_lines = IniLinesOf(file.m_bytes);
    const Layout layout = layoutOf(file.m_lines);
    const std::vector<std::string> refused =
        takeValues(file.m_lines, layout, defaults, file.m_values);
    strayLinesSentence(layout, file.m_problems);
    otherSectionsSentence(layout, file.m_values, file.m_problems);
    unknownKeysSentences(layout, file.m_values, file.m_problems);
    file.m_problems.insert(file.m_problems.end(), refused.begin(), refused.end());
    for (std::string& problem : file.m_problems)
        problem = asText(problem); // paths of other bytes than UTF-8
    file.m_written = file.m_values;
    return file;
}

std::optional<Failure> SettingsFile::Store(const Settings& values) {
    m_values = values;
    if (m_path.empty())
        return std::nullopt;
    const Failure failure{.kind = FailureKind::WriteSettings, .path = m_path};
    if (m_refusedBecause != 0)
        return Failure{failure.kind, m_path, m_refusedBecause > 0 ? m_refusedBecause : 0,
                       m_refusedBecause > 0 ? "" : "il file non è testo UTF-8"};

    std::string onDisk;
    int error = 0;
    if (!readWholeFile(m_path, onDisk, error)) {
        if (error != ENOENT)
            return Failure{failure.kind, m_path, error};
        onDisk.clear(); // removed meanwhile: it starts again with the changed keys alone
    }
    if (onDisk != m_bytes) {
        if (!notTextReason(onDisk).empty())
            return Failure{failure.kind, m_path, 0, "il file non è testo UTF-8"};
        m_lines = IniLinesOf(onDisk);
        m_bytes = std::move(onDisk);
    }

    std::vector<IniLine> lines = m_lines;
    for (const SettingKey& key : SettingKeys()) {
        const std::string value = key.text(values);
        if (value == key.text(m_written))
            continue;
        const Layout layout = layoutOf(lines);
        const auto known = std::find(layout.keys.begin(), layout.keys.end(), &key);
        if (known != layout.keys.end()) {
            IniLine& line = lines[layout.keyLines[std::size_t(known - layout.keys.begin())]];
            line.text = keyLineText(key, value, line.text);
            continue;
        }
        const std::size_t at = layout.newKeyLine;
        std::string ending = at > 0 ? lines[at - 1].ending : "";
        if (ending.empty())
            ending = lines.empty() || lines.front().ending.empty() ? "\n" : lines.front().ending;
        if (at > 0 && lines[at - 1].ending.empty())
            lines[at - 1].ending = ending;
        std::string text = std::string(key.name) + "=" + EncodedValue(value);
        if (at == 0 && !lines.empty() && lines.front().text.starts_with(ByteOrderMark)) {
            lines.front().text.erase(0, ByteOrderMark.size()); // the mark stays at the start
            text.insert(0, ByteOrderMark);
        }
        lines.insert(lines.begin() + std::ptrdiff_t(at), IniLine{std::move(text), ending});
    }
    std::string bytes = BytesOf(lines);
    if (bytes != m_bytes) {
        if (const int failed = replaceWhole(m_path, bytes); failed != 0)
            return Failure{failure.kind, m_path, failed};
    }
    m_written = values;
    m_lines = std::move(lines);
    m_bytes = std::move(bytes);
    return std::nullopt;
}

} // namespace catena
