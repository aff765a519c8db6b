/*
 * Turns a word in capitals into the forms a dictionary may hold, and turns such forms back into
 * plain letters. Both directions read the same accent table, so a spelling made by SpellingsOf
 * folds back to its lower-case form in the same encoding. EncodingNamed supplies the encoding from
 * a SET name.
 */
#include "spellings.h"

#include <array>
#include <cctype>

namespace catena {
namespace {

struct Accent {
    char vowel;
    unsigned char latin1; // the letter in ISO 8859-1; in UTF-8 it is 0xC3, then latin1 - 0x40
};

constexpr std::array<Accent, 6> Accents{{
    {'a', 0xE0},
    {'e', 0xE8},
    {'e', 0xE9},
    {'i', 0xEC},
    {'o', 0xF2},
    {'u', 0xF9},
}};

std::string accented(unsigned char latin1, TextEncoding encoding) {
    if (encoding == TextEncoding::Latin1)
        return std::string(1, static_cast<char>(latin1));
    // For à, 0xE0 - 0x40 gives 0xA0, so the bytes are C3 A0.
    return {static_cast<char>(0xC3), static_cast<char>(latin1 - 0x40)};
}

std::string lowerCase(std::string_view capitals) {
    std::string lower(capitals);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

TextEncoding EncodingNamed(std::string_view set) {
    std::string name;
    for (char c : set) {
        // Dropping punctuation and case makes "ISO8859-1" and "iso-8859-1" both ISO88591.
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (name == "UTF8")
        return TextEncoding::Utf8;
    if (name == "ISO88591" || name == "ISO885915" || name == "MICROSOFTCP1252" || name == "CP1252")
        return TextEncoding::Latin1;
    return TextEncoding::Other;
}

std::vector<std::string> SpellingsOf(std::string_view capitals, TextEncoding encoding) {
    const std::string lower = lowerCase(capitals);
    std::vector<std::string> spellings{lower};
    if (encoding == TextEncoding::Other)
        return spellings;
    // The last vowel need not end the word: "bar" also gives "bàr".
    const std::size_t vowel = lower.find_last_of("aeiou");
    if (vowel == std::string::npos)
        return spellings;
    // PERCHE gives perche, perchè and perché, since e has two rows in the table.
    for (const Accent& accent : Accents) {
        if (accent.vowel == lower[vowel])
            spellings.push_back(lower.substr(0, vowel) + accented(accent.latin1, encoding) +
                                lower.substr(vowel + 1));
    }
    return spellings;
}

std::string FoldAccents(std::string_view text, TextEncoding encoding) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool utf8Lead = encoding == TextEncoding::Utf8 && byte == 0xC3 && i + 1 < text.size();
        const auto next = utf8Lead ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Undoes the subtraction in accented: after C3, A0 becomes 0xE0 again.
        const auto letter = utf8Lead ? static_cast<unsigned char>(next + 0x40) : byte;
        char plain = 0;
        if (utf8Lead || encoding == TextEncoding::Latin1) {
            for (const Accent& accent : Accents)
                plain = accent.latin1 == letter ? accent.vowel : plain;
        }
        // Other letters stay as they are; after an unmatched 0xC3 only that byte is copied, and
        // the next round copies its second.
        if (plain == 0) {
            folded += text[i];
            continue;
        }
        folded += plain;
        // Skips the second byte of the accented letter just replaced.
        i += utf8Lead ? 1 : 0;
    }
    return folded;
}

} // namespace catena
