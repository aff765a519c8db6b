// Fuzz target for the settings file: any bytes are read as catena.conf, which must give values
// and Italian sentences in UTF-8, never a crash. The file's lines must give back its bytes; a
// change of one key written back must leave every other line as it was and read back as set;
// a file that is not text must refuse the write and stay as it is. Parts of the bytes also go
// through the value and recent-file encodings, which must give back every byte.
#include "ini_lines.h"
#include "recent_files.h"
#include "settings_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace catena;

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_settings: invariant broken: %s\n", what);
        std::abort();
    }
}

// The file this process reads and writes, in the scratch folder run.sh gives it.
const std::string& settingsPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("catena-fuzz-" + std::to_string(std::random_device{}()) + ".conf"))
            .string();
    return path;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The lines, after a byte-order mark, but those that hold the changed keys, in [General] or not.
std::string withoutChangedKeys(std::string_view bytes) {
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    std::vector<IniLine> lines = IniLinesOf(bytes);
    std::erase_if(lines, [&](const IniLine& line) {
        const IniLineMeaning meaning = MeaningOf(line.text);
        return meaning.kind == IniLineKind::Key &&
               (meaning.name == "Dictionary" || meaning.name == "RecentFiles");
    });
    if (!lines.empty())
        lines.back().ending.clear(); // a last line gets an end when a key comes after it
    return BytesOf(lines);
}

void checkEncodings(std::string_view bytes) {
    const std::string value(bytes.substr(0, 300));
    const std::string written = EncodedValue(value);
    require(written.find_first_of("\r\n") == std::string::npos, "a value stays on its line");
    require(IsUtf8(written), "a written value is UTF-8");
    require(DecodedValue(written) == value, "a value reads back byte for byte");

    std::vector<std::string> files;
    for (std::size_t start = 0; start < bytes.size() && files.size() < RecentFilesKept; start += 37)
        files.emplace_back("/" + std::string(bytes.substr(start, 37)));
    require(RecentFilesOf(RecentFilesText(files)) == files, "recent files read back");
}

void checkFile(std::string_view bytes) {
    require(BytesOf(IniLinesOf(bytes)) == bytes, "the lines give back the bytes");
    const std::string& path = settingsPath();
    writeFile(path, bytes);
    const Settings defaults{"/", "file:///aiuto/"};
    SettingsFile file = SettingsFile::Read(path, defaults);
    for (const std::string& problem : file.Problems())
        require(!problem.empty() && IsUtf8(problem), "every sentence is UTF-8 text");

    Settings values = file.Values();
    values.Dictionary = !values.Dictionary;
    values.RecentFiles = WithRecentFile(values.RecentFiles, "/a,b \"c\".txt");
    const std::optional<Failure> failure = file.Store(values);
    const std::string after = readFile(path);
    if (failure) {
        require(after == bytes, "a file not written stays as it was");
        return;
    }
    require(after.starts_with(ByteOrderMark) == bytes.starts_with(ByteOrderMark),
            "a byte-order mark stays at the start");
    require(withoutChangedKeys(after) == withoutChangedKeys(bytes),
            "only the changed keys' lines change");
    const SettingsFile again = SettingsFile::Read(path, defaults);
    require(again.Values().Dictionary == values.Dictionary, "the key reads back as stored");
    require(again.Values().RecentFiles == values.RecentFiles, "the recent files read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkEncodings(bytes);
    checkFile(bytes);
    return 0;
}
