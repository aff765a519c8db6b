// The system seam: what each call does on this system, with the cases where Windows and Linux
// differ by nature (replacing a file, offsets past 4 GiB, folders opened as files, UTF-8 names).
#include "mapped_file.h"
#include "reports.h"
#include "system.h"
#include "test_files.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace catena::test {
namespace {

namespace fs = std::filesystem;

// A folder with spaces and accents, as the tests' paths: UTF-8 on every system.
class System : public testing::Test {
protected:
    System() { fs::create_directory(folder()); }
    [[nodiscard]] fs::path folder() const { return dir.path() / os::PathOf("cartella è à"); }
    // A path of the folder, as UTF-8 text.
    [[nodiscard]] std::string at(std::string_view name) const {
        return os::TextOf(folder() / os::PathOf(name));
    }
    std::string write(std::string_view name, std::string_view bytes) const {
        std::ofstream(os::PathOf(at(name)), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return at(name);
    }
    [[nodiscard]] std::string read(std::string_view name) const {
        return readFile(os::PathOf(at(name)));
    }

    TempDir dir;
};

struct ReplaceCase {
    const char* name;
    bool oldFileThere;                // "però.txt" already exists
    bool folderInTheWay;              // "però.txt" is a folder
    bool newFileThere;                // "nuovo.txt" exists
    std::optional<int> errnoExpected; // nullopt: success; 0: a failure of any reason
    friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
};

class Replace : public System, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(Replace, putsTheNewFileInPlace_orLeavesBothAsTheyWere) {
    const ReplaceCase& c = GetParam();
    if (c.newFileThere)
        write("nuovo.txt", "nuovo");
    if (c.oldFileThere)
        write("però.txt", "vecchio");
    if (c.folderInTheWay)
        fs::create_directory(os::PathOf(at("però.txt")));

