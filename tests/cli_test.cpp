// catena-check's command line: options, standard output, messages and exit status.
#include "cli_run.h"
#include "test_files.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace catena::test {
namespace {

class Cli : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(Cli, cleanChain_printsTheFiveCounters_andExitsZero) {
    const std::string file = dir.write("parole.txt", "CASA\nCASSA\nCASA\n");
    // CASA twice is a duplicate: a clean chain needs different words.
    const std::string clean = dir.write("pulita.txt", "CASA\nCASSA\nCASSE\n casa\n");
    const CliResult result = runCli({"--report-dir", dir.str(), clean});
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(result.out, "RigheT=4\nRigheQui=3\nErrDoppi=0\nRigheQui=3\nErrRegole=0\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(runCli({"--report-dir", dir.str(), file}).status, cli::ExitErrorsFound);
}

TEST_F(Cli, modeOption_decidesTheDoubleSteps) {
    const std::string file = dir.write("parole.txt", "MARE\nMURO\n");
    EXPECT_EQ(runCli({"--report-dir", dir.str(), file}).status, cli::ExitClean);
    EXPECT_EQ(runCli({"--double", "--report-dir", dir.str(), file}).status, cli::ExitClean);
    const CliResult simple = runCli({"--simple", "--report-dir=" + dir.str(), file});
    EXPECT_EQ(simple.status, cli::ExitErrorsFound);
    EXPECT_EQ(simple.out.substr(simple.out.rfind("ErrRegole=")), "ErrRegole=1\n");
    EXPECT_EQ(readFile(dir.path() / "CatRegole.txt"), "MARE             \r\nMURO         !!! \r\n");
}

TEST_F(Cli, defaultReportFolder_isTheCurrentFolder) {
    const std::string file = dir.write("parole.txt", "CASA\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const CliResult result = runCli({"parole.txt"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(readFile(dir.path() / "CatRegole.txt"), "CASA             \r\n");
}

struct TroubleCase {
    const char* name;
    std::vector<std::string> args; // "@" stands for the temporary folder
    const char* mentioned;         // a part the Italian message must hold, "@" as above
    friend void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }
};

class CliTrouble : public testing::TestWithParam<TroubleCase> {};

TEST_P(CliTrouble, exitsTwo_withAnItalianMessage_andWritesNoReport) {
    TempDir dir;
    const std::string good = dir.write("parole.txt", "CASA\n");
    dir.write("un-file", "x");
    auto inFolder = [&](std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, dir.str());
        return text == "GOOD" ? good : text;
    };
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args)
        args.push_back(inFolder(arg));
    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, cli::ExitTrouble);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(inFolder(GetParam().mentioned)), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CatErrori.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliTrouble,
    testing::Values(
        TroubleCase{"noFile", {}, "manca il FILE"},
        TroubleCase{"twoFiles", {"GOOD", "GOOD"}, "un solo FILE"},
        TroubleCase{"unknownOption", {"--veloce", "GOOD"}, "opzione sconosciuta: --veloce"},
        TroubleCase{"bothModes", {"--simple", "--double", "GOOD"}, "si escludono"},
        TroubleCase{"reportDirWithoutValue", {"GOOD", "--report-dir"}, "manca la cartella"},
        TroubleCase{"emptyReportDir", {"--report-dir=", "GOOD"}, "--report-dir= è vuota"},
        TroubleCase{"emptyReportDirApart", {"--report-dir", "", "GOOD"}, "è vuota"},
        TroubleCase{"missingFile", {"--report-dir", "@", "@/manca.txt"}, "@/manca.txt"},
        TroubleCase{"fileIsAFolder", {"--report-dir", "@", "@"}, "è una cartella"},
        TroubleCase{"missingReportDir", {"--report-dir", "@/manca", "GOOD"}, "non esiste"},
        TroubleCase{
            "reportDirIsAFile", {"--report-dir", "@/un-file", "GOOD"}, "non è una cartella"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliInfo, helpAndVersion_printAndExitZero) {
    const CliResult help = runCli({"--help"});
    EXPECT_EQ(help.status, cli::ExitClean);
    EXPECT_NE(help.out.find("Uso: catena-check [--simple | --double] [--report-dir CARTELLA] FILE"),
              std::string::npos);
    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.status, cli::ExitClean);
    EXPECT_EQ(version.out.rfind("catena-check ", 0), 0u);
}

} // namespace
} // namespace catena::test
