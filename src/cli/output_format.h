// What catena-check prints on standard output, in the format asked for: the five counters as
// the window shows them (testo), one line per finding as editors read them (gnu), or one JSON
// document (json).
#pragma once

#include "findings.h"
#include "form_state.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catena::cli {

enum class OutputFormat { Text, Gnu, Json, Sarif };

// The format named on the command line ("testo", "gnu", "json", "sarif").
[[nodiscard]] std::optional<OutputFormat> OutputFormatNamed(std::string_view name);

enum class FindingKind { Repeated, BrokenStep, Unknown };

// One line the gnu format reports: a repeated word at each of its lines after the first, a
// broken step at its second word's line, an unknown word at its first line.
struct ReportedLine {
    std::int64_t line;
    FindingKind kind;
    std::size_t entry; // in the findings' list of its kind
    std::size_t use;   // for a repeated word: which of its lines
};

// In line order, a repeated word before a broken step on the same line.
[[nodiscard]] std::vector<ReportedLine> ReportedLines(const Findings& findings);
// "parola ripetuta «CASA», già alla riga 1", "passo non permesso da «CASA» a «MARE»", ...
[[nodiscard]] std::string FindingText(const Findings& findings, const ReportedLine& line);

// `file` is the word file as the command line gives it.
void WriteText(const FormState& form, std::ostream& out);
void WriteGnu(const std::string& file, const FormState& form, const Findings& findings,
              std::ostream& out);
void WriteJson(const std::string& file, const FormState& form, const Findings& findings,
               std::ostream& out);

} // namespace catena::cli
