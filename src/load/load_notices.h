// What the loader drops without a word that a player may not mean: lines that begin with a
// lower-case letter, which are ignored; words cut short at an accented letter or another letter
// outside A to Z; a file without any word. The lists stay as the loader makes them: this only
// tells.
#pragma once

#include "text_form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

struct CutWord {
    std::int64_t line = 0; // numbered from 1, as an editor counts lines
    std::string written;   // the word as the file writes it, in UTF-8
    std::string kept;      // what the row keeps of it
    std::string suggested; // the word in capitals A to Z ("CITTA'"); "" when there is none
};

struct LoadNotices {
    std::int64_t lowerCaseLines = 0;
    std::int64_t cutWords = 0;
    std::optional<CutWord> firstCut;
    bool noWord = true; // no line gives a row with a word (a lone "=" is none)
    TextForm form = TextForm::EightBit;
};

// The notices of a whole word file. Its text is in the system's 8-bit code page or in UTF-8:
// a byte sequence that is a UTF-8 letter is taken as one, any other byte as ISO 8859-1. A UTF-16
// file with its mark is looked at as the loader reads it, in UTF-8.
[[nodiscard]] LoadNotices FindLoadNotices(std::string_view file);

// The notices in Italian, one sentence each, in UTF-8; none when there is nothing to tell.
[[nodiscard]] std::vector<std::string> NoticeLines(const LoadNotices& notices);

} // namespace catena
