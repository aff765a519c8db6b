// catena-check on files, paths and folders a user might hand it by mistake: each gives its
// documented result or an Italian message, and the reports already on disk survive a failure.
#include "cli_run.h"
#include "load_notices.h"
#include "test_files.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace catena::test {
namespace {

namespace fs = std::filesystem;

std::string counters(const std::string& linesRead, long rows, long doubles, long errors) {
    return "RigheT=" + linesRead + "\nRigheQui=" + std::to_string(rows) +
           "\nErrDoppi=" + std::to_string(doubles) + "\nRigheQui=" + std::to_string(rows) +
           "\nErrRegole=" + std::to_string(errors) + "\n";
}

// Every line of a report ends with CR LF; a step report's lines are step rows or separators.
void expectWellFormed(const std::string& report, bool steps) {
    std::size_t at = 0;
    while (at < report.size()) {
        const std::size_t end = report.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF at " << at;
        if (steps) {
            const std::size_t length = end - at;
            EXPECT_TRUE(length == 17 || report.substr(at, length) == std::string(23, '='));
        }
        at = end + 2;
    }
}

// n different words, each restarting the chain: no duplicate and no rule error.
std::string restartedWords(int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) {
        bytes += '=';
        for (int rest = i; rest > 0 || bytes.back() == '='; rest /= 26)
            bytes += static_cast<char>('A' + rest % 26);
        bytes += "\r\n";
    }
    return bytes;
}

class BadInput : public testing::Test {
protected:
    CliResult check(const std::string& file, std::vector<std::string> options = {}) {
        options.insert(options.end(), {"--report-dir", reports.str(), file});
        return runCli(options);
    }
    std::string report(const char* name) { return readFile(reports.path() / name); }

    TempDir dir;
    TempDir reports;
};

TEST_F(BadInput, emptyFile_givesHeadersOnly) {
    const CliResult result = check(dir.write("vuoto.txt", ""));
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(result.out, counters("", 0, 0, 0));
    EXPECT_EQ(report("CatErrori.txt"), "---- ERRORI DOPPI ----\r\n---- ERRORI REGOLE ----\r\n");
    EXPECT_EQ(report("CatRegole.txt"), "");
}

TEST_F(BadInput, fileOfNulBytes_isOneLineWithoutAWord) {
    const CliResult result = check(dir.write("zeri.txt", std::string(1 << 20, '\0')));
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(result.out, counters("1", 0, 0, 0));
}

TEST_F(BadInput, binaryFile_givesWellFormedReports) {
    std::mt19937 random(3);
    std::string bytes(4 << 20, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() % 4 == 0 ? 'A' + random() % 26 : random());
    const CliResult result = check(dir.write("binario.txt", bytes));
    EXPECT_TRUE(result.status == cli::ExitClean || result.status == cli::ExitErrorsFound);
    // Standard error holds the notices of what the load dropped, and no failure.
    std::string notices;
    for (const std::string& line : NoticeLines(FindLoadNotices(bytes)))
        notices += "catena-check: " + line + "\n";
    EXPECT_EQ(result.err, notices);
    expectWellFormed(report("CatErrori.txt"), false);
    expectWellFormed(report("CatRegole.txt"), true);
}

// Files that are not 8-bit or UTF-8 text, against the same words in UTF-8: UTF-16 with its mark
// in either byte order gives the same counters, reports and notices, after one that tells how it
// was read; NUL bytes without a mark load as they are, after the notice that this is no text.
struct OtherForm {
    const char* name;
    std::string bytes;
    std::string sameAs; // the UTF-8 file that gives the same counters and reports
    std::string firstNotice;
};

class OtherTextForms : public BadInput, public testing::WithParamInterface<OtherForm> {};

TEST_P(OtherTextForms, loadLikeTheirUtf8Text_afterANotice) {
    const OtherForm& form = GetParam();
    const CliResult result = check(dir.write("altra.txt", form.bytes));
    const std::string errors = report("CatErrori.txt");
    const std::string steps = report("CatRegole.txt");
    const CliResult plain = check(dir.write("semplice.txt", form.sameAs));
    EXPECT_EQ(result.status, plain.status);
    EXPECT_EQ(result.out, plain.out);
    EXPECT_EQ(result.err, "catena-check: " + form.firstNotice + "\n" + plain.err);
    EXPECT_EQ(errors, report("CatErrori.txt"));
    EXPECT_EQ(steps, report("CatRegole.txt"));
}

// A line of NUL bytes gives no row, as an empty line.
const std::string WithNul = std::string("CASA\r\n\0\0\0\r\nCASSA\r\n", 18);

