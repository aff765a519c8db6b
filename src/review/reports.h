// The two reports: List3 into "CatErrori.txt", List4 into "CatRegole.txt".
#pragma once

#include "display_list.h"
#include "failure.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace catena {

inline constexpr std::string_view ErrorReportName = "CatErrori.txt";
inline constexpr std::string_view StepReportName = "CatRegole.txt";

// A list and the file name it is written under.
struct Report {
    const DisplayList& list;
    std::string_view name;
};

// Writes each list's rows, every row followed by CR LF, into folder/name. The reports are
// replaced together or not at all: each is written beside its place under a temporary name, and
// only when all are complete are they put in place of the old ones. On any failure every
// temporary file is removed, the old reports stay, and the one failure names every report that
// could not be written and why.
std::optional<Failure> WriteReports(std::span<const Report> reports, const std::string& folder);

} // namespace catena