    errno = 0;
    const int result = os::ReplaceFile(at("nuovo.txt"), at("però.txt"));
    if (!c.errnoExpected) {
        EXPECT_EQ(result, 0) << "errno " << errno;
        EXPECT_EQ(read("però.txt"), "nuovo");
        EXPECT_FALSE(fs::exists(os::PathOf(at("nuovo.txt"))));
        return;
    }
    EXPECT_EQ(result, -1);
    if (*c.errnoExpected != 0) {
        EXPECT_EQ(errno, *c.errnoExpected);
    }
    EXPECT_EQ(fs::exists(os::PathOf(at("nuovo.txt"))), c.newFileThere);
    if (c.oldFileThere) {
        EXPECT_EQ(read("però.txt"), "vecchio");
    }
    EXPECT_EQ(fs::is_directory(os::PathOf(at("però.txt"))), c.folderInTheWay);
}

INSTANTIATE_TEST_SUITE_P(Cases, Replace,
                         testing::Values(ReplaceCase{"noOldFile", false, false, true, std::nullopt},
                                         // A plain rename fails here on Windows.
                                         ReplaceCase{"overAnOldFile", true, false, true,
                                                     std::nullopt},
                                         ReplaceCase{"noNewFile", true, false, false, ENOENT},
                                         ReplaceCase{"overAFolder", false, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(System, writeAt_pastFourGiB_landsThereAndNotAtTheOffsetCutTo32Bits) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the page's memory ends at 4 GiB, so no report reaches it; node's file "
                    "system under the tests cuts such offsets";
#endif
    // The gap before the far byte takes no room on the file systems the tests run on.
    constexpr std::uint64_t far = (std::uint64_t{1} << 32) + 5;
    std::string path = at(".scrittura.XXXXXX");
    const int fd = os::MakeTemporaryFile(path);
    ASSERT_GE(fd, 0) << "errno " << errno;
    EXPECT_EQ(os::WriteAt(fd, "A", 1, 0), 1);
    EXPECT_EQ(os::WriteAt(fd, "Z", 1, far), 1) << "errno " << errno;
    EXPECT_EQ(os::CloseFile(fd), 0);

    EXPECT_EQ(fs::file_size(os::PathOf(path)), far + 1);
    std::ifstream in(os::PathOf(path), std::ios::binary);
    char first = 0;
    char last = 0;
    in.get(first);
    in.seekg(static_cast<std::streamoff>(far));
    in.get(last);
    EXPECT_EQ(first, 'A'); // a cut offset would have put "Z" at 5
    EXPECT_EQ(last, 'Z');
    os::RemoveFile(path);
}

// Several threads write their parts of one report at once (where there are several cores).
TEST_F(System, reportOfManyRows_isWrittenInPartsAtOnce_andComesOutWhole) {
    DisplayList list;
    std::string expected;
    for (std::uint64_t i = 0; i < 900'000; ++i) {
        const std::string row = "PAROLA" + std::to_string(i * 7919 % 1'000'003);
        list.Add(row);
        expected += row + "\r\n";
    }
    const Report report{list, StepReportName};
    EXPECT_EQ(WriteReports({&report, 1}, os::TextOf(folder())), std::nullopt);
    EXPECT_EQ(read("CatRegole.txt"), expected);
}

TEST_F(System, temporaryFiles_takeTheTemplatesFolderAndStem_andDifferFromEachOther) {
    std::string first = at(".CatErrori.txt.XXXXXX");
    std::string second = first;
    const int fd1 = os::MakeTemporaryFile(first);
    const int fd2 = os::MakeTemporaryFile(second);
    ASSERT_GE(fd1, 0);
    ASSERT_GE(fd2, 0);
    EXPECT_EQ(os::CloseFile(fd1), 0);
    EXPECT_EQ(os::CloseFile(fd2), 0);
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        EXPECT_EQ(path.substr(0, path.size() - 6), at(".CatErrori.txt."));
        EXPECT_NE(path.substr(path.size() - 6), "XXXXXX");
        EXPECT_TRUE(fs::is_regular_file(os::PathOf(path))) << path;
        EXPECT_EQ(os::RemoveFile(path), 0);
    }

    std::string missing = at("manca/.CatErrori.txt.XXXXXX");
    EXPECT_EQ(os::MakeTemporaryFile(missing), -1);
    EXPECT_EQ(errno, ENOENT);
}

// The same permissions as any new file, but always readable and writable by its owner.
TEST_F(System, newFileMode_isAnOrdinaryFilesOne_withTheOwnerAlwaysAllowed) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "under node the ordinary file is made by node with the host's umask, the "
                    "report by the program with emscripten's own (0777)";
#endif
    const std::string ordinary = write("normale.txt", "");
    std::string path = at(".CatRegole.txt.XXXXXX");
    const int fd = os::MakeTemporaryFile(path);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(os::GiveNewFileMode(fd), 0);
    EXPECT_EQ(os::CloseFile(fd), 0);
    const fs::perms expected = fs::status(os::PathOf(ordinary)).permissions() |
                               fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(os::PathOf(path)).permissions(), expected);
}

struct OpenCase {
    const char* name;
    std::string path;  // "@" stands for the test's folder
    int errnoExpected; // -1: it opens
    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class Open : public System, public testing::WithParamInterface<OpenCase> {};

TEST_P(Open, takesOnlyARegularFile) {
    write("catena è.txt", "CASA\nCASSA\n");
    std::string path = GetParam().path;
    if (path.starts_with('@'))
        path.replace(0, 1, os::TextOf(folder()));
    errno = -1;
    std::FILE* file = os::OpenRegularFileForReading(path);
    if (GetParam().errnoExpected >= 0) {
        EXPECT_EQ(file, nullptr);
        EXPECT_EQ(errno, GetParam().errnoExpected);
        return;
    }
    ASSERT_NE(file, nullptr) << "errno " << errno;
    EXPECT_EQ(os::FileSize(file), 11u);
    char bytes[16] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 11u);
    EXPECT_EQ(std::string(bytes), "CASA\nCASSA\n");
    std::fclose(file);
}

#if defined(_WIN32)
constexpr const char* Device = "NUL";
constexpr const char* NativeSeparator = "\\";
#else
constexpr const char* Device = "/dev/null";
constexpr const char* NativeSeparator = "/";
#endif

INSTANTIATE_TEST_SUITE_P(
    Cases, Open,
    testing::Values(OpenCase{"accentedName", "@/catena è.txt", -1},
                    OpenCase{"nativeSeparator", std::string("@") + NativeSeparator + "catena è.txt",
                             -1},
                    OpenCase{"missing", "@/manca.txt", ENOENT}, OpenCase{"folder", "@", EISDIR},
                    OpenCase{"device", Device, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(System, folderWritable_onlyForAFolderThatIsThere) {
    EXPECT_EQ(os::CheckFolderWritable(os::TextOf(folder())), 0);
    EXPECT_EQ(os::CheckFolderWritable(at("manca")), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), {}), 0); // nothing left behind
}

// Every byte (NUL, CR, past the reading buffer's 64 KiB) or the first `most`; a folder or a
// missing file gives its reason and no text.
TEST_F(System, wholeFile_readsEveryByteOrTheFirstOnes_andSaysWhyNot) {
    std::string bytes(200000, 'a');
    bytes[7] = '\0';
    bytes[100000] = '\r';
    write("parole è.dic", bytes);
    std::string text = "vecchio";
    EXPECT_EQ(os::ReadWholeFile(at("parole è.dic"), text), 0);
    EXPECT_EQ(text, bytes);
    EXPECT_EQ(os::ReadWholeFile(at("parole è.dic"), text, 70000), 0);
    EXPECT_EQ(text, bytes.substr(0, 70000));
    write("vuoto.dic", "");
    EXPECT_EQ(os::ReadWholeFile(at("vuoto.dic"), text), 0);
    EXPECT_EQ(text, "");

    text = "vecchio";
    EXPECT_EQ(os::ReadWholeFile(os::TextOf(folder()), text), EISDIR);
    EXPECT_EQ(text, "");
    EXPECT_EQ(os::ReadWholeFile(at("manca.dic"), text), ENOENT);
}

// The new bytes take the old file's place whole, with no temporary file left beside them; where
// the folder is missing nothing is made.
TEST_F(System, atomicWrite_replacesTheWholeFile_andLeavesNothingElse) {
    write("catena è.conf", std::string(100000, 'x'));
    EXPECT_EQ(os::WriteFileAtomically(at("catena è.conf"), "; nuovo\nA=1\n"), 0);
    EXPECT_EQ(read("catena è.conf"), "; nuovo\nA=1\n");
    EXPECT_EQ(os::WriteFileAtomically(at("nuovo.bin"), std::string_view("\0\r\n", 3)), 0);
    EXPECT_EQ(read("nuovo.bin"), std::string("\0\r\n", 3));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), {}), 2);

