// What Linux has beyond the POSIX calls of system_posix.cpp: swapping two names in one call, the
// cores this process may use, moving pages between mappings, huge pages and memory files.
#include "system.h"
#include "system_internal.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace catena::os {

bool ThreadsAvailable() {
    return true;
}

int ExchangeFiles(const std::string& a, const std::string& b) {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}

std::size_t UsableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

bool PagesCanMove() {
    return true;
}

bool MovePages(void* from, std::size_t length, void* to) {
    return ::mremap(from, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED;
}

void AdviseHugePages(void* memory, std::size_t bytes) {
    ::madvise(memory, bytes, MADV_HUGEPAGE); // without it, plain pages
}

namespace internal {

int makeHoldingFile(std::string& heldPath) {
    const int fd = ::memfd_create("catena-check", MFD_CLOEXEC);
    heldPath = "/proc/self/fd/" + std::to_string(fd);
    return fd;
}

void releaseHoldingFile(int fd, const std::string&) {
    ::close(fd);
}

} // namespace internal

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : TextOf(program.parent_path());
}

} // namespace catena::os
