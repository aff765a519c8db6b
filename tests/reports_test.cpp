// The two reports: their bytes at each stage, and what happens when one cannot be written.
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
    // Old text in both files gives the empty result its meaning: a write that was skipped, or that
    // appended to the file, would leave "vecchio" in it.
    reports.write("CatErrori.txt", "vecchio");
    reports.write("CatRegole.txt", "vecchio");
    program->WriteReportsAndQuit();
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(errorReport(), "");
    EXPECT_EQ(stepReport(), "");
}

TEST_F(Reports, afterTheDuplicateCheck_onlyTheErrorReportHasLines) {
    // Row 3 repeats row 1 and only the repeat is listed, so CASA comes out once. CheckChain has
    // not run, so the second heading is missing and the step report stays empty.
    load("CASA\nMARE\nCASA\n");
    program->CheckDoubles();
    program->WriteReportsAndQuit();
    EXPECT_EQ(errorReport(), "---- ERRORI DOPPI ----\r\nCASA\r\n");
    EXPECT_EQ(stepReport(), "");
}

TEST_F(Reports, afterTheChainCheck_holdBothSectionsAndEveryStepRow) {
    // Four rows give five step rows: "=MARE" starts a new chain, which puts a separator before it
    // and drops its "=". The second CASA is both a duplicate and a step marked "=", while CASTELLO
    // cannot follow MARE and goes under the second heading.
    loadAndCheck("CASA\nCASA\n=MARE\nCASTELLO\n");
    program->WriteReportsAndQuit();
    EXPECT_EQ(errorReport(), "---- ERRORI DOPPI ----\r\nCASA\r\n"
                             "---- ERRORI REGOLE ----\r\nCASTELLO\r\n");
    // Each word row is padded to one width and ends in a space, with or without a mark: CASTELLO
    // takes 8 characters, then come 5 spaces, "!!!" and 1 space, 17 in all.
    EXPECT_EQ(stepReport(), "CASA             \r\n"
                            "CASA           = \r\n"
                            "=======================\r\n"
                            "MARE             \r\n"
                            "CASTELLO     !!! \r\n");
    // Nothing is left behind but the two reports.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(reports.path()), {}), 2);
}

TEST_F(Reports, missingFolder_isOneFailureNamingBothFiles_andTheProgramGoesOn) {
    loadAndCheck("CASA\nCASTELLO\n");
    // The folder changes only after the checks, directly in the state, so the lists are already
    // full when the write fails.
    form().ReportFolder = reports.str() + "/non-esiste";
    program->WriteReportsAndQuit();
    EXPECT_FALSE(platform.ended);
    EXPECT_FALSE(program->Ended());
    // An ASSERT, since the next line would index an empty vector if no failure came. The first
    // file that fails fills file and error, the second goes into moreFiles.
    ASSERT_EQ(platform.failures.size(), 1u);
    const Failure& failure = platform.failures[0];
    EXPECT_EQ(failure.path, form().ReportFolder);
    EXPECT_EQ(failure.file, "CatErrori.txt");
    EXPECT_EQ(failure.error, ENOENT);
    ASSERT_EQ(failure.moreFiles.size(), 1u);
    EXPECT_EQ(failure.moreFiles[0].file, "CatRegole.txt");
    EXPECT_EQ(failure.moreFiles[0].error, ENOENT);
    EXPECT_EQ(form().List4.RowCount(), 2); // the lists are kept
}

struct InTheWayCase {
    const char* name;
    const char* blocked;   // the report with a folder in its place
    const char* oldReport; // the other report, already on disk; "" for none
    // GoogleTest finds this by the argument's type and prints the case's name in its messages
    // instead of the bytes of the struct.
    friend void PrintTo(const InTheWayCase& c, std::ostream* os) { *os << c.name; }
};

// Reports already derives from testing::Test through ProgramTest, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ReportInTheWay : public Reports, public testing::WithParamInterface<InTheWayCase> {};

// A folder in a report's place cannot be replaced by a file; whichever report it blocks, the
// other is not replaced either (when the step report is blocked, the error report has already
// been put in place and is taken back).
TEST_P(ReportInTheWay, leavesBothOldReports_thenEsciWritesBothOnceTheWayIsClear) {
    const InTheWayCase& param = GetParam();
    // One side is made a std::string because == on two char pointers would compare addresses, not
    // text.
    const std::string other =
        param.blocked == std::string("CatErrori.txt") ? "CatRegole.txt" : "CatErrori.txt";
    // CASSA neither repeats CASA nor breaks the rule, so the error report written at the end holds
    // the two headings and no words.
    loadAndCheck("CASA\nCASSA\n");
    std::filesystem::create_directory(reports.path() / param.blocked);
    if (*param.oldReport != '\0')
        reports.write(other, param.oldReport);

    program->WriteReportsAndQuit();
    EXPECT_FALSE(platform.ended);
    ASSERT_EQ(platform.failures.size(), 1u);
    EXPECT_EQ(platform.failures[0].file, param.blocked);
    EXPECT_EQ(platform.failures[0].error, EISDIR);
    EXPECT_TRUE(platform.failures[0].moreFiles.empty());
    EXPECT_TRUE(std::filesystem::is_directory(reports.path() / param.blocked));
    if (*param.oldReport != '\0')
        EXPECT_EQ(readFile(reports.path() / other), param.oldReport);
    else
        EXPECT_FALSE(std::filesystem::exists(reports.path() / other));
    // The blocking folder counts as one entry and the old report, if there was one, as the second.
    const auto filesLeft = *param.oldReport != '\0' ? 2 : 1; // no temporary file among them
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(reports.path()), {}), filesLeft);

    // remove takes a folder away only when it is empty, so this step also needs that nothing was
    // put inside it. The second try runs on the same lists, with no new load or check.
    std::filesystem::remove(reports.path() / param.blocked);
    program->WriteReportsAndQuit();
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(errorReport(), "---- ERRORI DOPPI ----\r\n---- ERRORI REGOLE ----\r\n");
    EXPECT_EQ(stepReport(), "CASA             \r\nCASSA          + \r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(reports.path()), {}), 2);
}