#if !defined(_WIN32)
    // A file replaced keeps its permissions, and a link keeps leading to it.
    fs::permissions(os::PathOf(at("catena è.conf")),
                    fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(os::PathOf(at("catena è.conf")), os::PathOf(at("collegamento.conf")));
    EXPECT_EQ(os::WriteFileAtomically(at("collegamento.conf"), "B=2\n"), 0);
    EXPECT_TRUE(fs::is_symlink(os::PathOf(at("collegamento.conf"))));
    EXPECT_EQ(read("catena è.conf"), "B=2\n");
    EXPECT_EQ(fs::status(os::PathOf(at("catena è.conf"))).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(os::PathOf(at("collegamento.conf")));
#endif

    EXPECT_EQ(os::WriteFileAtomically(at("manca/catena.conf"), "A=1\n"), ENOENT);
    EXPECT_NE(os::WriteFileAtomically(os::TextOf(folder()), "A=1\n"), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), {}), 2);
}

// The same file unchanged has the same identity; another size, another time of change or
// another file with the same bytes has another.
TEST_F(System, fileIdentity_changesWithTheFile_andTellsTwoFilesApart) {
    const std::string path = write("it_IT è.dic", "casa\n");
    write("copia.dic", "casa\n");
    os::FileIdentity first;
    os::FileIdentity again;
    os::FileIdentity copy;
    ASSERT_EQ(os::IdentifyFile(path, first), 0);
    ASSERT_EQ(os::IdentifyFile(path, again), 0);
    ASSERT_EQ(os::IdentifyFile(at("copia.dic"), copy), 0);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first.size, 5u);
    EXPECT_NE(first, copy);

#if !defined(__EMSCRIPTEN__) // whose std::filesystem sets a time of change as 2038's
    fs::last_write_time(os::PathOf(path),
                        fs::last_write_time(os::PathOf(path)) - std::chrono::hours(1));
    os::FileIdentity older;
    ASSERT_EQ(os::IdentifyFile(path, older), 0);
    EXPECT_EQ(older.changedSeconds, first.changedSeconds - 3600);
