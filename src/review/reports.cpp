#include "reports.h"

#include "parallel.h"
#include "portable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace catena {
namespace {

constexpr std::size_t WriteBufferBytes = 1 << 20;
constexpr std::size_t MinRowsPerPart = 200000;

bool writeAllAt(int fd, std::string_view bytes, off_t offset, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// Writes rows begin .. end - 1, each followed by CR LF, from `offset` on.
int writeRows(int fd, const DisplayList& list, RowIndex begin, RowIndex end, off_t offset) {
    std::string buffer;
    const std::size_t rows = static_cast<std::size_t>(end - begin);
    buffer.reserve(std::min(WriteBufferBytes, list.ByteCount(begin, end) + 2 * rows) + 64);
    int error = 0;
    for (RowIndex i = begin; i < end; ++i) {
        buffer.append(list.Row(i));
        buffer.append("\r\n");
        if (buffer.size() >= WriteBufferBytes || i + 1 == end) {
            if (!writeAllAt(fd, buffer, offset, error))
                return error;
            offset += static_cast<off_t>(buffer.size());
            buffer.clear();
        }
    }
    return 0;
}

// Every part of the list writes its own stretch of the file, whose place follows from the row
// lengths; the first failure is the one reported.
int writeList(int fd, const DisplayList& list) {
    const auto count = static_cast<std::size_t>(list.RowCount());
    const std::size_t parts = PartCount(count, MinRowsPerPart);
    std::vector<int> errors(parts, 0);
    ParallelParts(count, parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        const auto first = static_cast<RowIndex>(begin);
        const auto offset = static_cast<off_t>(list.ByteCount(0, first) + 2 * begin);
        errors[p] = writeRows(fd, list, first, static_cast<RowIndex>(end), offset);
    });
    for (int error : errors) {
        if (error != 0)
            return error;
    }
    return 0;
}

// Fills the newly made file and closes it; returns 0 or the errno of the first failure.
int fillAndClose(int fd, const DisplayList& list) {
    int error = 0;
    if (::fchmod(fd, NewFileMode()) != 0)
        error = errno;
    if (error == 0) {
        try {
            error = writeList(fd, list);
        } catch (const std::bad_alloc&) {
            error = ENOMEM;
        }
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

std::optional<Failure> WriteReport(const DisplayList& list, const std::string& folder,
                                   std::string_view name) {
    const std::string finalPath = folder + "/" + std::string(name);
    std::string tempPath = folder + "/." + std::string(name) + ".XXXXXX";

    int error = 0;
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        error = errno;
    } else {
        error = fillAndClose(fd, list);
        if (error == 0 && ::rename(tempPath.c_str(), finalPath.c_str()) != 0)
            error = errno;
        if (error != 0)
            ::unlink(tempPath.c_str());
    }
    if (error == 0)
        return std::nullopt;
    return Failure{.kind = FailureKind::WriteReport,
                   .path = folder,
                   .error = error,
                   .file = std::string(name)};
}

} // namespace catena
