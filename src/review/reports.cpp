#include "reports.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace catena {
namespace {

constexpr std::size_t WriteBufferBytes = 1 << 20;

// The permissions a newly created file gets: everything the umask lets through, no execution.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeRows(int fd, const DisplayList& list, int& error) {
    std::string buffer;
    buffer.reserve(WriteBufferBytes + 64);
    for (RowIndex i = 0; i < list.RowCount(); ++i) {
        buffer.append(list.Row(i));
        buffer.append("\r\n");
        if (buffer.size() >= WriteBufferBytes) {
            if (!writeAll(fd, buffer, error))
                return false;
            buffer.clear();
        }
    }
    return writeAll(fd, buffer, error);
}

// Fills the newly made file and closes it; returns 0 or the errno of the first failure.
int fillAndClose(int fd, const DisplayList& list) {
    int error = 0;
    if (::fchmod(fd, newFileMode()) != 0)
        error = errno;
    if (error == 0)
        writeRows(fd, list, error);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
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
