// The parts of system.h that the standard library gives alike on every system. What differs is in
// system_posix.cpp (Linux and WebAssembly) with system_linux.cpp or system_wasm.cpp beside it, and
// in system_windows.cpp; CMake picks the files for the system built for.
#include "system.h"

#include <system_error>

namespace catena::os {

std::filesystem::path PathOf(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

int FolderError(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(PathOf(folder), ec))
        return 0;
    return ec ? ec.value() : ENOTDIR;
}

std::string CurrentFolder() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::string() : TextOf(folder);
}

} // namespace catena::os
