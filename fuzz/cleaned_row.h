// What the fuzz targets check of every row the loader keeps.
#pragma once

#include <algorithm>
#include <string_view>

namespace catena::fuzz {

inline bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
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
