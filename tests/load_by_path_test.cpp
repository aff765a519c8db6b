// A load of a named file (F5, a file named at start, a drop, a recent file, the page and
// catena-check) is the load of a chosen file without the dialog: the same lists, the same record,
// the same folders.
#include "program_fixture.h"

#include <filesystem>

namespace catena::test {
namespace {

constexpr std::string_view Words = "CASA\r\nCASE\r\n=MARE\r\n";

class LoadByPath : public ProgramTest {
protected:
    LoadByPath() { std::filesystem::create_directories(dir.path() / "sotto"); }

    std::string wordFile() { return dir.write("sotto/parole.txt", Words); }
};

TEST_F(LoadByPath, namedFile_leavesTheRecordFoldersAndListsAsTheDialogWould) {
    const std::string path = wordFile();
    FakePlatform chooserPlatform;
    chooserPlatform.currentFolder = dir.str();
    Program chooser(chooserPlatform, Settings{reports.str(), {}});
    // A record that a dialog shown before has written into: both loads start from it.
    for (Program* each : {&chooser, program.get()}) {
        FakePlatform& on = each == &chooser ? chooserPlatform : platform;
        on.nextChoice = dir.write("prima.txt", "UNO\r\n");
        each->LoadWordFile();
    }
    chooserPlatform.nextChoice = path;
    chooser.LoadWordFile();
    program->LoadWordFile(path);

    EXPECT_EQ(ProgramAccess::Record(*program), ProgramAccess::Record(chooser));
    const FormState& named = program->State();
    EXPECT_EQ(named.LastFolder, (dir.path() / "sotto").string());
    EXPECT_EQ(platform.currentFolder, chooserPlatform.currentFolder);
    EXPECT_EQ(named.LastFolder, chooser.State().LastFolder);
    EXPECT_EQ(named.ChosenFile, path);
    EXPECT_EQ(rowsOf(named.List1), rowsOf(chooser.State().List1));
    EXPECT_EQ(shownControls(named), shownControls(chooser.State()));
    EXPECT_EQ(platform.dialogs.size(), 1U); // only the first load asked
    EXPECT_TRUE(platform.failures.empty());
}

TEST_F(LoadByPath, relativeName_isTakenInTheCurrentFolder) {
    const std::string path = wordFile();
    program->LoadWordFile("sotto/parole.txt");
    EXPECT_EQ(program->State().ChosenFile, path);
    EXPECT_EQ(rowsOf(program->State().List1), (std::vector<std::string>{"CASA", "CASE", "=MARE"}));
}

TEST_F(LoadByPath, missingOrTooLongName_isToldAndChangesNoList) {
    for (const std::string& path :
         {(dir.path() / "sotto" / "nessuno.txt").string(),
          dir.str() + "/" + std::string(OpenFileBufferChars, 'A') + ".txt"}) {
        platform.failures.clear();
        program->LoadWordFile(path);
        ASSERT_EQ(platform.failures.size(), 1U) << path.size();
        EXPECT_EQ(platform.failures[0].kind, FailureKind::OpenWordFile);
        EXPECT_NE(platform.failures[0].error, 0);
        EXPECT_TRUE(program->State().List1.Empty());
        EXPECT_TRUE(program->State().CmdVai.Visible);
    }
}

} // namespace
} // namespace catena::test
