// What the loader drops without a word that a player may not mean: lines that begin with a
// lower-case letter, which are ignored; words cut short at an accented letter or another letter
// outside A to Z; a file without any word. The lists stay as the loader makes them: this only
// tells.
#pragma once

#include "findings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

// A letter outside A to Z right after the first `capitals` capitals of `word` (the rest of a
// line after its "="): a line of lower case when it is the line's first letter, else a word cut
// short, the first of which is described with its line. Anything that is not a letter ends the
// word as meant, and tells nothing.
void NoteLetterAfterWord(std::string_view word, std::size_t capitals, bool restart,
                         std::int64_t line, LoadNotices& notices);

// The notices of a whole word file, as its load finds them. Its text is in the system's 8-bit
// code page or in UTF-8: a byte sequence that is a UTF-8 letter is taken as one, any other byte
// as ISO 8859-1. A UTF-16 file with its mark is looked at as the loader reads it, in UTF-8.
[[nodiscard]] LoadNotices FindLoadNotices(std::string_view file);

// The notices in Italian, one sentence each, in UTF-8; none when there is nothing to tell.
[[nodiscard]] std::vector<std::string> NoticeLines(const LoadNotices& notices);

} // namespace catena
