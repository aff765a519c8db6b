#include "reports.h"

#include "parallel.h"
#include "system.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace catena {
namespace {

constexpr std::size_t WriteBufferBytes = 1 << 20;
constexpr std::size_t MinRowsPerPart = 200000;

// Writes rows begin .. end - 1, each followed by CR LF, from `offset` on.
int writeRows(int fd, const DisplayList& list, RowIndex begin, RowIndex end, std::uint64_t offset) {
    std::string buffer;
    const std::size_t rows = static_cast<std::size_t>(end - begin);
    buffer.reserve(std::min(WriteBufferBytes, list.ByteCount(begin, end) + 2 * rows) + 64);
    for (RowIndex i = begin; i < end; ++i) {
        buffer.append(list.Row(i));
        buffer.append("\r\n");
        if (buffer.size() >= WriteBufferBytes || i + 1 == end) {
            if (const int error = os::WriteAllAt(fd, buffer, offset); error != 0)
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
    try {
        error = writeList(fd, list);
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (os::CloseFile(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// One report on its way: its temporary file, then its place.
struct Placement {
    enum class Temporary { Nothing, NewReport, OldReport }; // what stands under tempPath
    // What the new report took the place of: nothing, an old report (kept under tempPath), or
    // an old one replaced where the file system cannot swap, which cannot be put back.
    enum class Replaced { Nothing, OldReport, BeyondRecall };

    std::string tempPath;
    std::string finalPath;
    Temporary temporary = Temporary::Nothing;
    bool placed = false; // the new report stands at finalPath
    Replaced replaced = Replaced::Nothing;
    int error = 0;
};

// Makes the temporary file beside the report's place and fills it.
void writeTemporary(const Report& report, Placement& placement) {
    const int fd = os::MakeTemporaryBeside(placement.finalPath, placement.tempPath);
    if (fd < 0) {
        placement.error = errno;
        return;
    }
    placement.error = fillAndClose(fd, report.list);
    if (placement.error == 0)
        placement.temporary = Placement::Temporary::NewReport;
    else
        os::RemoveFile(placement.tempPath);
}

// Puts the complete temporary file in place. An old report is swapped with it in one step, so
// that it can be put back while the other reports are not in place yet; on a file system that
// cannot swap, the old report is simply replaced.
void place(Placement& placement) {
    const std::string& temp = placement.tempPath;
    const std::string& final = placement.finalPath;
    if (os::IsFolder(final)) { // Windows would say only "access denied"
        placement.error = EISDIR;
        return;
    }
    if (os::ExchangeFiles(temp, final) == 0) {
        // A folder swaps as readily as a file, where a replacement would have been refused.
        if (os::IsFolder(temp)) {
            os::ExchangeFiles(temp, final);
            placement.error = EISDIR;
            return;
        }
        placement.temporary = Placement::Temporary::OldReport;
        placement.replaced = Placement::Replaced::OldReport;
        placement.placed = true;
        return;
    }
    const bool noOldReport = errno == ENOENT;
    if ((noOldReport || errno == EINVAL) && os::ReplaceFile(temp, final) == 0) {
        placement.temporary = Placement::Temporary::Nothing;
        placement.replaced =
            noOldReport ? Placement::Replaced::Nothing : Placement::Replaced::BeyondRecall;
        placement.placed = true;
        return;
    }
    placement.error = errno;
}

// Takes a new report back out of its place: the old one returns, or the place is empty again.
void unplace(Placement& placement) {
    switch (placement.replaced) {
    case Placement::Replaced::OldReport:
        if (os::ExchangeFiles(placement.tempPath, placement.finalPath) == 0) {
            placement.temporary = Placement::Temporary::NewReport;
            placement.placed = false;
        }
        break;
    case Placement::Replaced::Nothing:
        if (os::RemoveFile(placement.finalPath) == 0)
            placement.placed = false;
        break;
    case Placement::Replaced::BeyondRecall:
        break; // the new report is better than none
    }
}

Failure failureOf(const std::vector<Placement>& placements, std::span<const Report> reports,
                  const std::string& folder) {
    Failure failure{.kind = FailureKind::WriteReport, .path = folder};
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (placements[i].error == 0)
            continue;
        if (failure.file.empty()) {
            failure.file = std::string(reports[i].name);
            failure.error = placements[i].error;
        } else {
            failure.moreFiles.push_back({std::string(reports[i].name), placements[i].error});
        }
    }
    return failure;
}

} // namespace

std::optional<Failure> WriteReports(std::span<const Report> reports, const std::string& folder) {
    std::vector<Placement> placements;
    for (const Report& report : reports) {
        const std::string name(report.name);
        placements.push_back({.finalPath = folder + "/" + name});
        writeTemporary(report, placements.back());
    }
    bool complete = std::all_of(placements.begin(), placements.end(), [](const Placement& p) {
        return p.temporary == Placement::Temporary::NewReport;
    });
    for (std::size_t i = 0; complete && i < placements.size(); ++i) {
        place(placements[i]);
        complete = placements[i].placed;
    }
    if (!complete) {
        for (Placement& placement : placements) {
            if (placement.placed)
                unplace(placement);
        }
    }
    // Under a temporary name stands a new report not put in place or an old one swapped out.
    for (const Placement& placement : placements) {
        if (placement.temporary != Placement::Temporary::Nothing)
            os::RemoveFile(placement.tempPath);
    }
    if (complete)
        return std::nullopt;
    return failureOf(placements, reports, folder);
}

} // namespace catena
