// The notices of the loader: what a letter after a word's capitals means, and the Italian text
// of each notice. The loader gathers them in its one pass over the file (word_file.cpp).
#include "load_notices.h"

#include "text_form.h"
#include "word_file.h"

#include <array>
#include <vector>

namespace catena {
namespace {

// A letter of the text: its length in bytes (0 when there is no letter) and its code point.
struct Letter {
    std::size_t length = 0;
    char32_t code = 0;
};

// The letters the notices know: A to Z, a to z, and those of ISO 8859-1 from U+00C0 on.
bool isLetterCode(char32_t code) {
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
           (code >= 0xC0 && code <= 0xFF && code != 0xD7 && code != 0xF7);
}

bool isLowerCase(char32_t code) {
    return (code >= 'a' && code <= 'z') || (code >= 0xDF && code <= 0xFF);
}

Letter letterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if ((next & 0xC0) == 0x80) {
            const char32_t code = static_cast<char32_t>(((lead & 0x1F) << 6) | (next & 0x3F));
            return isLetterCode(code) ? Letter{2, code} : Letter{};
        }
    }
    return isLetterCode(lead) ? Letter{1, lead} : Letter{};
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The capitals A to Z a letter of U+00C0 to U+00DE is written with; "" for the sign ×.
constexpr std::array<std::string_view, 31> PlainCapitals = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH"};

std::string_view plainCapitals(char32_t code) {
    if (code == 0xDF)
        return "SS";
    if (code == 0xFF)
        return "Y";
    return PlainCapitals[code >= 0xE0 ? code - 0xE0 : code - 0xC0];
}

// A vowel with the grave or acute accent of Italian spelling, which capitals write with "'".
bool isAccentedVowel(char32_t code) {
    const char32_t capital = code >= 0xE0 ? code - 0x20 : code;
    for (char32_t vowel : {0xC0, 0xC1, 0xC8, 0xC9, 0xCC, 0xCD, 0xD2, 0xD3, 0xD9, 0xDA}) {
        if (capital == vowel)
            return true;
    }
    return false;
}

// The word in capitals A to Z: the accented vowel that ends it followed by "'", as in "CITTA'".
std::string suggestedSpelling(const std::vector<char32_t>& letters) {
    std::string spelling;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char32_t code = letters[i];
        if (code < 0x80) {
            spelling += static_cast<char>(code >= 'a' ? code - ('a' - 'A') : code);
            continue;
        }
        spelling += plainCapitals(code);
        if (i + 1 == letters.size() && isAccentedVowel(code))
            spelling += '\'';
    }
    return spelling;
}

// The word of a line (after its "="), whose first `kept` bytes are capitals A to Z and whose
// next byte begins a letter.
CutWord describeCut(std::string_view word, std::size_t kept, std::int64_t line) {
    CutWord cut{.line = line, .kept = std::string(word.substr(0, kept))};
    std::vector<char32_t> letters;
    for (std::size_t at = 0; at < word.size();) {
        const Letter letter = letterAt(word, at);
        if (letter.length == 0)
            break;
        letters.push_back(letter.code);
        appendUtf8(cut.written, letter.code);
        at += letter.length;
    }
    cut.suggested = suggestedSpelling(letters);
    return cut;
}

std::string count(std::int64_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

} // namespace

void NoteLetterAfterWord(std::string_view word, std::size_t capitals, bool restart,
                         std::int64_t line, LoadNotices& notices) {
    const Letter next = letterAt(word, capitals);
    if (next.length == 0)
        return; // the word ends where the line's comment begins
    if (!restart && capitals == 0 && isLowerCase(next.code)) {
        ++notices.lowerCaseLines;
        return;
    }
    ++notices.cutWords;
    if (!notices.firstCut)
        notices.firstCut = describeCut(word, capitals, line);
}

LoadNotices FindLoadNotices(std::string_view file) {
    std::string decoded;
    LoadNotices notices = CleanWordFile(LoaderTextOf(file, decoded)).notices;
    notices.form = TextFormOf(file);
    return notices;
}

std::vector<std::string> NoticeLines(const LoadNotices& notices) {
    std::vector<std::string> lines;
    switch (notices.form) {
    case TextForm::Utf16LittleEndian:
        lines.emplace_back("Il file è in UTF-16 (little-endian): è stato letto convertendolo in "
                           "UTF-8.");
        break;
    case TextForm::Utf16BigEndian:
        lines.emplace_back("Il file è in UTF-16 (big-endian): è stato letto convertendolo in "
                           "UTF-8.");
        break;
    case TextForm::NotText:
        lines.emplace_back("Il file non sembra un file di testo: contiene byte NUL.");
        break;
    case TextForm::EightBit:
        break;
    }
    if (notices.lowerCaseLines > 0)
        lines.push_back(count(notices.lowerCaseLines,
                              "riga comincia con una lettera minuscola ed è stata ignorata.",
                              "righe cominciano con una lettera minuscola e sono state ignorate."));
    if (notices.cutWords > 0 && notices.firstCut) {
        const CutWord& cut = *notices.firstCut;
        std::string example = "riga " + std::to_string(cut.line) + ": " + cut.written + " → " +
                              (cut.kept.empty() ? "(niente)" : cut.kept);
        if (!cut.suggested.empty())
            example += ": scrivere " + cut.suggested;
        lines.push_back(
            count(notices.cutWords,
                  "parola è stata tagliata a una lettera accentata o diversa da A-Z, alla ",
                  "parole sono state tagliate a una lettera accentata o diversa da A-Z, la "
                  "prima alla ") +
            example + ".");
    }
    if (notices.noWord)
        lines.emplace_back("Il file non contiene nessuna parola.");
    return lines;
}

} // namespace catena
