#include "word_input.h"

#include "failure.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace catena::cli {
namespace {

constexpr std::size_t CopyBytes = 1 << 20;

bool writeAll(int fd, const char* bytes, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies everything `from` holds, to its end, into a new memory file; -1 with the errno when
// that fails.
int copyIntoMemory(int from, int& error) {
    const int memory = ::memfd_create("catena-check", MFD_CLOEXEC);
    if (memory < 0) {
        error = errno;
        return -1;
    }
    std::vector<char> buffer(CopyBytes);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n == 0)
            return memory;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (!writeAll(memory, buffer.data(), static_cast<std::size_t>(n), error))
            break;
    }
    ::close(memory);
    return -1;
}

// A pipe or a socket can be read only once and may never end for a regular file's reader.
bool isPipe(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

} // namespace

std::optional<WordInput> WordInput::Open(const std::string& given, std::string& problem) {
    const bool standardInput = given == "-";
    if (!standardInput && !isPipe(given)) {
        std::error_code ec;
        return WordInput(std::filesystem::absolute(given, ec).string(), -1);
    }
    const std::string what =
        standardInput ? std::string("l'ingresso standard") : "il file \"" + given + "\"";
    // A closed standard input is refused before the memory file could take its number.
    const int from = standardInput ? (::fcntl(STDIN_FILENO, F_GETFD) < 0 ? -1 : STDIN_FILENO)
                                   : ::open(given.c_str(), O_RDONLY | O_CLOEXEC);
    int error = from < 0 ? errno : 0;
    const int memory = from < 0 ? -1 : copyIntoMemory(from, error);
    if (from >= 0 && !standardInput)
        ::close(from);
    if (memory < 0) {
        const bool closed = standardInput && from < 0;
        problem =
            "Impossibile leggere " + what + ": " + (closed ? "è chiuso" : ReasonText(error)) + ".";
        return std::nullopt;
    }
    return WordInput("/proc/self/fd/" + std::to_string(memory), memory);
}

WordInput::WordInput(WordInput&& other) noexcept
    : m_loadPath(std::move(other.m_loadPath)), m_memoryFile(std::exchange(other.m_memoryFile, -1)) {
}

WordInput::~WordInput() {
    if (m_memoryFile >= 0)
        ::close(m_memoryFile);
}

MappedFile::MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        m_size = static_cast<std::size_t>(info.st_size);
        m_mapped = true;
        if (m_size > 0) {
            m_data = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (m_data == MAP_FAILED) {
                m_data = nullptr;
                m_size = 0;
                m_mapped = false;
            }
        }
    }
    ::close(fd);
}

MappedFile::~MappedFile() {
    if (m_data != nullptr)
        ::munmap(m_data, m_size);
}

} // namespace catena::cli
