/*
 * Keeps the table of known settings with the functions that take a written value, give it back as
 * text and describe its effect to the user. A take function returns an empty string when it
 * accepts the value; otherwise it returns the reason for the refusal and leaves Settings
 * unchanged, because it stores only after its checks. SettingKeys gives the whole table and
 * SettingKeyNamed finds one entry. A new setting needs its functions and a row in Keys.
 */
#include "setting_keys.h"

#include "ini_lines.h"
#include "recent_files.h"
#include "system.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace catena {
namespace {

std::string inQuotes(const std::string& text) {
    return "\u00AB" + text + "\u00BB";
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes must be compared first, because std::equal reads as many characters of b as a has.
// Only A to Z are folded.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && os::PathOf(path).is_absolute();
}

// The path with "." and ".." worked out and no "/" at its end (but for the root).
std::string cleanPath(const std::string& path) {
    // The path is normalised as text alone, so symbolic links are not followed. The loop below
    // stops at one character to keep "/", and at a colon to keep "C:/", since "C:" alone means the
    // current folder of that drive.
    std::string clean = os::TextOf(os::PathOf(path).lexically_normal());
    while (clean.size() > 1 && (clean.back() == '/' || clean.back() == '\\') &&
           clean[clean.size() - 2] != ':')
        clean.pop_back();
    return clean;
}

// The field is a template argument, so each string setting gets a plain function that fits the
// table.
template <std::string Settings::*Field>
std::string textOf(const Settings& values) {
    return values.*Field;
}

// ReportFolder

std::string takeReportFolder(const std::string& folder, Settings& values) {
    // The test for a full path comes first and also refuses an empty value. A relative folder
    // would depend on where the program was started.
    if (!isAbsolute(folder) || os::FolderError(folder) != 0)
        return "non è una cartella esistente indicata per intero";
    values.ReportFolder = cleanPath(folder);
    return {};
}

std::string reportFolderOutcome(const Settings& values) {
    return "i resoconti vanno in " + inQuotes(values.ReportFolder);
}

// HelpSiteBase

// Letters, digits and the marks an address may hold as they are; "%" only before two hex digits.
bool isAddressText(std::string_view text) {
    constexpr std::string_view Marks = "-._~:/?#[]@!$&'()*+,;=";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0)
                return false;
            // Only the "%" is passed over here; its two digits go through the loop as ordinary
            // characters.
            continue;
        }
        const bool letterOrDigit =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && Marks.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

std::string schemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    // An address without a colon, or with nothing before it, has no scheme, and isUsableHelpBase
    // then refuses it.
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme;
    for (const char c : address.substr(0, colon))
        scheme += lower(c);
    return scheme;
}

// The folder a file address names: its path with %HH worked out, after a host if any
// ("file://server/x" names "//server/x").
std::string localFolderOf(std::string_view address) {
    // The caller must have found the scheme to be "file", in any case, since five characters are
    // removed without a look at them.
    address.remove_prefix(std::string_view("file:").size());
    if (address.substr(0, 2) == "//") {
        address.remove_prefix(2);
        const std::size_t slash = address.find('/');
        const std::string_view host = address.substr(0, slash);
        address.remove_prefix(slash == std::string_view::npos ? address.size() : slash);
        if (!host.empty() && host != "localhost")
            return "//" + std::string(host) + std::string(address);
    }
    std::string path;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] == '%') {
            // The digits are read without a test because isAddressText has already refused a "%"
            // that lacks them.
            path += static_cast<char>(HexDigit(address[i + 1]) * 16 + HexDigit(address[i + 2]));
            i += 2;
        } else {
            path += address[i];
        }
    }
    return path;
}

bool isUsableHelpBase(const std::string& base) {
    const std::string scheme = schemeOf(base);
    const bool withHost = base.substr(scheme.size(), 3) == "://" && base.size() > scheme.size() + 3;
    // The test for an empty base must stand before back(), which is undefined on an empty string.
    return !base.empty() && isAddressText(base) && base.back() == '/' &&
           (((scheme == "http" || scheme == "https") && withHost) || scheme == "file");
}

