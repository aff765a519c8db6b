/*
 * Gathers the findings of all checked files into one SARIF log. Add turns each line of the gnu
 * format into a stored result, with its message and the file's path as a URI; it can be called
 * once per file, and the results pile up in that order. Write builds the whole document from them
 * at the end. A finding's kind doubles as its index into Rules.
 */
#include "sarif_format.h"

#include "output_format.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <ostream>

namespace catena::cli {
namespace {

struct Rule {
    const char* id;
    const char* description;
};

// In the order of FindingKind.
constexpr std::array<Rule, 3> Rules = {{
    {"catena/doppio", "Una parola usata più di una volta"},
    {"catena/passo", "Un passo che la regola del gioco non permette"},
    {"catena/parola", "Una parola che il dizionario non conosce"},
}};

// "/" is let through so that folders stay separate. Bytes of accented letters fail every range and
// get encoded.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

std::string UriOfPath(const std::string& given) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    // A Windows path (C:\catene\uno.txt, \\server\share\uno.txt) with "/" for "\".
    std::string path = given;
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    const bool share = path.starts_with("\\\\");
    // Elsewhere "\" may belong to a file name, so it stays and becomes %5C.
    if (drive || share)
        std::replace(path.begin(), path.end(), '\\', '/');
    std::string uri;
    if (drive) {
        // Set apart because the loop would turn the drive's ":" into %3A.
        uri = "file:///" + path.substr(0, 2);
        path.erase(0, 2);
    } else if (share) {
        uri = "file:";
    } else if (path.starts_with('/')) {
        uri = "file://";
    }
    // Unsigned, so that c >> 4 stays within Hex: "è" in UTF-8 gives %C3%A8.
    for (unsigned char c : path) {
        if (isUnreserved(c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += Hex[c >> 4];
            uri += Hex[c & 15];
        }
    }
    return uri;
}

void SarifLog::Add(const std::string& file, const Findings& findings) {
    const std::string uri = UriOfPath(file);
    for (const ReportedLine& line : ReportedLines(findings))
        m_results.push_back(
            {static_cast<std::size_t>(line.kind), FindingText(findings, line), uri, line.line});
}

void SarifLog::Write(std::ostream& out) const {
    using Json = nlohmann::ordered_json;
    Json rules = Json::array();
    for (const Rule& rule : Rules)
        rules.push_back({{"id", rule.id}, {"shortDescription", {{"text", rule.description}}}});
    // An explicit array, so that no findings give [] and not null.
    Json results = Json::array();
    for (const Result& result : m_results) {
        const Json location = {{"physicalLocation",
                                {{"artifactLocation", {{"uri", result.uri}}},
                                 {"region", {{"startLine", result.line}}}}}};
        results.push_back({{"ruleId", Rules[result.rule].id},
                           {"ruleIndex", result.rule},
                           {"level", "error"},
                           {"message", {{"text", result.message}}},
                           {"locations", Json::array({location})}});
    }
    Json driver = {{"name", "catena-check"}, {"version", CATENA_VERSION}, {"rules", rules}};
    Json log;
    log["$schema"] = "https://json.schemastore.org/sarif-2.1.0.json";
    log["version"] = "2.1.0";
    log["runs"] =
        Json::array({{{"tool", {{"driver", std::move(driver)}}}, {"results", std::move(results)}}});
    // On a single line, with invalid UTF-8 replaced where the default handler would throw.
    out << log.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

} // namespace catena::cli
