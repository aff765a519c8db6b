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

TEST_P(Golden, reportsAndCountersMatchByteForByte) {
    const std::filesystem::path folder = std::filesystem::path(CATENA_TEST_DATA) / GetParam();
    TempDir reports;
    std::vector<std::string> args;
    std::istringstream options(readFile(folder / "argomenti.txt"));
    for (std::string line; std::getline(options, line);) {
        if (const std::size_t at = line.find("@DATI@"); at != std::string::npos)
            line.replace(at, 6, CATENA_TEST_DATA);
        args.push_back(line);
    }
    args.insert(args.end(), {"--report-dir", reports.str(), (folder / "parole.txt").string()});

    const CliResult result = runCli(args);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, readFile(folder / "uscita.txt"));
    EXPECT_EQ(readFile(reports.path() / "CatErrori.txt"), readFile(folder / "CatErrori.txt"));
    EXPECT_EQ(readFile(reports.path() / "CatRegole.txt"), readFile(folder / "CatRegole.txt"));
    EXPECT_EQ(result.status, cli::ExitErrorsFound);
}

INSTANTIATE_TEST_SUITE_P(Data, Golden, testing::ValuesIn(goldenCases()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
} // namespace catena::test
