// WebAssembly's stand-ins for what only Linux has (see system_linux.cpp): emscripten's POSIX file
// system has no renameat2, no memory files, no affinity, no mremap and no madvise.
#include "system.h"
#include "system_internal.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace catena::os {

// The page is built without threads; the core's tests under node may be built with them.
bool ThreadsAvailable() {
#if defined(__EMSCRIPTEN_PTHREADS__)
    return true;
#else
    return false;
#endif
}

// Three renames leave the same two files, the old `b` passing through a third name.
int ExchangeFiles(const std::string& a, const std::string& b) {
    struct stat existing {};
    if (::lstat(b.c_str(), &existing) != 0)
        return -1;
    const std::string kept = a + ".old";
    if (::rename(b.c_str(), kept.c_str()) != 0)
        return -1;
    if (::rename(a.c_str(), b.c_str()) != 0) {
        const int error = errno;
        ::rename(kept.c_str(), b.c_str());
        errno = error;
        return -1;
    }
    return ::rename(kept.c_str(), a.c_str());
}

std::size_t UsableCores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

bool PagesCanMove() {
    return false;
}

bool MovePages(void*, std::size_t, void*) {
    return false;
}

// emscripten defines MADV_HUGEPAGE but has no such call: it would only warn on the console.
void AdviseHugePages(void*, std::size_t) {}

namespace internal {

int makeHoldingFile(std::string& heldPath) {
    heldPath = TextOf(std::filesystem::temp_directory_path() / "catena-XXXXXX");
    return MakeTemporaryFile(heldPath);
}

void releaseHoldingFile(int fd, const std::string& heldPath) {
    ::close(fd);
    ::unlink(heldPath.c_str());
}

} // namespace internal

std::string ProgramFolder() {
    return {};
}

} // namespace catena::os
