// Whole runs of catena-check on the word files under tests/data: each folder holds parole.txt,
// the options in argomenti.txt (one a line, "@DATI@" standing for tests/data), and the expected
// reports and standard output.
#include "cli_run.h"
#include "test_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace catena::test {
namespace {

std::vector<std::string> goldenCases() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(CATENA_TEST_DATA)) {
        if (!std::filesystem::exists(entry.path() / "parole.txt"))
            continue;
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Golden : public testing::TestWithParam<std::string> {};

// The options of a golden case, and its reports' folder and word file last.
std::vector<std::string> argumentsOf(const std::filesystem::path& folder, const TempDir& reports,
                                     const std::string& wordFile) {
    std::vector<std::string> args;
    std::istringstream options(readFile(folder / "argomenti.txt"));
    for (std::string line; std::getline(options, line);) {
        if (const std::size_t at = line.find("@DATI@"); at != std::string::npos)
            line.replace(at, 6, CATENA_TEST_DATA);
        args.push_back(line);
    }
    args.insert(args.end(), {"--report-dir", reports.str(), wordFile});
    return args;
}

void expectGoldenRun(const std::filesystem::path& folder, const TempDir& reports,
                     const CliResult& result) {
    EXPECT_EQ(result.out, readFile(folder / "uscita.txt"));
    EXPECT_EQ(readFile(reports.path() / "CatErrori.txt"), readFile(folder / "CatErrori.txt"));
    EXPECT_EQ(readFile(reports.path() / "CatRegole.txt"), readFile(folder / "CatRegole.txt"));
    EXPECT_EQ(result.status, cli::ExitErrorsFound);
}

TEST_P(Golden, reportsAndCountersMatchByteForByte) {
    const std::filesystem::path folder = std::filesystem::path(CATENA_TEST_DATA) / GetParam();
    TempDir reports;
    const CliResult result = runCli(argumentsOf(folder, reports, (folder / "parole.txt").string()));
    EXPECT_EQ(result.err, "");
    expectGoldenRun(folder, reports, result);
}

// The same word file saved as UTF-16, in both byte orders, gives the same reports.
TEST_P(Golden, utf16FormsGiveTheSameReports) {
    const std::filesystem::path folder = std::filesystem::path(CATENA_TEST_DATA) / GetParam();
    for (const bool bigEndian : {false, true}) {
        TempDir reports;
        TempDir words;
        const std::string file =
            words.write("parole.txt", Utf16Of(readFile(folder / "parole.txt"), bigEndian));
        const CliResult result = runCli(argumentsOf(folder, reports, file));
        EXPECT_NE(result.err.find("UTF-16"), std::string::npos) << result.err;
        expectGoldenRun(folder, reports, result);
    }
}

INSTANTIATE_TEST_SUITE_P(Data, Golden, testing::ValuesIn(goldenCases()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
} // namespace catena::test
