// Fuzz target for the word-file cleaner: any bytes go through CleanWordFile and, split into
// pieces at places the bytes decide, through a WordFileCleaner fed piece by piece. Both must
// give the rows and line count of a plain line-by-line reading of the bytes; after every piece
// the rows so far are those of the lines read so far; the sorted copy of the rows is their byte
// order. Now and then the bytes are repeated into a text large enough for the cleaner to split
// it over several cores.
#include "cleaned_row.h"
#include "display_list.h"
#include "fnv1a.h"
#include "list_rows.h"
#include "word_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using catena::fuzz::isCapital;
using catena::fuzz::isCleanRow;
using catena::fuzz::withoutByteOrderMark;

using catena::DisplayList;
using catena::RowIndex;
using catena::test::rowsOf;

// Larger than two of the cleaner's parts of 1 MiB, so that the text is cleaned in parts.
constexpr std::size_t LargeTextBytes = (std::size_t{2} << 20) + 4099;
// One input in this many is also checked as a large text, which takes a thousand times longer.
constexpr std::size_t LargeTextOdds = 8192;
// Pieces of one byte cost a copy of the pending line each: only for small inputs.
constexpr std::size_t MaxBytesForTinyPieces = 4096;
// Adding rows one at a time to a sorted list moves the rows after each: only for few rows.
constexpr RowIndex MaxRowsForSortedAdd = 1000;

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_loader: invariant broken: %s\n", what);
        std::abort();
    }
}

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

struct Line {
    std::size_t end = 0;    // past the line end (the text's end for a last line without one)
    bool loneCrEnd = false; // the line ends at a CR not followed by LF
    bool breakMark = false; // the line begins with "="
    bool hasRow = false;
    std::string_view row; // the row it gives
};

// The text read the plain way: a byte-order mark at its start left out, lines split at CR LF, CR
// or LF, and cleaned one by one.
template <typename Visit>
void forEachLine(std::string_view text, const Visit& visit) {
    std::size_t start = text.size() - withoutByteOrderMark(text).size();
    while (start < text.size()) {
        std::size_t stop = start;
        while (stop < text.size() && !isLineEnd(text[stop]))
            ++stop;
        Line line;
        const std::string_view content = text.substr(start, stop - start);
        line.breakMark = content.starts_with('=');
        std::size_t word = line.breakMark ? 1 : 0;
        while (word < content.size() && isCapital(content[word]))
            ++word;
        line.hasRow = !content.starts_with(' ') && word > 0;
        if (line.hasRow)
            line.row = content.substr(0, word);
        if (stop == text.size()) {
            line.end = stop;
        } else if (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') {
            line.end = stop + 2;
        } else {
            line.end = stop + 1;
            line.loneCrEnd = text[stop] == '\r';
        }
        visit(line);
        start = line.end;
    }
}

std::optional<std::int64_t> countOf(std::size_t lines) {
    if (lines == 0)
        return std::nullopt;
    return static_cast<std::int64_t>(lines);
}

bool holdsRows(const DisplayList& list, const std::vector<std::string_view>& rows) {
    if (list.RowCount() != static_cast<RowIndex>(rows.size()))
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (list.Row(static_cast<RowIndex>(i)) != rows[i])
            return false;
    }
    return true;
}

void checkRowForms(const DisplayList& rows) {
    for (RowIndex i = 0; i < rows.RowCount(); ++i)
        require(isCleanRow(rows.Row(i)), "every row is capitals, \"=\" and capitals, or \"=\"");
}

// The cleaned text against its plain reading, line by line.
void checkWholeText(const catena::CleanedFile& cleaned, std::string_view text) {
    std::size_t lines = 0;
    RowIndex row = 0;
    forEachLine(text, [&](const Line& line) {
        ++lines;
        if (!line.hasRow)
            return;
        require(row < cleaned.rows.RowCount() && cleaned.rows.Row(row) == line.row,
                "the rows are those of the lines, in file order");
        ++row;
    });
    require(row == cleaned.rows.RowCount(), "no row without its line");
    require(cleaned.linesRead == countOf(lines), "LinesRead counts every line");
    checkRowForms(cleaned.rows);
}

// Deterministic pseudo-random numbers from the input, so that every run of an input splits it
// the same way.
class SplitMix {
public:
    explicit SplitMix(std::string_view bytes) : m_state(catena::HashOf(bytes)) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : next() % bound; }

private:
    std::uint64_t m_state;
};

// Piece lengths covering the bytes: single bytes, a cut after every CR (so that a CR LF is
// split between pieces), or random lengths with empty pieces among them.
std::vector<std::size_t> pieceLengths(std::string_view bytes, SplitMix& random) {
    std::vector<std::size_t> lengths;
    const std::size_t style = random.below(4);
    if (style == 0 && bytes.size() <= MaxBytesForTinyPieces) {
        lengths.assign(bytes.size(), 1);
        return lengths;
    }
    if (style == 1) {
        std::size_t from = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r') {
                lengths.push_back(i + 1 - from);
                from = i + 1;
            }
        }
        lengths.push_back(bytes.size() - from);
        return lengths;
    }
    const std::size_t largest = std::max<std::size_t>(bytes.size() / 32, style == 2 ? 16 : 1024);
    for (std::size_t left = bytes.size(); left > 0;) {
        const std::size_t length = std::min(left, random.below(largest + 1));
        lengths.push_back(length);
        left -= length;
    }
    return lengths;
}

// What the whole text should give, line by line, for checking a cleaner as it goes.
struct Expected {
    std::vector<Line> lines;
    std::vector<std::string_view> rows;
    std::vector<std::size_t> rowsBefore; // rows of the first k lines, for k = 0 .. lines
    std::size_t linesWithEnd = 0;        // a last line without a line end waits for Finish
};

