// The settings file line by line, as the user wrote it: each line keeps its own text and line
// end, so that a file written back differs only in the lines that were changed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catena {

// The value of a hexadecimal digit, either case; -1 for any other character.
[[nodiscard]] int HexDigit(char c);

struct IniLine {
    std::string text;   // without its end
    std::string ending; // "\n", "\r\n", "\r", or "" on a last line without one
};

// The lines of the bytes; a byte-order mark at the start stays in the first line's text.
[[nodiscard]] std::vector<IniLine> IniLinesOf(std::string_view bytes);
[[nodiscard]] std::string BytesOf(const std::vector<IniLine>& lines);

enum class IniLineKind { Blank, Comment, Section, Key, Stray };

// What one line is. Leading and trailing spaces do not count; a comment begins with ";" or "#".
struct IniLineMeaning {
    IniLineKind kind = IniLineKind::Blank;
    std::string_view name;  // a section's name inside its brackets, or a key's name
    std::string_view value; // a key's value as written, up to the quotes and escapes
    std::string_view text;  // the line without the spaces around it
};
[[nodiscard]] IniLineMeaning MeaningOf(std::string_view line);

// Whether a section header opens the part the settings are read from: [General], in any case.
[[nodiscard]] bool IsGeneralSection(std::string_view name);

// A value as the program takes it: quotes removed, and "\\", "\"" and "\xHH" (any byte) turned
// into what they stand for; other text is taken as it stands.
[[nodiscard]] std::string DecodedValue(std::string_view written);
// A value as it is written: as it is when it reads back the same, else in quotes with the
// escapes above for quotes, backslashes, control characters and bytes that are not UTF-8, so the
// file stays UTF-8 text and every byte comes back.
[[nodiscard]] std::string EncodedValue(std::string_view value);

// The length of the UTF-8 sequence that starts at `at`, or 0 when none does there.
[[nodiscard]] std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);
// Whether the whole text is UTF-8.
[[nodiscard]] bool IsUtf8(std::string_view text);

} // namespace catena
