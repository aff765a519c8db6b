// The two reports: List3 into "CatErrori.txt", List4 into "CatRegole.txt".
#pragma once

#include "display_list.h"
#include "failure.h"

#include <optional>
#include <string>
#include <vector>

namespace catena {

inline constexpr std::string_view ErrorReportName = "CatErrori.txt";
inline constexpr std::string_view StepReportName = "CatRegole.txt";

// Writes every row followed by CR LF into folder/name. The file is written beside its final
// place under a temporary name and renamed over the old one, so a report on disk is always
// whole: the old one or the new one.
std::optional<Failure> WriteReport(const DisplayList& list, const std::string& folder,
                                   std::string_view name);

} // namespace catena
