// The two reports: their bytes at each stage, and what happens when one cannot be written.
#include "portable.h"
#include "program_fixture.h"

#include <filesystem>

namespace catena::test {
namespace {

class Reports : public ProgramTest {
protected:
    std::string errorReport() { return readFile(reports.path() / "CatErrori.txt"); }
    std::string stepReport() { return readFile(reports.path() / "CatRegole.txt"); }
};

TEST_F(Reports, atStart_bothAreEmpty_andReplaceOlderOnes) {
    reports.write("CatErrori.txt", "vecchio");
    reports.write("CatRegole.txt", "vecchio");
    program->WriteReportsAndQuit();
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(errorReport(), "");
    EXPECT_EQ(stepReport(), "");
}

TEST_F(Reports, afterTheDuplicateCheck_onlyTheErrorReportHasLines) {
    load("CASA\nMARE\nCASA\n");
    program->CheckDoubles();
    program->WriteReportsAndQuit();
    EXPECT_EQ(errorReport(), "---- ERRORI DOPPI ----\r\nCASA\r\n");
    EXPECT_EQ(stepReport(), "");
}

TEST_F(Reports, afterTheChainCheck_holdBothSectionsAndEveryStepRow) {
    loadAndCheck("CASA\nCASA\n=MARE\nCASTELLO\n");
    program->WriteReportsAndQuit();
    EXPECT_EQ(errorReport(), "---- ERRORI DOPPI ----\r\nCASA\r\n"
                             "---- ERRORI REGOLE ----\r\nCASTELLO\r\n");
    EXPECT_EQ(stepReport(), "CASA             \r\n"
                            "CASA           = \r\n"
                            "=======================\r\n"
                            "MARE             \r\n"
                            "CASTELLO     !!! \r\n");
    // Nothing is left behind but the two reports.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(reports.path()), {}), 2);
}

// Emscripten starts with a umask of 0777: a report made with the mode that umask leaves would have
// no permission at all, and the page could not read back what it has just written.
TEST(NewFileMode, letsTheOwnerReadAndWrite_andNobodyRun) {
    const mode_t mode = NewFileMode();
    EXPECT_EQ(mode & (S_IRUSR | S_IWUSR), S_IRUSR | S_IWUSR);
    EXPECT_EQ(mode & (S_IXUSR | S_IXGRP | S_IXOTH), 0u);
}

TEST_F(Reports, missingFolder_isReportedForEachFile_andTheProgramGoesOn) {
    loadAndCheck("CASA\nCASTELLO\n");
    form().ReportFolder = reports.str() + "/non-esiste";
    program->WriteReportsAndQuit();
    EXPECT_FALSE(platform.ended);
    EXPECT_FALSE(program->Ended());
    ASSERT_EQ(platform.failures.size(), 2u);
    EXPECT_EQ(platform.failures[0].file, "CatErrori.txt");
    EXPECT_EQ(platform.failures[1].file, "CatRegole.txt");
    EXPECT_EQ(platform.failures[0].path, form().ReportFolder);
    EXPECT_EQ(platform.failures[0].error, ENOENT);
    EXPECT_EQ(form().List4.RowCount(), 2); // the lists are kept
}

TEST_F(Reports, oneReportThatCannotBeReplaced_leavesItUntouched_andTheOtherIsWritten) {
    loadAndCheck("CASA\nCASSA\n");
    // A folder in the way of the error report: it cannot be replaced by a file.
    std::filesystem::create_directory(reports.path() / "CatErrori.txt");
    program->WriteReportsAndQuit();
    EXPECT_FALSE(platform.ended);
    ASSERT_EQ(platform.failures.size(), 1u);
    EXPECT_EQ(platform.failures[0].file, "CatErrori.txt");
    EXPECT_TRUE(std::filesystem::is_directory(reports.path() / "CatErrori.txt"));
    EXPECT_EQ(stepReport(), "CASA             \r\nCASSA          + \r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(reports.path()), {}), 2);

    // Once the way is clear, ESCI writes both and ends.
    std::filesystem::remove(reports.path() / "CatErrori.txt");
    program->WriteReportsAndQuit();
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(errorReport(), "---- ERRORI DOPPI ----\r\n---- ERRORI REGOLE ----\r\n");
}

TEST(FailureMessage, namesTheFileTheFolderAndTheReasonInItalian) {
    const std::string message = FailureMessage({.kind = FailureKind::WriteReport,
                                                .path = "/home/anna/Documenti",
                                                .error = ENOSPC,
                                                .file = "CatRegole.txt"});
    EXPECT_NE(message.find("CatRegole.txt"), std::string::npos);
    EXPECT_NE(message.find("/home/anna/Documenti"), std::string::npos);
    EXPECT_NE(message.find("spazio esaurito"), std::string::npos);
}

} // namespace
} // namespace catena::test
