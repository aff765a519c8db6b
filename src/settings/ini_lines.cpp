/*
 * Splits a settings file into lines that join back byte for byte, reads what a single line means,
 * and converts values between their written and their real form. BytesOf undoes IniLinesOf, so a
 * caller can change one line's text and leave the rest as it was. MeaningOf only cuts a key's
 * value out of its line; DecodedValue then resolves quotes and escapes. EncodedValue goes the
 * other way and uses Utf8SequenceAt to tell text from stray bytes.
 */
#include "ini_lines.h"

namespace catena {

// Callers test for a result of 0 or more before they combine two digits into a byte.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Whether the value, written as it is, reads back the same.
bool readsBackAsIs(std::string_view value) {
    if (value.empty())
        return true;
    // MeaningOf trims the value, so spaces or tabs at either end survive only inside quotes.
    if (isSpace(value.front()) || isSpace(value.back()))
        return false;
    for (std::size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        // DecodedValue drops a bare quote and may take a backslash as the start of an escape, so
        // both force the quoted form.
        if (c == '"' || c == '\\' || isControl(c))
            return false;
        const std::size_t length = Utf8SequenceAt(value, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace

// Empty input gives no lines, and a final line end adds no empty line after it. "a\r\n\nb" gives
// "a" with "\r\n", an empty text with "\n", and "b" with no ending.
std::vector<IniLine> IniLinesOf(std::string_view bytes) {
    std::vector<IniLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back({std::string(bytes.substr(start)), ""});
            break;
        }
        // The pair has to be tested first, or "\r\n" would count as two line ends with an empty
        // line between them.
        const std::size_t endLength = bytes.substr(end, 2) == "\r\n" ? 2 : 1;
        lines.push_back({std::string(bytes.substr(start, end - start)),
                         std::string(bytes.substr(end, endLength))});
        start = end + endLength;
    }
    return lines;
}

std::string BytesOf(const std::vector<IniLine>& lines) {
    std::string bytes;
    for (const IniLine& line : lines)
        bytes += line.text + line.ending;
    return bytes;
}

// The name, value and text are views into `line`, so the line must outlive the result and stay
// unchanged.
IniLineMeaning MeaningOf(std::string_view line) {
    IniLineMeaning meaning;
    meaning.text = trimmed(line);
    const std::string_view text = meaning.text;
    if (text.empty())
        return meaning;
    if (text.front() == ';' || text.front() == '#') {
        meaning.kind = IniLineKind::Comment;
    } else if (text.front() == '[') {
        meaning.kind = IniLineKind::Section;
        meaning.name = text.back() == ']' && text.size() >= 2 ? text.substr(1, text.size() - 2)
                                                              : text.substr(1);
    } else if (const std::size_t equals = text.find('=');
               equals != std::string_view::npos && !trimmed(text.substr(0, equals)).empty()) {
        // The first "=" divides the line and later ones belong to the value: "a = b=c" gives "a"
        // and "b=c". A line such as "=x" has no name and falls through to Stray.
        meaning.kind = IniLineKind::Key;
        meaning.name = trimmed(text.substr(0, equals));
        meaning.value = trimmed(text.substr(equals + 1));
    } else {
        meaning.kind = IniLineKind::Stray;
    }
    return meaning;
}

bool IsGeneralSection(std::string_view name) {
    const std::string_view inside = trimmed(name);
    constexpr std::string_view General = "general";
    // Equal sizes keep the index into General within range in the loop below. Only the letters A
    // to Z are folded, whatever the locale.
    if (inside.size() != General.size())
        return false;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != General[i])
            return false;
    }
    return true;
}

std::string DecodedValue(std::string_view written) {
    std::string value;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '"')
            continue; // quotes only hold spaces and commas together
        // A backslash that ends the text has nothing to escape and is kept.
        if (c != '\\' || i + 1 == written.size()) {
            value += c;
            continue;
        }
        const char next = written[i + 1];
        if (next == '\\' || next == '"') {
            value += next;
            ++i;
        } else if (next == 'x' && i + 3 < written.size() && HexDigit(written[i + 2]) >= 0 &&
                   HexDigit(written[i + 3]) >= 0) {
            // "\x41" gives 4 * 16 + 1 = 65, the letter A. The three extra characters are skipped
            // here and the backslash by the loop.
            value += static_cast<char>(HexDigit(written[i + 2]) * 16 + HexDigit(written[i + 3]));
            i += 3;
        } else {
            value += c; // a backslash of a path, such as "C:\dati"
        }
    }
    return value;
}

// A path such as C:\dati is written as "C:\\dati", quotes included, because it holds a backslash.
std::string EncodedValue(std::string_view value) {
    if (readsBackAsIs(value))
        return std::string(value);
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string written = "\"";
    for (std::size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        const std::size_t length = Utf8SequenceAt(value, i);
        if (c == '"' || c == '\\') {
            written += '\\';
            written += static_cast<char>(c);
        } else if (length == 0 || isControl(c)) {
            written += "\\x";
            // The byte is unsigned, so both halves are indexes from 0 to 15: 0x1F becomes \x1F.
            written += Hex[c >> 4];
            written += Hex[c & 0xF];
        } else {
            // The sequence is copied whole. Taken one at a time, its later bytes would start no
            // sequence and would be escaped.
            written += value.substr(i, length);
            i += length;
            continue;
        }
        ++i;
    }
    return written + '"';
}

// `at` must lie inside the text, as the first byte is read without a test. The low and high limits
// narrow only the second byte; the later ones may be anything from 0x80 to 0xBF.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a smaller second byte would be an overlong form; after 0xF4 a larger one
        // would pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text counts as none, and this test keeps the reads
    // below in range.
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    }
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace catena
