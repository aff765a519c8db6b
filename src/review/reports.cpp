#include "reports.h"

#include "parallel.h"
#include "system.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <vector>

namespace catena {
namespace {

constexpr std::size_t WriteBufferBytes = 1 << 20;
constexpr std::size_t MinRowsPerPart = 200000;

// Offsets are 64-bit everywhere: a report may pass 4 GiB, and off_t has 32 bits with mingw.
bool writeAllAt(int fd, std::string_view bytes, std::uint64_t offset, int& error) {
    while (!bytes.empty()) {
        const std::int64_t n = os::WriteAt(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// Writes rows begin .. end - 1, each followed by CR LF, from `offset` on.
int writeRows(int fd, const DisplayList& list, RowIndex begin, RowIndex end, std::uint64_t offset) {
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
            offset += buffer.size();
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
        const auto offset = static_cast<std::uint64_t>(list.ByteCount(0, first) + 2 * begin);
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
    if (os::GiveNewFileMode(fd) != 0)
        error = errno;
    if (error == 0) {
        try {
            error = writeList(fd, list);
        } catch (const std::bad_alloc&) {
            error = ENOMEM;
        }
    }
    if (os::CloseFile(fd) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

std::optional<Failure> WriteReport(const DisplayList& list, const std::string& folder,
                                   std::string_view name) {
    const std::string finalPath = folder + "/" + std::string(name);
    std::string tempPath = folder + "/." + std::string(name) + ".XXXXXX";

    int error = 0;
    const int fd = os::MakeTemporaryFile(tempPath);
    if (fd < 0) {
        error = errno;
    } else {
        error = fillAndClose(fd, list);
        if (error == 0 && os::ReplaceFile(tempPath, finalPath) != 0)
            error = errno;
        if (error != 0)
            os::RemoveFile(tempPath);
    }
    if (error == 0)
        return std::nullopt;
    return Failure{.kind = FailureKind::WriteReport,
                   .path = folder,
                   .error = error,
                   .file = std::string(name)};
}

} // namespace catena
