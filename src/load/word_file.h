// Cleaning a word file into rows, as its bytes arrive. A line ends at CR LF, at CR or at a lone
// LF; a line beginning with a space is ignored; a leading "=" marks a restart and stays in front
// of the row; the word is the run of capitals A to Z at the line's start (after the "="). A line
// whose word is empty is ignored unless it is a restart mark, which gives the row "=". A UTF-8
// byte-order mark at the very start of the file is not part of the first line.
#pragma once

#include "display_list.h"
#include "findings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace catena {

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

class WordFileCleaner {
public:
    explicit WordFileCleaner(DisplayList& rows) : m_rows(rows) {}

    // Cleans every line the bytes complete; the rest waits for more bytes or for Finish.
    void Feed(std::string_view bytes);
    // The end of the file: a last line without its line end still counts.
    void Finish();

    // Lines read so far, ignored ones included; empty until the first line ends.
    [[nodiscard]] std::optional<std::int64_t> LinesRead() const { return m_linesRead; }
    // "=" when the last line read began with "=", else "".
    [[nodiscard]] std::string_view BreakMark() const { return m_breakMark ? "=" : ""; }
    // The file line of each row so far, and what the lines so far dropped (load_notices.h).
    [[nodiscard]] const RowLines& Lines() const { return m_lines; }
    [[nodiscard]] const LoadNotices& Notices() const { return m_notices; }

    // What runs on this thread while the lines are counted on others (the window handles its
    // events); once it asks to stop, the rows are left alone and nothing more is cleaned.
    void SetWhileWaiting(WhileWaiting whileWaiting) { m_whileWaiting = std::move(whileWaiting); }
    [[nodiscard]] bool Stopped() const { return m_stopped; }

    // One part of a block of lines as it is cleaned (word_file.cpp).
    struct CleanedPart;

private:
    void feedLines(std::string_view bytes);
    void cleanLines(std::string_view lines);
    void takePart(CleanedPart& part);
    // Takes what belongs to a byte-order mark off the file's first bytes; false while the bytes
    // so far could still be the start of one.
    bool skipByteOrderMark(std::string_view& bytes);

    DisplayList& m_rows;
    WhileWaiting m_whileWaiting;
    bool m_stopped = false;
    std::string m_pending; // the start of a line whose end has not arrived yet
    bool m_breakMark = false;
    std::optional<std::int64_t> m_linesRead;
    std::int64_t m_rowsSoFar = 0;
    RowLines m_lines;
    LoadNotices m_notices;
    bool m_atFileStart = true;
    std::size_t m_markBytes = 0; // the bytes of a byte-order mark seen at the file's start
};

struct CleanedFile {
    DisplayList rows;
    std::optional<std::int64_t> linesRead;
    RowLines lines;
    LoadNotices notices;
};

// The rows, line count, row lines and notices of a whole file held in memory.
CleanedFile CleanWordFile(std::string_view bytes);

} // namespace catena
