// The word-file cleaner. Complete lines are cleaned in parts on all cores, each part into rows
// of its own, which are then appended in file order.
#include "word_file.h"

#include "load_notices.h"
#include "parallel.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace catena {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr std::size_t MinBytesPerPart = 256 << 10;

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

bool isLineEnd(char c) {
    return c == CR || c == LF;
}

// Where the line end at `at` is over: after its LF when it is a CR LF.
std::size_t pastLineEnd(std::string_view bytes, std::size_t at) {
    return (bytes[at] == CR && at + 1 < bytes.size() && bytes[at + 1] == LF) ? at + 2 : at + 1;
}

// The length of the part of `bytes` made of whole lines, given that no line end stands before
// `from`. A CR at the very end is left out: an LF may follow in the next bytes, and belong to it.
std::size_t wholeLinesLength(std::string_view bytes, std::size_t from) {
    auto lastLineEndBefore = [&](std::size_t end) {
        while (end > from && !isLineEnd(bytes[end - 1]))
            --end;
        return end > from ? end : 0;
    };
    std::size_t end = lastLineEndBefore(bytes.size());
    if (end > 0 && end == bytes.size() && bytes[end - 1] == CR)
        end = lastLineEndBefore(end - 1); // undecided yet
    return end;
}

// The start of the first line at or after `from`; a CR LF is never split.
std::size_t nextLineStart(std::string_view bytes, std::size_t from) {
    if (from == 0)
        return 0;
    for (std::size_t i = from - 1; i < bytes.size(); ++i) {
        if (isLineEnd(bytes[i]))
            return (bytes[i] == LF || i + 1 == bytes.size() || bytes[i + 1] != LF) ? i + 1 : i + 2;
    }
    return bytes.size();
}

} // namespace

struct WordFileCleaner::CleanedPart {
    std::size_t begin = 0; // the part's lines within the text
    std::size_t end = 0;
    std::int64_t lines = 0;
    std::int64_t rows = 0;
    bool lastBreakMark = false;
    // Found while the part is counted: the lines numbered from 1 within the part, the rows from 0.
    LoadNotices notices;
    std::vector<std::pair<std::int64_t, std::int64_t>> skips; // (row, lines skipped before it)
};

namespace {

using CleanedPart = WordFileCleaner::CleanedPart;

// What a line tells besides its row: a letter right after its word, and where lines that gave
// no row stand between rows.
void noteLine(std::string_view bytes, std::size_t start, std::size_t wordEnd, bool gaveRow,
              CleanedPart& part) {
    const bool restart = bytes[start] == '=';
    const std::size_t word = restart ? start + 1 : start;
    if (wordEnd > word)
        part.notices.noWord = false;
    if (wordEnd < bytes.size() && !isLineEnd(bytes[wordEnd]))
        NoteLetterAfterWord(bytes.substr(word), wordEnd - word, restart, part.lines + 1,
                            part.notices);
    if (gaveRow) {
        const std::int64_t skipped = part.lines - part.rows;
        if (part.skips.empty() ? skipped != 0 : part.skips.back().second != skipped)
            part.skips.emplace_back(part.rows, skipped);
        ++part.rows;
    }
}

// Where the run of capitals that starts at `from` ends. Eight bytes at a time while eight remain:
// a byte is a capital when, its top bit clear, adding 0x3F sets that bit and adding 0x25 does
// not (the additions cannot carry from one byte into the next).
std::size_t capitalsEnd(std::string_view bytes, std::size_t from) {
    constexpr std::uint64_t Low = 0x7F7F'7F7F'7F7F'7F7Fu;
    constexpr std::uint64_t Top = 0x8080'8080'8080'8080u;
    constexpr std::uint64_t FromA = 0x3F3F'3F3F'3F3F'3F3Fu;    // 0x80 - 'A'
    constexpr std::uint64_t PastZ = 0x2525'2525'2525'2525u;    // 0x80 - 'Z' - 1
    static_assert(std::endian::native == std::endian::little); // the first byte is the lowest
    while (from + 8 <= bytes.size()) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, bytes.data() + from, 8);
        const std::uint64_t seven = eight & Low;
        const std::uint64_t capitals = (seven + FromA) & ~(seven + PastZ) & ~eight & Top;
        if (capitals != Top)
            return from + static_cast<std::size_t>(std::countr_zero(~capitals & Top)) / 8;
        from += 8;
    }
    while (from < bytes.size() && isCapital(bytes[from]))
        ++from;
    return from;
}

// Calls take(row) for the row of each line that has one, and counts every line; with `note`,
// also gathers what the lines tell (noteLine). Each line ends with its line end, but the last of
// the file may lack one.
template <typename Take>
void cleanPart(std::string_view bytes, CleanedPart& part, bool note, const Take& take) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t start = i;
        std::size_t wordEnd = start;
        const bool ignored = bytes[start] == ' ';
        if (!ignored) {
            if (bytes[start] == '=')
                ++wordEnd;
            wordEnd = capitalsEnd(bytes, wordEnd);
        }
        std::size_t lineEnd = ignored ? start : wordEnd;
        while (lineEnd < bytes.size() && !isLineEnd(bytes[lineEnd]))
            ++lineEnd;
        part.lastBreakMark = bytes[start] == '=';
        const bool gaveRow = !ignored && wordEnd > start;
        if (note && !ignored)
            noteLine(bytes, start, wordEnd, gaveRow, part);
        if (gaveRow)
            take(bytes.substr(start, wordEnd - start));
        ++part.lines;
        i = lineEnd < bytes.size() ? pastLineEnd(bytes, lineEnd) : lineEnd;
    }
}

} // namespace