Expected expectedOf(std::string_view bytes) {
    Expected expected;
    expected.rowsBefore.push_back(0);
    forEachLine(bytes, [&](const Line& line) {
        expected.lines.push_back(line);
        if (line.hasRow)
            expected.rows.push_back(line.row);
        expected.rowsBefore.push_back(expected.rows.size());
    });
    expected.linesWithEnd = expected.lines.size();
    if (!expected.lines.empty() && !isLineEnd(bytes.back()))
        --expected.linesWithEnd;
    return expected;
}

// How far a cleaner fed piece by piece has come, as the checks after each piece know it.
struct Progress {
    std::size_t fed = 0;      // bytes fed
    std::size_t ended = 0;    // lines whose line end has arrived
    RowIndex checkedRows = 0; // rows compared after the pieces before
};

// After a piece ending at `fed`, the lines read are those whose line end has arrived (a line
// ending at a CR that is the last byte so far may still wait for a LF), and the rows are theirs.
// Only the rows new since the last piece are compared.
void checkProgress(const catena::WordFileCleaner& cleaner, const DisplayList& rows,
                   const Expected& expected, Progress& progress) {
    const std::size_t fed = progress.fed;
    std::size_t& ended = progress.ended;
    RowIndex& checkedRows = progress.checkedRows;
    while (ended < expected.linesWithEnd && expected.lines[ended].end <= fed)
        ++ended;
    const std::optional<std::int64_t> read = cleaner.LinesRead();
    require(!read || *read > 0, "LinesRead is empty rather than 0");
    const auto count = static_cast<std::size_t>(read.value_or(0));
    const bool waitingCr =
        ended > 0 && expected.lines[ended - 1].loneCrEnd && expected.lines[ended - 1].end == fed;
    require(count <= ended && count + (waitingCr ? 1 : 0) >= ended,
            "after each piece, every line whose end has arrived is read");
    require(rows.RowCount() == static_cast<RowIndex>(expected.rowsBefore[count]),
            "after each piece, there is one row for each line read that has one");
    require(rows.RowCount() >= checkedRows, "rows are never taken back");
    for (; checkedRows < rows.RowCount(); ++checkedRows) {
        require(rows.Row(checkedRows) == expected.rows[static_cast<std::size_t>(checkedRows)],
                "after each piece, the rows are those of the lines read");
    }
    const bool mark = count > 0 && expected.lines[count - 1].breakMark;
    require(cleaner.BreakMark() == (mark ? "=" : ""), "BreakMark follows the last line read");
}

void checkPieces(std::string_view bytes, const Expected& expected, SplitMix& random) {
    DisplayList rows;
    catena::WordFileCleaner cleaner(rows);
    Progress progress;
    for (std::size_t length : pieceLengths(bytes, random)) {
        cleaner.Feed(bytes.substr(progress.fed, length));
        progress.fed += length;
        checkProgress(cleaner, rows, expected, progress);
    }
    require(progress.fed == bytes.size(), "the pieces cover the bytes");
    cleaner.Finish();
    require(cleaner.LinesRead() == countOf(expected.lines.size()),
            "pieces: LinesRead counts every line");
    require(holdsRows(rows, expected.rows), "pieces give the rows of the whole");
    const bool mark = !expected.lines.empty() && expected.lines.back().breakMark;
    require(cleaner.BreakMark() == (mark ? "=" : ""), "BreakMark follows the last line");
}

// The sorted copy, made in one sort, in two sorts into the same list, and row by row.
void checkSorted(const DisplayList& rows) {
    std::vector<std::string> expected = rowsOf(rows);
    std::sort(expected.begin(), expected.end());

    DisplayList sorted(DisplayList::Order::Sorted);
    sorted.AddAllOf(rows);
    require(rowsOf(sorted) == expected, "a sorted copy holds the rows in byte order");

    DisplayList firstHalf;
    DisplayList secondHalf;
    for (RowIndex i = 0; i < rows.RowCount(); ++i)
        (i % 2 == 0 ? firstHalf : secondHalf).Add(rows.Row(i));
    DisplayList merged(DisplayList::Order::Sorted);
    merged.AddAllOf(firstHalf);
    merged.AddAllOf(secondHalf);
    require(rowsOf(merged) == expected, "rows sorted into a sorted list keep the byte order");

    if (rows.RowCount() > MaxRowsForSortedAdd)
        return;
    DisplayList oneByOne(DisplayList::Order::Sorted);
    for (RowIndex i = 0; i < rows.RowCount(); ++i)
        oneByOne.Add(rows.Row(i));
    require(rowsOf(oneByOne) == expected, "rows added one by one keep the byte order");
}

// The bytes over and over, up to a size the cleaner splits into parts.
void checkLargeText(std::string_view bytes) {
    std::string text;
    text.reserve(LargeTextBytes + bytes.size());
    while (text.size() < LargeTextBytes)
        text.append(bytes);
    const catena::CleanedFile cleaned = catena::CleanWordFile(text);
    checkWholeText(cleaned, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Expected expected = expectedOf(bytes);

    const catena::CleanedFile cleaned = catena::CleanWordFile(bytes);
    checkWholeText(cleaned, bytes);
    require(cleaned.rows.ByteCount(0, cleaned.rows.RowCount()) <= bytes.size(),
            "the rows never hold more bytes than the file");

    SplitMix random(bytes);
    checkPieces(bytes, expected, random);
    checkSorted(cleaned.rows);
    if (!bytes.empty() && random.below(LargeTextOdds) == 0)
        checkLargeText(bytes);
    return 0;
}
