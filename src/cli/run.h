// catena-check as a function: what main() does, with the arguments and streams handed in.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace catena::cli {

// Exit status: 0 no duplicate and no rule error, 1 at least one, 2 a usage error or a file or
// folder that cannot be used.
inline constexpr int ExitClean = 0;
inline constexpr int ExitErrorsFound = 1;
inline constexpr int ExitTrouble = 2;

// args excludes the program name.
int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// For catena-check's main, which ends the process right after run(): the dictionary is then left
// standing, since freeing hunspell's tables takes about 45 ms an object, longer than the check.
void KeepDictionaryAtExit();

} // namespace catena::cli
