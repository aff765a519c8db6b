#include "row_lines.h"

#include "file_lines.h"
#include "text_form.h"

namespace catena {

std::vector<std::int64_t> RowLineNumbers(std::string_view file) {
    std::vector<std::int64_t> lines;
    std::int64_t line = 0;
    std::string decoded; // a UTF-16 file's lines as the loader reads them
    ForEachLine(WithoutByteOrderMark(LoaderTextOf(file, decoded)), [&](std::string_view text) {
        ++line;
        // A line gives a row when it is a restart mark or begins with its word.
        if (!text.empty() && (text[0] == '=' || (text[0] >= 'A' && text[0] <= 'Z')))
            lines.push_back(line);
    });
    return lines;
}

} // namespace catena
