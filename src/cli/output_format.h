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

namespace catena::cli {

enum class OutputFormat { Text, Gnu, Json };

// The format named on the command line ("testo", "gnu", "json").
[[nodiscard]] std::optional<OutputFormat> OutputFormatNamed(std::string_view name);

// `file` is the word file as the command line gives it.
void WriteText(const FormState& form, std::ostream& out);
void WriteGnu(const std::string& file, const FormState& form, const Findings& findings,
              std::ostream& out);
void WriteJson(const std::string& file, const FormState& form, const Findings& findings,
               std::ostream& out);

} // namespace catena::cli
