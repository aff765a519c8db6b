// What the files behind system.h share among themselves; no other file includes it.
#pragma once

#include "system.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace catena::os::internal {

// Copies what `readSome` gives, to its end, into `to` from its start; 0, or the errno.
template <typename ReadSome>
int copyToEnd(const ReadSome& readSome, int to) {
    std::vector<char> buffer(1 << 20);
    std::uint64_t offset = 0;
    for (;;) {
        const std::int64_t n = readSome(buffer.data(), buffer.size());
        if (n == 0)
            return 0;
        if (n < 0)
            return errno;
        for (std::int64_t done = 0; done < n;) {
            const std::int64_t written =
                WriteAt(to, buffer.data() + done, static_cast<std::size_t>(n - done), offset);
            if (written < 0)
                return errno;
            done += written;
            offset += static_cast<std::uint64_t>(written);
        }
    }
}

// The file that holds a pipe's bytes for HoldInput on a POSIX system: a memory file on Linux
// (`heldPath` then names its descriptor), a temporary file in WebAssembly. Its descriptor, or -1.
[[nodiscard]] int makeHoldingFile(std::string& heldPath);
// Closes the holding file and removes it where it has a name of its own.
void releaseHoldingFile(int fd, const std::string& heldPath);

} // namespace catena::os::internal
