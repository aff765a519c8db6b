// catena-check on several files at once, and its SARIF log: each file checked on its own with the
// worst exit status, reports only into a folder given for them, one subfolder a file; one SARIF
// result for each line of the gnu format.
#include "cli_run.h"
#include "sarif_format.h"
#include "test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace catena::test {
namespace {

namespace fs = std::filesystem;

// Checks what changes when several files are given, then compares the SARIF log with the gnu
// output. Each test writes its chains into a temporary folder and goes through runCli, which calls
// cli::run in this process. For the log, gnuFindings turns the gnu lines into tuples of URI, line,
// text and rule, and the SARIF results are put into the same shape, so that the two lists can be
// compared whole and in order. The gnu format is thus the reference: a change to its wording has
// to be followed in gnuFindings.
TEST(CliFiles, severalFiles_eachCheckedOnItsOwn_exitTheWorst) {
    const TempDir dir;
    const std::string good = dir.write("buona.txt", "CASA\nCASE\n");
    const std::string bad = dir.write("cattiva.txt", "CASA\nMARE\n");
    const CliResult both = runCli({"--nessun-resoconto", good, bad});
    EXPECT_EQ(both.status, cli::ExitErrorsFound);
    EXPECT_EQ(both.out, good + ":\nRigheT=2\nRigheQui=2\nErrDoppi=0\nRigheQui=2\nErrRegole=0\n" +
                            bad + ":\nRigheT=2\nRigheQui=2\nErrDoppi=0\nRigheQui=2\nErrRegole=1\n");
    // The second pass over the same file finds CASA and CASE again, yet the run is clean: words
    // are not carried over from one file to the next.
    EXPECT_EQ(runCli({"--nessun-resoconto", good, good}).status, cli::ExitClean);
    // The missing file stands between the other two: its status outweighs the rule error of the
    // first, and the third must still be checked.
    const CliResult missing = runCli({"--nessun-resoconto", bad, dir.str() + "/manca.txt", good});
    EXPECT_EQ(missing.status, cli::ExitTrouble);
    EXPECT_NE(missing.out.find(good + ":\nRigheT=2"), std::string::npos); // checked after it
}

TEST(CliFiles, severalFiles_eachNoticeNamesItsFile) {
    const TempDir dir;
    const std::string good = dir.write("buona.txt", "CASA\nCASE\n");
    const std::string odd = dir.write("strana.txt", "CASA\ncase\nCITT\xC3\x80\n");
    const CliResult both = runCli({"--nessun-resoconto", good, odd});
    EXPECT_EQ(both.err, "catena-check: " + odd +
                            ": 1 riga comincia con una lettera minuscola ed è stata ignorata.\n"
                            "catena-check: " +
                            odd +
                            ": 1 parola è stata tagliata a una lettera accentata o diversa da "
                            "A-Z, alla riga 3: CITTÀ → CITT: scrivere CITTA'.\n");
    // One file alone: its notices as before, without its name.
    EXPECT_EQ(runCli({"--nessun-resoconto", odd}).err.find(odd), std::string::npos);
}

TEST(CliFiles, severalFilesWithAReportFolder_writeEachPairIntoASubfolderNamedAfterItsFile) {
    const TempDir dir;
    const std::string good = dir.write("buona.txt", "CASA\nCASE\n");
    const std::string bad = dir.write("cattiva.txt", "CASA\nMARE\n");
    // The reports need a folder apart from dir, where the name cattiva.txt is already taken by the
    // chain itself and no subfolder could have it.
    const TempDir reports;
    EXPECT_EQ(runCli({"--cartella-resoconti", reports.str(), good, bad}).status,
              cli::ExitErrorsFound);
    const TempDir alone;
    // A single file's reports go straight into the folder, without a subfolder; they are the
    // reference for the pair written above.
    runCli({"--report-dir", alone.str(), bad});
    for (const char* report : {"CatErrori.txt", "CatRegole.txt"}) {
        EXPECT_EQ(readFile(reports.path() / "cattiva.txt" / report),
                  readFile(alone.path() / report));
        EXPECT_TRUE(fs::exists(reports.path() / "buona.txt" / report));
        EXPECT_FALSE(fs::exists(reports.path() / report));
    }
}

TEST(CliFiles, severalFilesWithoutAReportFolder_writeNoReport) {
    const TempDir dir;
    const std::string first = dir.write("a.txt", "CASA\n");
    const std::string second = dir.write("b.txt", "CASA\n");
    // The working folder belongs to the whole process, so it is put back before the checks.
    // Running inside dir means a report written to the working folder would be found there.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    const CliResult result = runCli({first, second});
    fs::current_path(before);
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_FALSE(fs::exists(dir.path() / "CatErrori.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "a.txt" / "CatErrori.txt"));
}

// The gnu lines of a run as (file, line, text), for comparing with the SARIF results.
std::vector<std::tuple<std::string, std::int64_t, std::string, std::string>>
gnuFindings(const std::string& gnu) {
    std::vector<std::tuple<std::string, std::int64_t, std::string, std::string>> findings;
    std::istringstream in(gnu);
    // The first group is greedy, so colons within the path stay in it. Group 3 is the whole
    // message, and group 4 its opening words, which choose the rule.
    const std::regex finding("(.*):([0-9]+): errore: ((parola ripetuta|passo non|parola "
                             "sconosciuta).*)");
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        // The counters and other lines that are not findings do not match and are skipped.
        if (!std::regex_match(line, match, finding))
            continue;
        const std::string kind = match[4];
        const std::string rule = kind == "parola ripetuta" ? "catena/doppio"
                                 : kind == "passo non"     ? "catena/passo"
                                                           : "catena/parola";
        // The path goes through UriOfPath because the log names its files by URI.
        findings.emplace_back(cli::UriOfPath(match[1]), std::stoll(match[2]), match[3], rule);
    }
    return findings;
}

TEST(CliSarif, oneResultForEachGnuLine_withItsFileLineAndRule) {
    const TempDir dir;
    const std::string small = dir.write("catena piccola.txt", SmallChain);
    const std::string other = dir.write("altra.txt", "CASA\nCASTELLO\nCASA\n");
    const CliResult sarif = runCli({"--formato=sarif", "--nessun-resoconto", small, other});
    EXPECT_EQ(sarif.status, cli::ExitErrorsFound);
    const auto log = nlohmann::json::parse(sarif.out);
    EXPECT_EQ(log["version"], "2.1.0");
    // Asserted rather than expected, since the code below indexes the first run.
    ASSERT_EQ(log["runs"].size(), 1u);
    const auto& run = log["runs"][0];
    EXPECT_EQ(run["tool"]["driver"]["name"], "catena-check");
    std::vector<std::tuple<std::string, std::int64_t, std::string, std::string>> results;
    for (const auto& result : run["results"]) {
        const auto& location = result["locations"][0]["physicalLocation"];
        results.emplace_back(location["artifactLocation"]["uri"], location["region"]["startLine"],
                             result["message"]["text"], result["ruleId"]);
        EXPECT_EQ(run["tool"]["driver"]["rules"][result["ruleIndex"].get<std::size_t>()]["id"],
                  result["ruleId"]);
    }
    // The gnu format is run once for each file and the findings joined in the order of the
    // arguments, which the log has to keep.
    auto expected = gnuFindings(runCli({"--formato=gnu", "--nessun-resoconto", small}).out);
    const auto ofOther = gnuFindings(runCli({"--formato=gnu", "--nessun-resoconto", other}).out);
    expected.insert(expected.end(), ofOther.begin(), ofOther.end());
    EXPECT_EQ(results, expected);
    EXPECT_TRUE(std::get<0>(results.front()).starts_with("file:///"));
    EXPECT_TRUE(std::get<0>(results.front()).ends_with("/catena%20piccola.txt"));
}

TEST(CliSarif, pathsAsUriReferences) {
    for (const auto& [path, uri] :
         {std::pair{"/tmp/a b.txt", "file:///tmp/a%20b.txt"},
          std::pair{"catene/uno.txt", "catene/uno.txt"},
          std::pair{"C:\\catene\\uno.txt", "file:///C:/catene/uno.txt"},
          std::pair{"\\\\server\\share\\x.txt", "file://server/share/x.txt"},
          std::pair{"citt\xC3\xA0#1.txt", "citt%C3%A0%231.txt"}})
        EXPECT_EQ(cli::UriOfPath(path), uri) << path;
}

// Without findings the output must still be a complete log with a run in it, not empty text, which
// would not parse.
TEST(CliSarif, cleanFile_givesALogWithNoResults) {
    const TempDir dir;
    const std::string good = dir.write("buona.txt", "CASA\nCASE\n");
    const CliResult sarif = runCli({"--formato=sarif", "--nessun-resoconto", good});
    EXPECT_EQ(sarif.status, cli::ExitClean);
    EXPECT_TRUE(nlohmann::json::parse(sarif.out)["runs"][0]["results"].empty());
}

} // namespace
} // namespace catena::test
