// Where each row of List1 comes from: the line of the word file, numbered from 1 as an editor
// counts lines, ignored lines included.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace catena {

// One line number for each row the loader makes of the file, in row order (a UTF-16 file's
// lines as the loader reads it).
[[nodiscard]] std::vector<std::int64_t> RowLineNumbers(std::string_view file);

} // namespace catena