// The part's lines and rows follow those before it: its notices and row lines take their place
// in the file.
void WordFileCleaner::takePart(CleanedPart& part) {
    if (part.lines == 0)
        return;
    const std::int64_t linesBefore = m_linesRead.value_or(0);
    const std::int64_t skippedBefore = linesBefore - m_rowsSoFar;
    m_lines.Skip(m_rowsSoFar, skippedBefore);
    for (const auto& [row, skipped] : part.skips)
        m_lines.Skip(m_rowsSoFar + row, skippedBefore + skipped);
    m_notices.lowerCaseLines += part.notices.lowerCaseLines;
    m_notices.cutWords += part.notices.cutWords;
    m_notices.noWord = m_notices.noWord && part.notices.noWord;
    if (!m_notices.firstCut && part.notices.firstCut) {
        m_notices.firstCut = std::move(part.notices.firstCut);
        m_notices.firstCut->line += linesBefore;
    }
    m_linesRead = linesBefore + part.lines;
    m_rowsSoFar += part.rows;
    m_breakMark = part.lastBreakMark;
}

// Two passes over the parts: the first counts rows and bytes, so that the second can write
// every part's rows straight into its own place in the list.
void WordFileCleaner::cleanLines(std::string_view lines) {
    if (lines.empty() || m_stopped)
        return;
    std::vector<CleanedPart> parts(PartCount(lines.size(), MinBytesPerPart));
    for (std::size_t p = 0; p < parts.size(); ++p) {
        parts[p].begin = nextLineStart(lines, lines.size() * p / parts.size());
        if (p > 0)
            parts[p - 1].end = parts[p].begin;
    }
    parts.back().end = lines.size();
    auto partText = [&](const CleanedPart& part) {
        return lines.substr(part.begin, part.end - part.begin);
    };
    m_stopped = !m_rows.AddRowsInParts(
        parts.size(),
        [&](std::size_t p) {
            // Counted in a copy: the parts side by side would share cache lines.
            CleanedPart part = parts[p];
            DisplayList::PartSize size;
            cleanPart(partText(part), part, true, [&](std::string_view row) {
                ++size.rows;
                size.bytes += row.size();
            });
            parts[p] = part;
            return size;
        },
        [&](std::size_t p, DisplayList::RowSlice& slice) {
            CleanedPart counted;
            cleanPart(partText(parts[p]), counted, false,
                      [&](std::string_view row) { slice.Put(row); });
        },
        m_whileWaiting);

    for (CleanedPart& part : parts)
        takePart(part);
}

bool WordFileCleaner::skipByteOrderMark(std::string_view& bytes) {
    while (m_markBytes < ByteOrderMark.size() && !bytes.empty() &&
           bytes.front() == ByteOrderMark[m_markBytes]) {
        ++m_markBytes;
        bytes.remove_prefix(1);
    }
    if (m_markBytes < ByteOrderMark.size() && bytes.empty())
        return false;
    m_atFileStart = false;
    // Only the whole mark is skipped: the start of one is the start of the first line.
    if (m_markBytes < ByteOrderMark.size())
        feedLines(ByteOrderMark.substr(0, m_markBytes));
    return true;
}

void WordFileCleaner::Feed(std::string_view bytes) {
    if (m_atFileStart && !skipByteOrderMark(bytes))
        return;
    feedLines(bytes);
}

void WordFileCleaner::feedLines(std::string_view bytes) {
    // Lines wholly inside the new bytes need no copy when nothing is pending.
    std::string_view text = bytes;
    // What is pending holds no line end, but for a CR at its very end.
    const std::size_t from = m_pending.empty() ? 0 : m_pending.size() - 1;
    if (!m_pending.empty()) {
        m_pending.append(bytes);
        text = m_pending;
    }
    const std::size_t whole = wholeLinesLength(text, from);
    cleanLines(text.substr(0, whole));
    if (m_pending.empty())
        m_pending.assign(bytes.substr(whole));
    else
        m_pending.erase(0, whole);
}

void WordFileCleaner::Finish() {
    if (m_atFileStart) {
        m_atFileStart = false;
        feedLines(ByteOrderMark.substr(0, m_markBytes));
    }
    // What is left is the last line, without its line end (or a last CR, which ends it).
    cleanLines(m_pending);
    m_pending.clear();
}

CleanedFile CleanWordFile(std::string_view bytes) {
    CleanedFile file;
    WordFileCleaner cleaner(file.rows);
    cleaner.Feed(bytes);
    cleaner.Finish();
    file.linesRead = cleaner.LinesRead();
    file.lines = cleaner.Lines();
    file.notices = cleaner.Notices();
    return file;
}

} // namespace catena
