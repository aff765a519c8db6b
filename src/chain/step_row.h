// The step row of List4: 17 characters, the word from column 1 (cut at 17), the step code
// written over the columns that end at column 16.
#pragma once

#include <array>
#include <string_view>

namespace catena {

inline constexpr std::size_t StepRowWidth = 17;

class StepRow {
public:
    StepRow(std::string_view word, std::string_view code);
    [[nodiscard]] std::string_view Text() const { return {m_text.data(), m_text.size()}; }

private:
    std::array<char, StepRowWidth> m_text;
};

// A failing step's row carries "!!!" in columns 14 to 16; no word holds a "!".
[[nodiscard]] bool IsFailingStepRow(std::string_view row);

// The word of a List1 row: a restart mark is not part of it.
[[nodiscard]] inline std::string_view WordOfRow(std::string_view row) {
    return row.starts_with('=') ? row.substr(1) : row;
}

} // namespace catena