// The last argument makes the test names, in which GoogleTest takes only letters, digits and
// underscores, so the case names are written without spaces.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportInTheWay,
    testing::Values(InTheWayCase{"errorReportBlocked", "CatErrori.txt", "vecchio"},
                    InTheWayCase{"stepReportBlocked", "CatRegole.txt", "vecchio"},
                    InTheWayCase{"stepReportBlockedAndNoOldErrorReport", "CatRegole.txt", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailureMessage, namesTheFileTheFolderAndTheReasonInItalian) {
    const std::string message = FailureMessage({.kind = FailureKind::WriteReport,
                                                .path = "/home/anna/Documenti",
                                                .error = ENOSPC,
                                                .file = "CatRegole.txt"});
    EXPECT_NE(message.find("CatRegole.txt"), std::string::npos);
    EXPECT_NE(message.find("/home/anna/Documenti"), std::string::npos);
    EXPECT_NE(message.find("spazio esaurito"), std::string::npos);
}

struct MessageCase {
    const char* name;
    Failure failure;
    FrontEnd frontEnd;
    const char* message;
    friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

class ReportFailureMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(ReportFailureMessage, namesEveryFileTheFolderAndEachReason) {
    EXPECT_EQ(FailureMessage(GetParam().failure, GetParam().frontEnd), GetParam().message);
}

// The first two cases share this value, so their texts differ by the front end alone: the window
// adds where another folder can be chosen, the command line says that no report was replaced.
const Failure StepReportDiskFull{.kind = FailureKind::WriteReport,
                                 .path = "/home/anna/Documenti",
                                 .error = ENOSPC,
                                 .file = "CatRegole.txt"};

// With one reason for both files the names are joined by "e" and the reason stands once, after the
// folder; with two reasons each name is followed by its own, in brackets.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportFailureMessage,
    testing::Values(
        MessageCase{
            "oneInTheWindow", StepReportDiskFull, FrontEnd::Window,
            "Impossibile scrivere il resoconto «CatRegole.txt» nella cartella "
            "«/home/anna/Documenti»: spazio esaurito sul disco. Le liste restano "
            "com'erano e il programma non si chiude. Un'altra cartella si sceglie da Strumenti "
            "\u2192 \u00ABCartella dei resoconti\u2026\u00BB; la scelta resta nel file "
            "delle impostazioni."},
        MessageCase{"oneOnTheCommandLine", StepReportDiskFull, FrontEnd::CommandLine,
                    "Impossibile scrivere il resoconto \"CatRegole.txt\" nella cartella "
                    "\"/home/anna/Documenti\": spazio esaurito sul disco. Nessun resoconto è "
                    "stato sostituito."},
        MessageCase{"twoForOneReason",
                    {.kind = FailureKind::WriteReport,
                     .path = "/manca",
                     .error = ENOENT,
                     .file = "CatErrori.txt",
                     .moreFiles = {{"CatRegole.txt", ENOENT}}},
                    FrontEnd::CommandLine,
                    "Impossibile scrivere i resoconti \"CatErrori.txt\" e \"CatRegole.txt\" "
                    "nella cartella \"/manca\": il file o la cartella non esiste. Nessun "
                    "resoconto è stato sostituito."},
        MessageCase{
            "twoForTwoReasons",
            {.kind = FailureKind::WriteReport,
             .path = "/r",
             .error = EISDIR,
             .file = "CatErrori.txt",
             .moreFiles = {{"CatRegole.txt", EACCES}}},
            FrontEnd::Window,
            "Impossibile scrivere i resoconti nella cartella «/r» («CatErrori.txt»: è "
            "una cartella, non un file; «CatRegole.txt»: permesso negato). Le liste "
            "restano com'erano e il programma non si chiude. Un'altra cartella si sceglie da "
            "Strumenti \u2192 \u00ABCartella dei resoconti\u2026\u00BB; la scelta resta "
            "nel file delle impostazioni."}),
    [](const auto& info) { return std::string(info.param.name); });

// The mistakes of a settings file, one a line: the window shows them as a short list.
TEST(SettingsFailureMessage, listsOneMistakeALine) {
    // The detail has a line end between its two mistakes and none after the last, and the message
    // ends the same way, without an empty line.
    const Failure failure{.kind = FailureKind::BadSettings,
                          .path = "/home/anna/.config/catena/catena.conf",
                          .detail = "ReportFolder non è una cartella.\nLa riga 3 viene ignorata."};
    EXPECT_EQ(FailureMessage(failure),
              "Nel file delle impostazioni «/home/anna/.config/catena/catena.conf»:\n"
              "\u2013 ReportFolder non è una cartella.\n"
              "\u2013 La riga 3 viene ignorata.");
}

} // namespace
} // namespace catena::test
