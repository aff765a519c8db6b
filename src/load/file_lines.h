// The lines of a word file held in memory, split as the loader splits them: a line ends at
// CR LF, at CR or at LF (so LF CR is two line ends), the last line needs no line end, and a
// byte-order mark at the file's very start belongs to no line.
#pragma once

#include "word_file.h"

#include <cstddef>
#include <string_view>

namespace catena {

[[nodiscard]] inline std::string_view WithoutByteOrderMark(std::string_view file) {
    return file.starts_with(ByteOrderMark) ? file.substr(ByteOrderMark.size()) : file;
}

[[nodiscard]] inline bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Where the line that holds `at` ends, past its line end (CR LF counts as one).
[[nodiscard]] inline std::size_t PastLine(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && !IsLineEnd(bytes[at]))
        ++at;
    if (at == bytes.size())
        return at;
    return bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? at + 2 : at + 1;
}

// The start of the first line that begins at or after `from`, given that a line begins at 0.
[[nodiscard]] inline std::size_t LineStartFrom(std::string_view bytes, std::size_t from) {
    if (from == 0)
        return 0;
    // A CR just before `from` may be the first half of a CR LF that `from` would cut.
    return PastLine(bytes, from - 1);
}

// Calls visit(line) for every line of `bytes` (whose first byte begins a line), without its line
// end.
template <typename Visit>
void ForEachLine(std::string_view bytes, const Visit& visit) {
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = at;
        while (end < bytes.size() && !IsLineEnd(bytes[end]))
            ++end;
        visit(bytes.substr(at, end - at));
        at = PastLine(bytes, end);
    }
}

} // namespace catena
