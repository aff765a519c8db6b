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

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string temporary = path + ".XXXXXX";
    const int fd = MakeTemporaryFile(temporary);
    if (fd < 0)
        return errno;
    int error = GiveNewFileMode(fd) == 0 ? 0 : errno;
    for (std::size_t at = 0; error == 0 && at < bytes.size();) {
        const std::int64_t written = WriteAt(fd, bytes.data() + at, bytes.size() - at, at);
        if (written < 0 && errno != EINTR)
            error = errno;
        at += written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    if (CloseFile(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ReplaceFile(temporary, path) != 0)
        error = errno;
    if (error != 0)
        RemoveFile(temporary);
    return error;
}

} // namespace catena::os