#endif
    write("it_IT è.dic", "casa\ncassa\n");
    os::FileIdentity longer;
    ASSERT_EQ(os::IdentifyFile(path, longer), 0);
    EXPECT_EQ(longer.size, 11u);

    EXPECT_EQ(os::IdentifyFile(at("manca.dic"), first), -1);
    EXPECT_EQ(errno, ENOENT);
}

// The one mapping path: a file's bytes as they are; an empty file is mapped with nothing in it,
// a missing file or a folder is not mapped at all.
TEST_F(System, mappedFile_givesTheFilesBytes_orSaysItCouldNot) {
    const std::string bytes = std::string("CASA\r\nCASSA\0", 13) + std::string(70000, 'x');
    {
        const MappedFile mapped(write("parole è.txt", bytes));
        EXPECT_TRUE(mapped.Mapped());
        EXPECT_EQ(mapped.Bytes(), bytes);
    }
    const MappedFile empty(write("vuoto.txt", ""));
    EXPECT_TRUE(empty.Mapped());
    EXPECT_TRUE(empty.Bytes().empty());
    EXPECT_FALSE(MappedFile(at("manca.txt")).Mapped());
    EXPECT_FALSE(MappedFile(os::TextOf(folder())).Mapped());
}

TEST_F(System, makeFolders_makesEveryMissingOne_butNotThroughAFile) {
    const std::string nested = at("cache è") + "/catena/più";
    EXPECT_EQ(os::MakeFolders(nested), 0);
    EXPECT_TRUE(fs::is_directory(os::PathOf(nested)));
    EXPECT_EQ(os::MakeFolders(nested), 0); // there already
    write("file", "");
    EXPECT_EQ(os::MakeFolders(at("file")), ENOTDIR);
    EXPECT_NE(os::MakeFolders(at("file") + "/dentro"), 0);
}

TEST(SystemMemory, alignedMemory_hasItsAlignment_andEveryByteCanBeWritten) {
    for (const std::size_t alignment :
         {alignof(std::max_align_t), std::size_t{4096}, std::size_t{2} << 20}) {
        const std::size_t bytes = 3 * alignment + 1;
        void* memory = os::AllocateAligned(bytes, alignment);
        ASSERT_NE(memory, nullptr) << alignment;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignment, 0u) << alignment;
        os::AdviseHugePages(memory, bytes);
        std::memset(memory, 0x5A, bytes);
        os::FreeAligned(memory);
    }
}

TEST(SystemPaths, utf8Text_namesTheSameFileThroughStdFilesystem) {
    TempDir dir;
    const std::string name = "città più.txt";
    std::string path = os::TextOf(dir.path()) + "/" + name + ".XXXXXX";
    const int fd = os::MakeTemporaryFile(path);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(os::CloseFile(fd), 0);
    EXPECT_EQ(os::ReplaceFile(path, os::TextOf(dir.path()) + "/" + name), 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(os::TextOf(entry.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{name});
    EXPECT_EQ(os::TextOf(os::PathOf(name)), name);
}

// A path made absolute from the current folder; on Windows a UNC path and the "\\?\" form stay as
// the user wrote them (std::filesystem's absolute() made them C:\server\share\... and
// C:\?\C:\...).
TEST(SystemPaths, absolutePath_putsTheCurrentFolderInFront_butKeepsUncAndLongForms) {
    const std::string here = os::CurrentFolder();
    struct Case {
        std::string given;
        std::string expected;
    };
    std::vector<Case> cases = {{"/catene/catena.txt", "/catene/catena.txt"}};
#if defined(_WIN32)
    cases = {
        {"\\\\server\\share\\catena.txt", "\\\\server\\share\\catena.txt"},
        {"//server/share/catena.txt", "//server/share/catena.txt"},
        {"\\\\?\\C:\\catene\\catena.txt", "\\\\?\\C:\\catene\\catena.txt"},
        {"\\\\?\\UNC\\server\\share\\catena.txt", "\\\\?\\UNC\\server\\share\\catena.txt"},
        {"C:\\catene\\catena.txt", "C:\\catene\\catena.txt"},
    };
#endif
    for (const Case& c : cases)
        EXPECT_EQ(os::AbsolutePath(c.given), c.expected) << c.given;
    EXPECT_EQ(os::PathOf(os::AbsolutePath("catena.txt")), os::PathOf(here) / "catena.txt");
}

} // namespace
} // namespace catena::test
