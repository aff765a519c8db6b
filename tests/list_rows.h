// The rows of a display list as texts, for the tests and the fuzz targets to compare.
#pragma once

#include "display_list.h"

#include <string>
#include <vector>

namespace catena::test {

inline std::vector<std::string> rowsOf(const DisplayList& list) {
    std::vector<std::string> rows;
    for (RowIndex i = 0; i < list.RowCount(); ++i)
        rows.emplace_back(list.Row(i));
    return rows;
}

} // namespace catena::test
