// The system calls behind system.h that Linux and WebAssembly share (emscripten offers a POSIX
// file system in memory). What only Linux has is in system_linux.cpp, its stand-ins for
// WebAssembly in system_wasm.cpp.
#include "system.h"
#include "system_internal.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace catena::os {

using internal::copyToEnd;

// The file is judged by its open descriptor, not by its path, so what is checked is what gets read
// even if the name changes hands meanwhile. The O_NONBLOCK needed for opening is cleared again
// before the stream is made.
std::FILE* OpenRegularFileForReading(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Taken before the close, which may set errno itself.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : 0;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the stream owns the descriptor and fclose closes it; only when fdopen fails is it
    // still ours to close.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

std::uint64_t FileSize(std::FILE* file) {
    struct stat info {};
    // A size that is not positive ends here, so a negative one can't turn into a huge unsigned
    // number.
    if (::fstat(::fileno(file), &info) != 0 || info.st_size <= 0)
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

int MakeTemporaryFile(std::string& pathTemplate) {
    // mkstemp writes the chosen characters into the string's own buffer, so the caller reads the
    // new name from the same string; its length stays the same.
    return ::mkstemp(pathTemplate.data());
}

// The owner keeps reading and writing whatever the umask says: emscripten's starts at 0777, which
// would leave the report unreadable to the page that made it.
int GiveNewFileMode(int fd) {
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022, 0666 becomes 0644 and the owner's 0600 adds nothing; with 0777 nothing
    // is left but that 0600.
    return ::fchmod(fd, (0666 & ~mask) | 0600);
}

std::int64_t WriteAt(int fd, const char* bytes, std::size_t size, std::uint64_t offset) {
    // pwrite may write less than asked for; WriteAllAt goes on from there.
    return ::pwrite(fd, bytes, size, static_cast<off_t>(offset));
}

int CloseFile(int fd) {
    return ::close(fd);
}

int ReplaceFile(const std::string& from, const std::string& to) {
    // rename works only within one file system, which is why MakeTemporaryBeside puts the new file
    // in the target's own folder.
    return ::rename(from.c_str(), to.c_str());
}

int RemoveFile(const std::string& path) {
    return ::unlink(path.c_str());
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int CheckFolderWritable(const std::string& folder) {
    // Making an entry in a folder takes both the right to write it and the right to search it.
    return ::access(folder.c_str(), W_OK | X_OK);
}

void* AllocateAligned(std::size_t bytes, std::size_t alignment) {
    // malloc(0) may return nullptr, which a caller would take for a failure.
    bytes = std::max<std::size_t>(bytes, 1);
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(bytes);
    void* memory = nullptr;
    return ::posix_memalign(&memory, alignment, bytes) == 0 ? memory : nullptr;
}

// `length` has to be a multiple of the page size, since munmap accepts only a page boundary as its
// start.
void* MapPages(std::size_t length, std::size_t alignment) {
    // Mapped with room to spare, then cut to the aligned part.
    void* mapped = ::mmap(nullptr, length + alignment, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // Rounds up to the next multiple. For 4 MiB aligned to 2 MiB, 6 MiB are mapped; if they start
    // at 3 MiB, `aligned` is 4 MiB, and the stretches from 3 to 4 and from 8 to 9 MiB are given
    // back.
    const std::uintptr_t aligned = (start + alignment - 1) / alignment * alignment;
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t end = start + length + alignment; end > aligned + length)
        ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
    AdviseHugePages(reinterpret_cast<void*>(aligned), length);
    return reinterpret_cast<void*>(aligned);
}

void UnmapPages(void* start, std::size_t length) {
    ::munmap(start, length);
}

void FreeAligned(void* memory) {
    std::free(memory);
}

bool IsPipe(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

// Copies the input to its end into the holding file and returns that file's descriptor, which
// stays open until ReleaseHeldInput.
int HoldInput(const std::string& path, std::string& heldPath) {
    const bool standardInput = path == "-";
    // A closed standard input is refused before a new file could take its number.
    if (standardInput && ::fcntl(STDIN_FILENO, F_GETFD) < 0) {
        errno = EBADF;
        return -1;
    }
    const int from = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return -1;
    const int to = internal::makeHoldingFile(heldPath);
    int error = to < 0 ? errno : 0;
    if (to >= 0) {
        error = copyToEnd(
            [from](char* bytes, std::size_t size) -> std::int64_t {
                // A read broken off by a signal is tried again here, because copyToEnd takes a
                // negative count as the end of the copy.
                for (;;) {
                    const ssize_t n = ::read(from, bytes, size);
                    if (n >= 0 || errno != EINTR)
                        return n;
                }
            },
            to);
    }
    if (!standardInput)
        ::close(from);
    if (error != 0) {
        if (to >= 0)
            internal::releaseHoldingFile(to, heldPath);
        // Set last, as the closing calls above may have changed errno.
        errno = error;
        return -1;
    }
    return to;
}

const void* MapFileForReading(const std::string& path, std::size_t& size, bool& regular) {
    size = 0;
    regular = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    void* data = nullptr;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // An empty file stays regular but gives nullptr, since mmap refuses a length of 0;
        // `regular` tells it from a file that could not be mapped.
        regular = true;
        if (info.st_size > 0) {
#if defined(MAP_POPULATE)
            // MAP_POPULATE reads the pages in now instead of one fault at a time later.
            constexpr int Flags = MAP_PRIVATE | MAP_POPULATE;
#else
            constexpr int Flags = MAP_PRIVATE;
#endif
            data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, Flags, fd, 0);
            if (data == MAP_FAILED) {
                data = nullptr;
                regular = false;
            } else {
                size = static_cast<std::size_t>(info.st_size);
            }
        }
    }
    ::close(fd);
    // The mapping outlives the descriptor closed above; UnmapFile ends it, given the same size.
    return data;
}

void UnmapFile(const void* data, std::size_t size) {
    if (data != nullptr)
        ::munmap(const_cast<void*>(data), size);
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(PathOf(path), ec);
    return ec ? std::string() : TextOf(absolute);
}

bool IsAbsolutePath(const std::string& path) {
    return path.starts_with('/');
}

std::string AbsoluteFolderPath(const std::string& path) {
    // When AbsolutePath fails, its "" passes through NormalFolderPath unchanged.
    return NormalFolderPath(AbsolutePath(path));
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // With argc 0 both ends are `argv`, an empty range; a plain argv + 1 would start past the end.
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

void UseUtf8Output() {}

void EndAtOnce(int status) {
    std::_Exit(status);
}
void ReleaseHeldInput(int handle, const std::string& heldPath) {
    internal::releaseHoldingFile(handle, heldPath);
}

int ReadWholeFile(const std::string& path, std::string& text, std::size_t most) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    // Only a hint: the loop below reads until the end or `most`, so a file that reports size 0 or
    // grows meanwhile is still read.
    if (error == 0 && info.st_size > 0)
        text.reserve(std::min(most, static_cast<std::size_t>(info.st_size)));
    char buffer[1 << 16];
    while (error == 0 && text.size() < most) {
        // With `most` at 100000, the first read asks for 65536 bytes and, if it gets them, the
        // next for 34464.
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, most - text.size()));
        // After EINTR `error` stays 0 and the loop reads again.
        if (n < 0 && errno != EINTR)
            error = errno;
        if (n == 0)
            break;
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return error;
}

int IdentifyFile(const std::string& path, FileIdentity& identity) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    identity = FileIdentity{.size = static_cast<std::uint64_t>(info.st_size),
                            .changedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec),
                            .changedNanoseconds = static_cast<std::uint32_t>(info.st_mtim.tv_nsec),
                            .volume = static_cast<std::uint64_t>(info.st_dev),
                            .file = static_cast<std::uint64_t>(info.st_ino)};
    return 0;
}

int MakeFolders(const std::string& folder) {
    // The search starts at 1 to pass over a leading "/": "/a/b/c" makes "/a" and "/a/b" here and
    // the last folder below. Failures are ignored, as most often the folder exists already; a real
    // one shows in the last mkdir.
    for (std::size_t at = folder.find('/', 1); at != std::string::npos;
         at = folder.find('/', at + 1))
        ::mkdir(folder.substr(0, at).c_str(), 0700);
    if (::mkdir(folder.c_str(), 0700) == 0)
        return 0;
    const int error = errno;
    // Something of that name exists: FolderError gives 0 for a folder and ENOTDIR for a file.
    return error == EEXIST ? FolderError(folder) : error;
}

} // namespace catena::os
