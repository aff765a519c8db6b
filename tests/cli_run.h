// catena-check run as a function, with what it printed and its exit status.
#pragma once

#include "run.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace catena::test {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

inline CliResult runCli(const std::vector<std::string>& args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    const int status = cli::run(views, out, err);
    return {status, out.str(), err.str()};
}

} // namespace catena::test
