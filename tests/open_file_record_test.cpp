// The open-file record at its edge, on the fake platform: what the record asks of the chooser,
// and how the chosen path goes back into the record's buffers and the current folder.
#include "choose_open_file.h"
#include "fake_platform.h"
#include "open_file_record.h"
#include "test_files.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace catena::test {
namespace {

// `filter` is a row of texts, each ended by a NUL, alternating description and patterns; `filters`
// are the pairs expected from it.
struct FilterCase {
    const char* name;
    std::string filter;
    std::vector<FileFilter> filters;
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class RecordFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(RecordFilter, givesItsPairsUpToTheEmptyText) {
    EXPECT_EQ(FileFiltersOf(GetParam().filter), GetParam().filters);
}

// The lengths are spelled out because a std::string made from a bare literal would stop at the
// first NUL. "Files txt (*.txt)" is 17 characters, its NUL makes 18, and "*.txt" with its NUL
// makes 24. In endsAtAnEmptyText the two NULs in a row end the list, so B is not read; a
// description with no patterns after it gives no pair.
INSTANTIATE_TEST_SUITE_P(
    OpenFileRecord, RecordFilter,
    testing::Values(FilterCase{"theChoosers",
                               std::string("Files txt (*.txt)\0*.txt\0", 24),
                               {{"Files txt (*.txt)", "*.txt"}}},
                    FilterCase{"twoPairs",
                               std::string("A\0*.a;*.b\0B\0*.b\0\0", 18),
                               {{"A", "*.a;*.b"}, {"B", "*.b"}}},
                    FilterCase{
                        "endsAtAnEmptyText", std::string("A\0*.a\0\0B\0*.b\0", 14), {{"A", "*.a"}}},
                    FilterCase{"descriptionWithoutPatterns", std::string("A\0", 2), {}},
                    FilterCase{"none", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class OpenFileRecord : public testing::Test {
protected:
    // The current folder starts in `start` while chosen files are written in `files`, so a test
    // can tell a folder that moved from one that stayed.
    OpenFileRecord() { platform.currentFolder = start.str(); }

    // A record as the chooser fills it, with buffers of this many characters that declare
    // `declared` characters.
    static OPENFILENAME recordWithBuffers(std::size_t chars, std::size_t declared) {
        // The real buffer size and the declared one are separate arguments so that tests can make
        // them disagree.
        OPENFILENAME ofn;
        ofn.lpstrFile = std::string(chars, ' ');
        ofn.nMaxFile = static_cast<std::uint32_t>(declared);
        ofn.lpstrFileTitle = std::string(chars, ' ');
        ofn.nMaxFileTitle = static_cast<std::uint32_t>(declared);
        ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
        return ofn;
    }

    TempDir start;
    TempDir files;
    FakePlatform platform;
};

TEST_F(OpenFileRecord, request_isWhatTheChooserAsks) {
    const char owner = 0;
    // The filter here is 5 + 1 + 5 = 11 characters, with no NUL after the last pattern, and the
    // pair must still be found. The call's result is dropped: only the record that the fake
    // platform kept is looked at.
    OPENFILENAME record;
    (void)ChooseOpenFile(platform, record, &owner, std::string("Testi\0*.txt", 11));
    ASSERT_EQ(platform.dialogs.size(), 1u);
    const OpenFileRequest request = OpenFileRequestOf(platform.dialogs[0]);
    EXPECT_EQ(request.owner, &owner);
    EXPECT_EQ(request.title, "Scegli il file da aprire");
    EXPECT_EQ(request.filters, (std::vector<FileFilter>{{"Testi", "*.txt"}}));
    EXPECT_EQ(request.folder, start.str());
    EXPECT_EQ(request.fileName, ""); // the buffer holds only spaces
    EXPECT_TRUE(request.mustExist);

    // 2 spaces, 10 characters of name, a space, the NUL and "altro" make 19. The name ends at the
    // NUL and loses the spaces around it.
    record.lpstrFile = std::string("  parole.txt \0altro", 19);
    record.Flags = 0;
    EXPECT_EQ(OpenFileRequestOf(record).fileName, "parole.txt");
    EXPECT_FALSE(OpenFileRequestOf(record).mustExist);
}

TEST_F(OpenFileRecord, chosenPath_isWrittenWithOneNul_andItsFolderMadeCurrent) {
    const std::string path = files.write("parole.txt", "CASA\n");
    OPENFILENAME ofn = recordWithBuffers(254, 255);
    platform.nextChoice = path;

    ASSERT_EQ(platform.GetOpenFileNameA(ofn), 1);
    // The buffer keeps its 254 characters: the path and one NUL overwrite the front, and the old
    // spaces stay behind them.
    EXPECT_EQ(ofn.lpstrFile, path + '\0' + std::string(254 - path.size() - 1, ' '));
    EXPECT_EQ(ofn.lpstrFileTitle, std::string("parole.txt\0", 11) + std::string(254 - 11, ' '));
    EXPECT_EQ(ofn.lpstrFile.substr(ofn.nFileOffset, 10), "parole.txt");
    EXPECT_EQ(ofn.lpstrFile.substr(ofn.nFileExtension, 3), "txt");
    EXPECT_EQ(platform.currentFolder, files.str());
}

// Sizes are given relative to the path, since the length of the temporary folder's name differs
// from run to run.
struct RoomCase {
    const char* name;
    int spare;         // buffer characters beyond the path's own
    int declaredSpare; // the same for the size the record declares
    bool fits;
    friend void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }
};

// The base is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ChosenPathRoom : public OpenFileRecord, public testing::WithParamInterface<RoomCase> {};

TEST_P(ChosenPathRoom, needsRoomForItsNul_elseTheDialogFailsAndMovesNothing) {
    const std::string path = files.write("parole.txt", "CASA\n");
    // The sum is done in int because a spare can be negative.
    const auto withSpare = [&](int spare) { return std::size_t(int(path.size()) + spare); };
    OPENFILENAME ofn =
        recordWithBuffers(withSpare(GetParam().spare), withSpare(GetParam().declaredSpare));
    const std::string before = ofn.lpstrFile;
    platform.nextChoice = path;

    EXPECT_EQ(platform.GetOpenFileNameA(ofn), GetParam().fits ? 1 : 0);
    // A failed dialog must leave no trace: neither a path cut short in the buffer nor a changed
    // current folder.
    if (!GetParam().fits) {
        EXPECT_EQ(ofn.lpstrFile, before);
        EXPECT_EQ(platform.currentFolder, start.str());
    }
}

// A path of n characters needs n + 1 places in the buffer and in the declared size alike. Spare 1
// and 2 fits; spare 0 has no place for the NUL; the last case has 9 characters to spare but
// declares only n, so it fails too.
INSTANTIATE_TEST_SUITE_P(OpenFileRecord, ChosenPathRoom,
                         testing::Values(RoomCase{"roomForTheNul", 1, 2, true},
                                         RoomCase{"noRoomForTheNul", 0, 1, false},
                                         RoomCase{"shorterThanThePath", -5, -4, false},
                                         RoomCase{"declaredSmallerThanTheBuffer", 9, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::string path;
    std::size_t nameAt;
    std::size_t extensionAt; // the final NUL's place when the name has no extension
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class ChosenName : public OpenFileRecord, public testing::WithParamInterface<NameCase> {};

// The paths are plain texts that the test does not create on disk, as the offsets depend on the
// characters alone.
TEST_P(ChosenName, offsetsPointAtTheNameAndItsExtension) {
    OPENFILENAME ofn = recordWithBuffers(254, 255);
    platform.nextChoice = GetParam().path;
    ASSERT_EQ(platform.GetOpenFileNameA(ofn), 1);
    EXPECT_EQ(ofn.nFileOffset, GetParam().nameAt);
    EXPECT_EQ(ofn.nFileExtension, GetParam().extensionAt);
}

// Offsets count from 0. In "/a/b.txt" the name starts at 3 and the extension, after its dot, at 5.
// "/a/LEGGIMI" has no dot, so the extension is at 3 + 7 = 10, on the NUL. The dot in "/a.b/parole"
// belongs to the folder and does not count, which gives 5 + 6 = 11. The leading dot of
// "/.nascosto" does count, hence 2.
INSTANTIATE_TEST_SUITE_P(OpenFileRecord, ChosenName,
                         testing::Values(NameCase{"withExtension", "/a/b.txt", 3, 5},
                                         NameCase{"withoutExtension", "/a/LEGGIMI", 3, 10},
                                         NameCase{"dotOnlyInTheFolder", "/a.b/parole", 5, 11},
                                         NameCase{"hidden", "/.nascosto", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// catena-check hands over the file it was given, which may lie in a folder that is not there;
// the load then says which file it cannot open.
TEST_F(OpenFileRecord, chosenFileInAMissingFolder_comesBack_andTheFolderStays) {
    // The folder "manca" is never created, so there is nothing to make current; the choice still
    // succeeds.
    const std::string path = files.str() + "/manca/parole.txt";
    OPENFILENAME ofn = recordWithBuffers(254, 255);
    platform.nextChoice = path;
    ASSERT_EQ(platform.GetOpenFileNameA(ofn), 1);
    // One character more than the path is compared, to take in the NUL.
    EXPECT_EQ(ofn.lpstrFile.substr(0, path.size() + 1), path + '\0');
    EXPECT_EQ(platform.currentFolder, start.str());
}

} // namespace
} // namespace catena::test
