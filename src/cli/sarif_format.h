// catena-check's SARIF 2.1.0 output, for code hosts and editors that show a tool's findings
// beside the lines of a repository's files: one result for each line the gnu format reports,
// with its file, its line and its rule (catena/doppio, catena/passo, catena/parola). The results
// of every file checked go into one log.
#pragma once

#include "findings.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace catena::cli {

class SarifLog {
public:
    // `file` as the command line gives it.
    void Add(const std::string& file, const Findings& findings);
    void Write(std::ostream& out) const;

private:
    struct Result {
        std::size_t rule;
        std::string message;
        std::string uri;
        std::int64_t line;
    };
    std::vector<Result> m_results;
};

// The path as a URI reference: absolute paths as file:// addresses (a Windows drive's too, with
// "/" for "\\"), every other byte but letters, digits, "-._~/" written as %XX.
[[nodiscard]] std::string UriOfPath(const std::string& path);

} // namespace catena::cli
