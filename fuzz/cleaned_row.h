// What the fuzz targets check of every row the loader keeps.
#pragma once

#include <algorithm>
#include <string_view>

namespace catena::fuzz {

inline bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

// A UTF-8 byte-order mark at the very start of a file is no part of its first line.
inline std::string_view withoutByteOrderMark(std::string_view file) {
    return file.starts_with("\xEF\xBB\xBF") ? file.substr(3) : file;
}

// One of the three forms of a cleaned row: capitals, "=" and capitals, "=" alone.
inline bool isCleanRow(std::string_view row) {
    if (row.starts_with('='))
        row.remove_prefix(1);
    else if (row.empty())
        return false;
    return std::all_of(row.begin(), row.end(), isCapital);
}

} // namespace catena::fuzz
