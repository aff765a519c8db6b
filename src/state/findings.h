// What the load and the checks found, as records kept beside the lists: the file line of each row
// of List1 and what the load dropped, the duplicated words, the failing steps, the restarts and
// the unknown words. The lists' text, the reports, the navigation, the tooltips and every output
// format are drawn from these; none of them works a result out again from the lists' text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace catena {

// A row in a record, in 32 bits to keep the records small: a sorted list holds fewer than 2^31
// rows, so no list that can be checked has more.
using RecordRow = std::uint32_t;

// The file line of each row of List1, numbered from 1 as an editor counts lines. A row stands on
// the line after the row before it unless ignored lines come between, so only the rows after
// such lines are kept, each with the number of ignored lines before it: a chain without noise
// costs nothing.
class RowLines {
public:
    // From `row` on, `skipped` lines that gave no row stand before each row (until the next call).
    // Rows come in ascending order.
    void Skip(std::int64_t row, std::int64_t skipped) {
        if (skipped != skippedBefore(row))
            m_jumps.push_back({row, skipped});
    }
    [[nodiscard]] std::int64_t LineOf(std::int64_t row) const {
        return row + 1 + skippedBefore(row);
    }

private:
    [[nodiscard]] std::int64_t skippedBefore(std::int64_t row) const {
        const auto after =
            std::upper_bound(m_jumps.begin(), m_jumps.end(), row,
                             [](std::int64_t r, const std::pair<std::int64_t, std::int64_t>& jump) {
                                 return r < jump.first;
                             });
        return after == m_jumps.begin() ? 0 : std::prev(after)->second;
    }

    std::vector<std::pair<std::int64_t, std::int64_t>> m_jumps; // (row, skipped), by row
};

// A word the load cut short at a letter outside A to Z.
struct CutWord {
    std::int64_t line = 0; // numbered from 1, as an editor counts lines
    std::string written;   // the word as the file writes it, in UTF-8
    std::string kept;      // what the row keeps of it
    std::string suggested; // the word in capitals A to Z ("CITTA'"); "" when there is none
};

// What kind of text a word file holds, told from its bytes (text_form.h): 8-bit or UTF-8 text,
// UTF-16 with its byte-order mark (read as the same text in UTF-8), or bytes that are not text.
enum class TextForm { EightBit, Utf16LittleEndian, Utf16BigEndian, NotText };

// What the load drops without a word that a player may not mean.
struct LoadNotices {
    std::int64_t lowerCaseLines = 0;
    std::int64_t cutWords = 0;
    std::optional<CutWord> firstCut;
    bool noWord = true; // no line gives a row with a word (a lone "=" is none)
    TextForm form = TextForm::EightBit;
};

// A word that stands more than once in List2: its first row there (the others follow it), how
// many times it stands, and the List3 row of its first repetition (the others follow it).
struct DuplicateWord {
    RecordRow sortedRow = 0;
    RecordRow uses = 0;
    RecordRow errorRow = 0;
};

struct Findings {
    // Of the load.
    RowLines Lines;
    LoadNotices Notices;
    // Of DOPPI ?, in alphabetical order.
    std::vector<DuplicateWord> Duplicates;
    // Of CATENA ?: the List1 rows whose step breaks the rules (the step from the row before), in
    // chain order; the restart rows after the first row, each of which has a separator row before
    // its step row in List4; with the word check, the first List1 row of each unknown word, in
    // the order of first appearance.
    std::vector<RecordRow> FailingSteps;
    std::vector<RecordRow> Restarts;
    std::vector<RecordRow> UnknownWords;
};

} // namespace catena
