// The setter's tools of catena-check: the shortest chain between two words (--percorso) and the
// par of every chain of a file (--par), through the words of the dictionary's word list.
#pragma once

#include "output_format.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace catena::cli {

struct SetterOptions {
    std::string from; // with `to`, what --percorso names
    std::string to;
    bool path = false;
    bool par = false;
    std::size_t mostChains = 1;
    bool commonOnly = false;
    std::string avoidFile;
    int mostSteps = 0;       // 0 for the search's own limit
    std::string playerWords; // the file of the player's own words, "" for none
};

// Takes args[i] (and the values after it) when it is one of the setter's options: true when
// taken; `problem` says what is wrong with it.
bool TakeSetterOption(std::span<const std::string_view> args, std::size_t& i,
                      SetterOptions& options, std::optional<std::string>& problem);

// What the options ask together with the rest, or the reason they do not fit.
std::optional<std::string> SetterOptionsProblem(const SetterOptions& options, bool fileGiven,
                                                OutputFormat format);

// --percorso: the chains found as a word file (json: one document); 0 found, 1 none within the
// limit, 2 a word or file that cannot be used.
int RunChainSearch(const SetterOptions& options, bool doubleChain, OutputFormat format,
                   std::ostream& out, std::ostream& err);

// --par on the word file `file`: one line a chain (gnu: FILE:LINE: nota: ..., json: one
// document); 0, or 2 when the file or the dictionary cannot be read.
int RunPar(const SetterOptions& options, const std::string& file, bool doubleChain,
           OutputFormat format, std::ostream& out, std::ostream& err);

} // namespace catena::cli
