#include "row_lines.h"

#include "file_lines.h"

namespace catena {

std::vector<std::int64_t> RowLineNumbers(std::string_view file) {
    std::vector<std::int64_t> lines;
    std::int64_t line = 0;
    ForEachLine(WithoutByteOrderMark(file), [&](std::string_view text) {
        ++line;
        // A line gives a row when it is a restart mark or begins with its word.
        if (!text.empty() && (text[0] == '=' || (text[0] >= 'A' && text[0] <= 'Z')))
            lines.push_back(line);
    });
    return lines;
}

} // namespace catena
