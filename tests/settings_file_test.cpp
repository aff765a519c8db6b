// The settings file's one owner: values that come back byte for byte, recent files with any
// name, and writes that change nothing but the line of the key that changed.
#include "ini_lines.h"
#include "recent_files.h"
#include "settings_file.h"
#include "test_files.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace catena::test {
namespace {

// Binary mode keeps "\r\n" as two bytes on Windows too, which the byte comparisons below need. A
// file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A value with a zero byte inside is built with its length, since a std::string made from the bare
// literal would stop at that byte.
const std::vector<std::string> OddValues = {
    "",
    "/home/anna/catene",
    "/home/anna/a,b.txt",
    "  spazi intorno  ",
    "/dati/x=y; #no \"tra virgolette\"",
    "C:\\dati\\xyz\\",
    "\\x41 non è un byte",
    "/home/giulia/citt\xC3\xA0 perch\xC3\xA9",
    std::string("/latin1/citt\xE0 \xFF\x80", 17),
    std::string("tab\tnul\0fine\r\n", 15),
};

TEST(SettingValues, everyValue_readsBackAsItWasWritten) {
    for (const std::string& value : OddValues) {
        const std::string written = EncodedValue(value);
        // A line end inside the value would split the key's line in two, so the encoding has to
        // write it another way.
        EXPECT_EQ(written.find_first_of("\r\n"), std::string::npos) << written;
        const std::string text = "Chiave = " + written;
        const IniLineMeaning line = MeaningOf(text);
        ASSERT_EQ(line.kind, IniLineKind::Key) << written;
        EXPECT_EQ(DecodedValue(line.value), value) << written;
    }
    EXPECT_EQ(EncodedValue("/home/anna/a,b.txt"), "/home/anna/a,b.txt"); // plain stays plain
}

TEST(SettingValues, quotesAndEscapesOfTheToolkitsIniFiles_areRead) {
    EXPECT_EQ(DecodedValue("\"/dati/a, b\""), "/dati/a, b");
    EXPECT_EQ(DecodedValue("\"C:\\\\dati\\\\\""), "C:\\dati\\");
    EXPECT_EQ(DecodedValue("\"say \\\"ciao\\\"\""), "say \"ciao\"");
}

TEST(RecentFiles, anyFileName_comesBackByteForByte) {
    std::vector<std::string> names;
    // The prefix makes each name an absolute path, as RecentFilesOf leaves relative ones out, and
    // turns the empty value into "/cartella/".
    for (const std::string& value : OddValues)
        names.push_back("/cartella/" + value);
    // The names go through in groups of at most RecentFilesKept, because a longer list would come
    // back cut; the last group may be shorter.
    for (std::size_t start = 0; start < names.size(); start += RecentFilesKept) {
        const std::vector<std::string> files(
            names.begin() + std::ptrdiff_t(start),
            names.begin() + std::ptrdiff_t(std::min(names.size(), start + RecentFilesKept)));
        const std::string text = RecentFilesText(files);
        EXPECT_EQ(text.find_first_of("\r\n\"\\;#=,"), std::string::npos) << text;
        EXPECT_EQ(RecentFilesOf(DecodedValue(EncodedValue(text))), files) << text;
    }
}

TEST(RecentFiles, todaysAddresses_areRead_andOtherTextIsLeftOut) {
    // Addresses are split at blanks, two in a row included, and their %XX bytes are decoded. The
    // relative name and the http address are dropped, while a file address on localhost is kept as
    // a plain path.
    EXPECT_EQ(RecentFilesOf("file:///home/anna/a%20b,c.txt  file:///x/%C3%A8.txt relativo.txt "
                            "http://x.it/a.txt file://localhost/y/z.txt"),
              (std::vector<std::string>{"/home/anna/a b,c.txt", "/x/\xC3\xA8.txt", "/y/z.txt"}));
    EXPECT_EQ(RecentFilesOf(RecentFilesText({"/a", "/b", "/c", "/d", "/e", "/f"})).size(),
              RecentFilesKept);
    EXPECT_EQ(WithRecentFile({"/a", "/b", "/c", "/d", "/e"}, "/c"),
              (std::vector<std::string>{"/c", "/a", "/b", "/d", "/e"}));
}

// ---- Writing ----

struct FileCase {
    const char* name;
    // The file's content before the first change: "" means that there is no file, and "@" becomes
    // the test's folder.
    std::string bytes;
};

const FileCase Files[] = {
    {"missing", ""},
    {"comments", "; impostazioni di Giulia\n# cartella dei resoconti\n"},
    {"keys and comments",
     "; impostazioni di Giulia\nReportFolder = @\n\n# ultima riga senza a capo"},
    {"General and another section",
     "\xEF\xBB\xBF[General]\r\nColore=rosso\r\nDictionary=false\r\n\r\n; la mia sezione\r\n"
     "[Altro]\r\nRecentFiles=file:///non/questa\r\n"},
    {"odd names already there",
     "RecentFiles=file:///home/anna/a%2Cb.txt file:///x/%E0.txt\nriga senza chiave\n"},
};

// The lines of `after` are those of `before` with at most `key`'s line changed or added.
void expectOnlyTheKeyChanged(const std::string& before, const std::string& after,
                             const std::string& key) {
    std::vector<IniLine> old = IniLinesOf(before);
    std::vector<IniLine> now = IniLinesOf(after);
    const auto isKey = [&](const IniLine& line) {
        const IniLineMeaning meaning = MeaningOf(line.text);
        return meaning.kind == IniLineKind::Key && meaning.name == key;
    };
    // With the key's lines taken out of both sides, the lines that remain must match byte for
    // byte, endings included.
    std::erase_if(old, isKey);
    std::erase_if(now, isKey);
    if (!old.empty() && !now.empty() && old.back().ending.empty())
        now.back().ending.clear(); // a last line without its end gets one when a key follows
    EXPECT_EQ(BytesOf(old), BytesOf(now)) << "after changing " << key << ":\n" << after;
}

class SettingsFileWrites : public testing::TestWithParam<FileCase> {
protected:
    TempDir folder;
    // In the "missing" case the folder "catena" does not exist, so the first Store has to make it.
    // The member folder is declared first because path and defaults are initialised from it.
    std::string path = (folder.path() / "catena" / "catena.conf").string();
    Settings defaults{folder.str(), "file:///aiuto/"};