INSTANTIATE_TEST_SUITE_P(
    BadInput, OtherTextForms,
    testing::Values(
        OtherForm{"utf16LittleEndian", Utf16Of(SmallChain, false), std::string(SmallChain),
                  "Il file è in UTF-16 (little-endian): è stato letto convertendolo in UTF-8."},
        OtherForm{"utf16BigEndian", Utf16Of(SmallChain, true), std::string(SmallChain),
                  "Il file è in UTF-16 (big-endian): è stato letto convertendolo in UTF-8."},
        OtherForm{"nulBytesWithoutAMark", WithNul, "CASA\r\n\r\nCASSA\r\n",
                  "Il file non sembra un file di testo: contiene byte NUL."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadInput, lineOf50MB_isOneWordCutInItsStepRow) {
    const CliResult result = check(dir.write("lunga.txt", std::string(50 << 20, 'A') + "\n"));
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(result.out, counters("1", 1, 0, 0));
    EXPECT_EQ(report("CatRegole.txt"), std::string(17, 'A') + "\r\n");
}

TEST_F(BadInput, twoHugeWords_areJudgedInLinearTime) {
    const std::size_t n = 20 << 20;
    std::string changed(n, 'A');
    changed[n / 2] = 'B';
    std::string anagram(n, 'A');
    anagram[n - 1] = 'B';
    const CliResult result = check(
        dir.write("enormi.txt", std::string(n, 'A') + "\n" + changed + "\n" + anagram + "\n"));
    EXPECT_EQ(result.status, cli::ExitClean) << result.out;
    EXPECT_EQ(report("CatRegole.txt"), std::string(17, 'A') + "\r\n" + std::string(15, 'A') +
                                           "#A\r\n" + std::string(15, 'A') + "@A\r\n");
}

TEST_F(BadInput, wordsOf10000Letters_changedAndRearranged) {
    const std::string word(10000, 'E');
    std::string changed = word;
    changed[0] = 'R';
    std::string rearranged = word;
    rearranged[9999] = 'R';
    const std::string shifted = "RA" + word.substr(0, 9998); // one removed, one added: "-+"
    const std::string longer = word + "ABC";                 // three letters longer: an error
    const CliResult result =
        check(dir.write("diecimila.txt", word + "\n" + changed + "\n" + rearranged + "\n" +
                                             shifted + "\n" + longer));
    EXPECT_EQ(result.status, cli::ExitErrorsFound);
    EXPECT_EQ(result.out, counters("5", 5, 0, 1));
    // Long words fill all 17 columns; the code stands over columns ending in 16.
    const std::string e(17, 'E');
    EXPECT_EQ(report("CatRegole.txt"), e + "\r\n" + "R" + e.substr(0, 14) + "#E\r\n" +
                                           e.substr(0, 15) + "@E\r\n" + "RA" + e.substr(0, 12) +
                                           "-+E\r\n" + e.substr(0, 13) + "!!!E\r\n");
}

TEST_F(BadInput, fiveMillionEmptyLines_areCountedAndGiveNoRow) {
    const CliResult result = check(dir.write("righe-vuote.txt", std::string(5'000'000, '\n')));
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(result.out, counters("5000000", 0, 0, 0));
}

TEST_F(BadInput, twoMillionRestartedWords_loadWhole) {
    const CliResult result = check(dir.write("due-milioni.txt", restartedWords(2'000'000)));
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(result.out, counters("2000000", 2'000'000, 0, 0));
}

TEST_F(BadInput, folderNamedLikeAWordFile_isRefused) {
    fs::create_directory(dir.path() / "x.txt");
    const CliResult result = check((dir.path() / "x.txt").string());
    EXPECT_EQ(result.status, cli::ExitTrouble);
    EXPECT_NE(result.err.find("è una cartella"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(reports.path() / "CatErrori.txt"));
}

TEST_F(BadInput, missingFile_isNamedInTheMessage) {
    const std::string missing = (dir.path() / "non-c-e.txt").string();
    const CliResult result = check(missing);
    EXPECT_EQ(result.status, cli::ExitTrouble);
    EXPECT_NE(result.err.find("\"" + missing + "\""), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("non esiste"), std::string::npos);
}

TEST_F(BadInput, pathsWithSpacesAccentsAndManyCharacters_load) {
    fs::path folder = dir.path() / "con spazi" / "àccènti è ü";
    while (folder.string().size() < 300)
        folder /= "cartella con un nome lungo";
    fs::create_directories(folder);
    const std::string file = (folder / "catena d'esempio.txt").string();
    ASSERT_GT(file.size(), 300u);
    std::ofstream(file) << "CASA\nCASSA\n";
    const CliResult result = check(file);
    EXPECT_EQ(result.status, cli::ExitClean) << result.err;
    EXPECT_EQ(result.out, counters("2", 2, 0, 0));
}

TEST_F(BadInput, reportFolderMissingOrAFile_isRefusedBeforeAnyWork) {
    const std::string file = dir.write("parole.txt", "CASA\n");
    for (const std::string& folder : {dir.str() + "/manca", dir.write("un-file", "x")}) {
        const CliResult result = runCli({"--report-dir", folder, file});
        EXPECT_EQ(result.status, cli::ExitTrouble);
        EXPECT_NE(result.err.find("\"" + folder + "\""), std::string::npos) << result.err;
    }
}

// Root writes anywhere: the folder without write permission is tried as the user "nobody".
TEST_F(BadInput, reportFolderNotWritable_leavesTheOldReports) {
    const std::string file = dir.write("parole.txt", "CASA\nCASSA\n");
    reports.write("CatErrori.txt", "vecchio");
    ::chmod(dir.str().c_str(), 0755);
    ::chmod(file.c_str(), 0644);
    ::chmod(reports.str().c_str(), 0555);
    int status = 0;
    std::string err;
    if (::geteuid() != 0) {
        const CliResult result = runCli({"--report-dir", reports.str(), file});
        status = result.status;
        err = result.err;
    } else {
        // A copy of the program in the test's folder: the build may lie where "nobody" cannot go.
        const fs::path program = dir.path() / "catena-check";
        fs::copy_file(CATENA_CHECK, program);
        ::chmod(program.c_str(), 0755);
        const std::string errFile = (dir.path() / "err.txt").string();
        const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups '" +
                                    program.string() + "' --report-dir '" + reports.str() + "' '" +
                                    file + "' >/dev/null 2>'" + errFile + "'";
        const int raw = std::system(command.c_str());
        if (!WIFEXITED(raw) || WEXITSTATUS(raw) == 127)
            GTEST_SKIP() << "setpriv is not available";
        status = WEXITSTATUS(raw);
        err = readFile(errFile);
    }
    ::chmod(reports.str().c_str(), 0755);
    EXPECT_EQ(status, cli::ExitTrouble);
    EXPECT_NE(err.find("permesso negato"), std::string::npos) << err;
    EXPECT_NE(err.find("\"" + reports.str() + "\""), std::string::npos) << err;
    EXPECT_EQ(report("CatErrori.txt"), "vecchio");
}

// Output that is lost is a failure, whatever was to be printed.
TEST_F(BadInput, standardOutputOnAFullDevice_exitsTwoWithAMessage) {
    const std::string file = dir.write("parole.txt", "CASA\nCASA\n");
    const std::string errFile = (dir.path() / "err.txt").string();
    for (const std::string& args :
         {"--report-dir '" + reports.str() + "' '" + file + "'", std::string("--version")}) {
        const std::string command =
            std::string("'") + CATENA_CHECK + "' " + args + " >/dev/full 2>'" + errFile + "'";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << args;
        EXPECT_EQ(WEXITSTATUS(raw), cli::ExitTrouble) << args;
        EXPECT_EQ(readFile(errFile), "catena-check: impossibile scrivere sull'uscita standard: "
                                     "spazio esaurito sul disco.\n");
    }
}

// A small file system that fills up while the step report, the second, is written: the error
// report was complete, and still neither old report is replaced.
TEST_F(BadInput, diskFullWhileWritingTheSecondReport_leavesBothOldReportsAndNoTemporaryFile) {
    const fs::path small = reports.path() / "piccolo";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    std::ofstream(small / "CatErrori.txt") << "vecchio";
    std::ofstream(small / "CatRegole.txt") << "vecchio";
    // Without duplicates the error report is small; the step report does not fit.
    const CliResult result =
        runCli({"--report-dir", small.string(), dir.write("parole.txt", restartedWords(20000))});
    const std::string oldErrors = readFile(small / "CatErrori.txt");
    const std::string oldSteps = readFile(small / "CatRegole.txt");
    const auto files = std::distance(fs::directory_iterator(small), {});
    ::umount(small.c_str());
    EXPECT_EQ(result.status, cli::ExitTrouble);
    EXPECT_EQ(result.out, "");
    // One message of one line, naming the file that did not fit and the reason, without the
    // window's sentence about staying open.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("\"CatRegole.txt\""), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("spazio esaurito"), std::string::npos);
    EXPECT_EQ(result.err.find("non si chiude"), std::string::npos);
    EXPECT_EQ(oldErrors, "vecchio");
    EXPECT_EQ(oldSteps, "vecchio");
    EXPECT_EQ(files, 2);
}

} // namespace
} // namespace catena::test
