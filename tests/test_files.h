// Temporary folders and files for the tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace catena::test {

class TempDir {
public:
    TempDir() {
        std::mt19937_64 random(std::random_device{}());
        m_path =
            std::filesystem::temp_directory_path() / ("catena-test-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] std::string str() const { return m_path.string(); }

    // Writes the bytes into a file of this folder and returns its full path.
    std::string write(const std::string& name, std::string_view bytes) const {
        const auto file = m_path / name;
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

private:
    std::filesystem::path m_path;
};

// A small chain with findings of every kind, on lines ended in every way: the numbers are the
// lines as an editor counts them.
inline constexpr std::string_view SmallChain = "CASA\r\n"         // 1
                                               " commento\r"      // 2 ignored: a space
                                               "CASSA\n"          // 3
                                               "casa\r\n"         // 4 ignored: lower case
                                               "CASA\n\r"         // 5 repeated; LF CR ends two
                                                                  // 6 lines: this one is empty
                                               "CASTELLO\r\n"     // 7 broken step
                                               "=MARE\n"          // 8 a new chain
                                               "CITT\xC3\x80\r\n" // 9 cut at À: CITT, broken
                                               "MARE\n"           // 10 broken
                                               "CASA\n";          // 11 repeated, broken

// The UTF-8 text as Notepad saves it in "Unicode": UTF-16 with its byte-order mark.
inline std::string Utf16Of(std::string_view utf8, bool bigEndian) {
    std::string out;
    auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    unit(0xFEFF);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (code >= 0x10000) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
        i += length;
    }
    return out;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace catena::test
