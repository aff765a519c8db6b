// What the load and the checks found, as records kept beside the lists: the file line of each row
// of List1 and what the load dropped, the duplicated words, the failing steps, the restarts and
// the unknown words. The lists' text, the reports, the navigation, the tooltips and every output
// format are drawn from these; none of them works a result out again from the lists' text.
#pragma once

#include "display_list.h"

#include <algorithm>
#include <bit>
#include <cstddef>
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

// A mark on some rows of a list, one bit a row, with the number of marks before each 64 rows, so
// that the marks up to a row are counted at once.
class RowMarks {
public:
    // `rows` rows, none marked.
    void Reset(std::size_t rows) {
        m_bits.assign((rows + 63) / 64, 0);
        m_before.clear();
    }
    // Threads may mark at once when no two of them mark rows of the same 64.
    void Mark(std::size_t row) { m_bits[row / 64] |= std::uint64_t{1} << (row % 64); }
    // Once every mark is set: the counts.
    void Count() {
        m_before.resize(m_bits.size());
        std::uint32_t marks = 0;
        for (std::size_t word = 0; word < m_bits.size(); ++word) {
            m_before[word] = marks;
            marks += static_cast<std::uint32_t>(std::popcount(m_bits[word]));
        }
    }
    // The marked rows of 0 .. row.
    [[nodiscard]] std::int64_t CountUpTo(std::int64_t row) const {
        const auto at = static_cast<std::size_t>(row);
        if (row < 0 || at / 64 >= m_before.size())
            return 0;
        const std::uint64_t upTo = m_bits[at / 64] & (~std::uint64_t{0} >> (63 - at % 64));
        return m_before[at / 64] + std::popcount(upTo);
    }

private:
    std::vector<std::uint64_t> m_bits;
    std::vector<std::uint32_t> m_before;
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

// A word that stands more than once in List2: its first row there (the others follow it, see
// UseCount) and the List3 row of its first repetition (the others follow it).
struct DuplicateWord {
    RecordRow sortedRow = 0;
    RecordRow errorRow = 0;
};

// How many rows of the sorted list `sorted` hold the duplicated word: its first row and those
// after it that repeat it, as the sort has marked them.
[[nodiscard]] inline RecordRow UseCount(const DisplayList& sorted, const DuplicateWord& word) {
    RecordRow uses = 1;
    while (sorted.RepeatsPrevious(RowIndex{word.sortedRow} + uses))
        ++uses;
    return uses;
}

struct Findings {
    // Of the load.
    RowLines Lines;
    LoadNotices Notices;
    // Of DOPPI ?, in alphabetical order.
    std::vector<DuplicateWord> Duplicates;
    // Of CATENA ?: the List1 rows whose step breaks the rules (the step from the row before), in
    // chain order; the restart rows after the first row, marked among the rows of List1, each of
    // which has a separator row before its step row in List4; with the word check, the first
    // List1 row of each unknown word, in the order of first appearance.
    std::vector<RecordRow> FailingSteps;
    RowMarks Restarts;
    std::vector<RecordRow> UnknownWords;
};

} // namespace catena
