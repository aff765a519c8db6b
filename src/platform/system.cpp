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

std::string NormalFolderPath(const std::string& absolute) {
    if (absolute.empty())
        return {};
    std::filesystem::path normal = PathOf(absolute).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) // a final separator, not the root
        normal = normal.parent_path();
    return TextOf(normal);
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

int WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        const std::int64_t n = WriteAt(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return 0;
}

int MakeTemporaryBeside(const std::string& path, std::string& temporary) {
    const std::filesystem::path place = PathOf(path);
    temporary = TextOf(place.parent_path() / PathOf("." + TextOf(place.filename()) + ".XXXXXX"));
    const int fd = MakeTemporaryFile(temporary);
    if (fd >= 0 && GiveNewFileMode(fd) != 0) {
        const int error = errno;
        CloseFile(fd);
        RemoveFile(temporary);
        errno = error;
        return -1;
    }
    return fd;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::path target = PathOf(path);
    // A link (as some keep their settings in a folder of their own) stays a link: the file it
    // leads to is the one replaced.
    if (std::filesystem::is_symlink(target, ec)) {
        target = std::filesystem::weakly_canonical(target, ec);
        if (ec)
            return ec.value();
    }
    const std::string targetText = TextOf(target);
    std::string temporary;
    const int fd = MakeTemporaryBeside(targetText, temporary);
    if (fd < 0)
        return errno;
    // A file replaced keeps the permissions its owner gave it.
    const std::filesystem::file_status old = std::filesystem::status(target, ec);
    if (std::filesystem::exists(old))
        std::filesystem::permissions(PathOf(temporary), old.permissions(), ec);
    int error = WriteAllAt(fd, bytes, 0);
    if (CloseFile(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ReplaceFile(temporary, targetText) != 0)
        error = errno;
    if (error != 0)
        RemoveFile(temporary);
    return error;
}

} // namespace catena::os