std::string takeHelpSiteBase(const std::string& base, Settings& values) {
    // The help page opens on a command line that does not quote the address.
    if (base.find(' ') != std::string::npos)
        return "contiene uno spazio, che in un indirizzo si scrive %20";
    if (!isUsableHelpBase(base))
        return "non è un indirizzo http, https o file che finisce con \u00AB/\u00BB";
    // Only a file address is checked for existence; http and https addresses are not contacted.
    if (schemeOf(base) == "file") {
        const std::string folder = localFolderOf(base);
        if (os::FolderError(folder) != 0)
            return "indica la cartella " + inQuotes(folder) + ", che non esiste";
    }
    values.HelpSiteBase = base;
    return {};
}

std::string helpSiteBaseOutcome(const Settings& values) {
    return "le pagine di aiuto si aprono da " + inQuotes(values.HelpSiteBase);
}

// Dictionary and DictionaryPath

std::string takeDictionary(const std::string& value, Settings& values) {
    const std::string word = trimmed(value);
    if (!equalIgnoringCase(word, "true") && !equalIgnoringCase(word, "false"))
        return "non è true o false";
    // The word is known to be one of the two by now, so anything but "true" is "false". " True "
    // is accepted and written back as "true".
    values.Dictionary = equalIgnoringCase(word, "true");
    return {};
}

std::string dictionaryText(const Settings& values) {
    return values.Dictionary ? "true" : "false";
}

std::string dictionaryOutcome(const Settings& values) {
    return values.Dictionary ? "il controllo delle parole parte acceso"
                             : "il controllo delle parole parte spento";
}

std::string takeDictionaryPath(const std::string& value, Settings& values) {
    std::string path = value;
    // The endings are tried once each, in this order and in lower case only: "it.dic" becomes
    // "it", while "it.DIC" stays as it is.
    for (const std::string_view ending : {".dic", ".aff"}) {
        // The path is asked for without it; with it, it is clear all the same.
        if (path.size() >= ending.size() && path.ends_with(ending))
            path.resize(path.size() - ending.size());
    }
    // Only the form of the path is checked here, not whether the dictionary files exist. An empty
    // value is refused as well.
    if (!isAbsolute(path))
        return "non è un percorso indicato per intero";
    values.DictionaryPath = cleanPath(path);
    return {};
}

std::string dictionaryPathOutcome(const Settings& values) {
    if (values.DictionaryPath.empty())
        return "vale il dizionario del sistema (hunspell-it e witalian)";
    return "vale il dizionario " + inQuotes(values.DictionaryPath);
}

// RecentFiles: any text is taken; what is not a file's address is left out.

std::string takeRecentFiles(const std::string& value, Settings& values) {
    // The new list replaces the old one entirely, so text without any usable address empties it.
    values.RecentFiles = RecentFilesOf(value);
    return {};
}

std::string recentFilesText(const Settings& values) {
    return RecentFilesText(values.RecentFiles);
}

// Gives RecentFiles an entry in the outcome column while leaving the user nothing to read.
std::string noOutcome(const Settings&) {
    return {};
}

// Each row holds the name, then the take, text and outcome functions. The array lasts as long as
// the program, so the span and pointers handed out below stay valid.
constexpr std::array Keys = {
    SettingKey{"ReportFolder", takeReportFolder, textOf<&Settings::ReportFolder>,
               reportFolderOutcome},
    SettingKey{"HelpSiteBase", takeHelpSiteBase, textOf<&Settings::HelpSiteBase>,
               helpSiteBaseOutcome},
    SettingKey{"Dictionary", takeDictionary, dictionaryText, dictionaryOutcome},
    SettingKey{"DictionaryPath", takeDictionaryPath, textOf<&Settings::DictionaryPath>,
               dictionaryPathOutcome},
    SettingKey{"RecentFiles", takeRecentFiles, recentFilesText, noOutcome},
};

} // namespace

std::span<const SettingKey> SettingKeys() {
    return Keys;
}

// With anyCase "dictionary" finds "Dictionary"; without it the spelling must match exactly. An
// unknown name gives null, which the caller must test for.
const SettingKey* SettingKeyNamed(std::string_view name, bool anyCase) {
    for (const SettingKey& key : Keys) {
        if (anyCase ? equalIgnoringCase(name, key.name) : name == key.name)
            return &key;
    }
    return nullptr;
}

} // namespace catena