    std::string write() {
        std::string bytes = GetParam().bytes;
        for (std::size_t at; (at = bytes.find('@')) != std::string::npos;)
            bytes.replace(at, 1, folder.str());
        if (!bytes.empty()) {
            std::filesystem::create_directories(folder.path() / "catena");
            // The unnamed stream closes at the end of the statement, so the bytes are in the file
            // before Read opens it.
            std::ofstream(path, std::ios::binary) << bytes;
        }
        return bytes;
    }
};

TEST_P(SettingsFileWrites, eachChange_touchesOnlyItsKeysLine_andReadsBack) {
    std::string before = write();
    SettingsFile file = SettingsFile::Read(path, defaults);
    const std::string otherFolder = (folder.path() / "altra").string();
    // A ReportFolder that is no folder counts as a mistake in the settings file, so this one is
    // made before its path is stored.
    std::filesystem::create_directories(otherFolder);
    // The order counts and RecentFiles comes three times, hence a vector of pairs and not a map.
    // The last change erases the first entry, which an earlier change has put there, so the list
    // is not empty.
    const std::vector<std::pair<std::string, std::function<void(Settings&)>>> changes = {
        {"Dictionary", [](Settings& s) { s.Dictionary = !s.Dictionary; }},
        {"RecentFiles",
         [](Settings& s) { s.RecentFiles = WithRecentFile(s.RecentFiles, "/a,b.txt"); }},
        {"ReportFolder", [&](Settings& s) { s.ReportFolder = otherFolder; }},
        {"DictionaryPath", [](Settings& s) { s.DictionaryPath = "/usr/share/hunspell/it_IT"; }},
        {"HelpSiteBase", [](Settings& s) { s.HelpSiteBase = "https://esempio.it/aiuto/"; }},
        {"RecentFiles",
         [](Settings& s) { s.RecentFiles = WithRecentFile(s.RecentFiles, "/x/\"; #=\xE0.txt"); }},
        {"RecentFiles", [](Settings& s) { s.RecentFiles.erase(s.RecentFiles.begin()); }},
    };
    for (const auto& [key, change] : changes) {
        Settings values = file.Values();
        change(values);
        ASSERT_EQ(file.Store(values), std::nullopt) << key;
        const std::string after = readFile(path);
        expectOnlyTheKeyChanged(before, after, key);
        // Each change is compared with the file the change before it left, not with the first one,
        // so it answers for one key only.
        before = after;
        // Another start reads the same values.
        const SettingsFile again = SettingsFile::Read(path, defaults);
        EXPECT_EQ(again.Values().RecentFiles, values.RecentFiles);
        EXPECT_EQ(again.Values().Dictionary, values.Dictionary);
        EXPECT_EQ(again.Values().ReportFolder, values.ReportFolder);
    }
    // Storing the same values again writes nothing.
    const auto written = std::filesystem::last_write_time(path);
    EXPECT_EQ(file.Store(file.Values()), std::nullopt);
    // The same bytes written again would look like no write at all, so the modification time is
    // compared instead of the content.
    EXPECT_EQ(std::filesystem::last_write_time(path), written);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsFileWrites, testing::ValuesIn(Files),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

class SettingsFileTest : public testing::Test {
protected:
    TempDir folder;
    std::string path = (folder.path() / "catena.conf").string();
    Settings defaults{folder.str(), "file:///aiuto/"};

    Settings withDictionary(const SettingsFile& file) {
        Settings values = file.Values();
        values.Dictionary = !values.Dictionary;
        return values;
    }
};

TEST_F(SettingsFileTest, aFileThatIsNotText_isNeverWrittenOver) {
    // The first text has zero bytes inside, hence its explicit length. In the second, \x80 is a
    // continuation byte with no lead byte before it, which UTF-8 does not allow.
    for (const std::string& bytes : {std::string("\xFF\xFER\0e\0", 6), std::string("A=\x80\n")}) {
        folder.write("catena.conf", bytes);
        SettingsFile file = SettingsFile::Read(path, defaults);
        ASSERT_EQ(file.Problems().size(), 1u);
        const std::optional<Failure> failure = file.Store(withDictionary(file));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, FailureKind::WriteSettings);
        EXPECT_NE(FailureMessage(*failure).find("non è testo UTF-8"), std::string::npos);
        EXPECT_EQ(readFile(path), bytes);
        EXPECT_NE(file.Values().Dictionary, defaults.Dictionary); // it holds for this run
    }
}

TEST_F(SettingsFileTest, linesWrittenMeanwhileByAnotherProgram_stay) {
    folder.write("catena.conf", "; mia\n");
    SettingsFile file = SettingsFile::Read(path, defaults);
    // The file changes between Read and Store, so Store has to start from the lines on disk now.
    // Writing back those seen by Read would lose the comment and Colore.
    folder.write("catena.conf", "; mia\n; aggiunta con l'editor\nColore=blu\n");
    ASSERT_EQ(file.Store(withDictionary(file)), std::nullopt);
    EXPECT_EQ(readFile(path), "; mia\n; aggiunta con l'editor\nColore=blu\nDictionary=true\n");
}

TEST_F(SettingsFileTest, aLinkedFile_staysALink_andItsTargetChanges) {
#if defined(_WIN32)
    GTEST_SKIP() << "wine makes a symbolic link only where Windows lets it";
#endif
    // A new file renamed over path would replace the link with a plain file and leave the target
    // as it was; the two checks at the end tell these apart.
    const std::string target = folder.write("altrove.conf", "# mia\n");
    std::filesystem::create_symlink(target, path);
    SettingsFile file = SettingsFile::Read(path, defaults);
    ASSERT_EQ(file.Store(withDictionary(file)), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readFile(target), "# mia\nDictionary=true\n");
}

TEST_F(SettingsFileTest, aFolderThatCannotBeWritten_givesAFailure_andTheValuesHold) {
    const std::filesystem::path locked = folder.path() / "bloccata";
    std::filesystem::create_directories(locked);
    std::ofstream(locked / "catena.conf") << "# mia\n";
    // Without the write permission the file in the folder can still be read, but no new file can
    // be made beside it and none renamed over it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    if (std::ofstream(locked / "prova")) // as root every folder takes new files
        GTEST_SKIP() << "the folder can be written all the same";
    SettingsFile file = SettingsFile::Read((locked / "catena.conf").string(), defaults);
    const std::optional<Failure> failure = file.Store(withDictionary(file));
    // The permissions come back before the first ASSERT, which leaves the test at once when it
    // fails and would leave a locked folder behind for the clean-up.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(FailureMessage(*failure),
              "Impossibile salvare le impostazioni nel file \"" +
                  (locked / "catena.conf").string() +
                  "\": permesso negato. Le scelte fatte valgono fino alla chiusura del programma.");
    EXPECT_EQ(readFile((locked / "catena.conf").string()), "# mia\n");
    EXPECT_TRUE(file.Values().Dictionary);
    // The settings file is the one entry expected, so a temporary file left by the failed write
    // would make the count 2.
    EXPECT_TRUE(std::filesystem::is_empty(locked) ||
                std::distance(std::filesystem::directory_iterator(locked), {}) == 1);
}

TEST_F(SettingsFileTest, withoutAFile_nothingIsWritten) {
    // Built from the defaults alone, the object has no path: Store keeps the new values in memory
    // and still reports no failure.
    SettingsFile file(defaults);
    EXPECT_EQ(file.Store(withDictionary(file)), std::nullopt);
    EXPECT_TRUE(file.Values().Dictionary);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
} // namespace catena::test
