// A list box's content as the commands see it: ordered text rows, one selected row and a visible
// flag. Rows live in one byte pool with the start of each row, so a list of a million words costs
// the words themselves plus four bytes a row. A sorted copy of a list keeps no bytes of its own:
// it shares the other list's pool and holds the order of its rows, four bytes a row more.
#pragma once

#include "parallel.h"
#include "raw_buffer.h"
#include "row_starts.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catena {

using RowIndex = std::int64_t;
inline constexpr RowIndex NoRow = -1;

// A sorted copy's order: the pool row of each of its rows in 31 bits, and in the top bit whether
// the row equals the row before it.
inline constexpr std::uint32_t RepeatsPreviousBit = std::uint32_t{1} << 31;
inline constexpr std::uint32_t RowIdMask = RepeatsPreviousBit - 1;

class DisplayList {
public:
    enum class Order { Appended, Sorted };

    explicit DisplayList(Order order = Order::Appended, bool visible = false);

    // Appends the row; a sorted list puts it at its place in byte order instead
    // ("=" before "A", a word before every longer word that begins with it).
    void Add(std::string_view row);
    // Adds every row of `source` as Add would one by one, in a single sort. A sorted list that
    // was empty then shares the rows of `source` instead of copying them.
    void AddAllOf(const DisplayList& source);
    // The same, running whileWaiting on this thread while the sort's parts run (see
    // ParallelParts). Returns false, the list unchanged, when whileWaiting asked to stop; the
    // lists may then have been changed meanwhile, and neither is touched again.
    bool AddAllOf(const DisplayList& source, const WhileWaiting& whileWaiting);
    // Room for rows about to be added (a hint, never required).
    void Reserve(std::size_t rows, std::size_t bytes);

    // Where one part of a block of new rows goes: Put writes the part's rows one after another.
    class RowSlice {
    public:
        void Put(std::string_view row) {
            if (!row.empty())
                std::memcpy(m_bytes, row.data(), row.size());
            m_bytes += row.size();
            m_end += row.size();
            if (m_starts.narrow != nullptr)
                *m_starts.narrow++ = static_cast<std::uint32_t>(m_end);
            else
                *m_starts.wide++ = m_end;
        }

    private:
        friend class DisplayList;
        RowSlice(char* bytes, RowStartSlots starts, std::size_t end)
            : m_bytes(bytes), m_starts(starts), m_end(end) {}

        char* m_bytes;
        RowStartSlots m_starts;
        std::size_t m_end; // where the part's rows so far end in the pool
    };
    struct PartSize {
        std::size_t rows = 0;
        std::size_t bytes = 0;
    };
    // Count, then fill: appends the rows of `parts` consecutive parts, in the order of the parts,
    // with both passes spread over the cores. count(p) gives the PartSize of part p; then
    // fill(p, slice) puts exactly those rows into its RowSlice. The list's rows must not be
    // touched in between. A sorted list must be given its rows in order.
    template <typename Count, typename Fill>
    void AddRowsInParts(std::size_t parts, const Count& count, const Fill& fill);
    // The same, the counting parts on other threads while this one runs whileWaiting (see
    // ParallelParts); the filling, short, does not wait so, since rows that are added but not
    // yet written must be seen by nothing. False, with nothing added, when whileWaiting asked
    // to stop: the list may then have been swapped or cleared meanwhile, and must not be touched.
    template <typename Count, typename Fill>
    bool AddRowsInParts(std::size_t parts, const Count& count, const Fill& fill,
                        const WhileWaiting& whileWaiting);

    [[nodiscard]] RowIndex RowCount() const {
        return static_cast<RowIndex>(m_picks ? m_picks->size() : m_pool->starts.size() - 1);
    }
    // The text of row i; "" for a row that does not exist.
    [[nodiscard]] std::string_view Row(RowIndex i) const {
        if (i < 0 || i >= RowCount())
            return {};
        const auto at = static_cast<std::size_t>(i);
        return m_pool->Row(m_picks ? (*m_picks)[at] & RowIdMask : at);
    }
    // Whether row i holds the same text as the row before it (never the first row). A sorted copy
    // knows it from its sort, without looking at the rows.
    [[nodiscard]] bool RepeatsPrevious(RowIndex i) const {
        if (i <= 0 || i >= RowCount())
            return false;
        if (m_picks)
            return ((*m_picks)[static_cast<std::size_t>(i)] & RepeatsPreviousBit) != 0;
        return Row(i) == Row(i - 1);
    }
    // The row of the copied list that row i of a sorted copy stands for (i itself for a list of
    // its own rows).
    [[nodiscard]] RowIndex SourceRow(RowIndex i) const {
        if (!m_picks)
            return i;
        return static_cast<RowIndex>((*m_picks)[static_cast<std::size_t>(i)] & RowIdMask);
    }
    [[nodiscard]] bool Empty() const { return RowCount() == 0; }
    // In a sorted list, the first row not less than `row` (RowCount() when every row is less).
    [[nodiscard]] RowIndex LowerBound(std::string_view row) const;
    // The bytes of rows begin .. end - 1 together, without anything between rows. Immediate for
    // a list of its own rows; a sorted copy adds them up.
    [[nodiscard]] std::size_t ByteCount(RowIndex begin, RowIndex end) const;

    [[nodiscard]] RowIndex Selected() const { return m_selected; }
    // Highlights the row (NoRow clears the highlight) and runs the selection handler, if any:
    // List3 runs the error navigation this way whether code or the user selects a row.
    void SetSelected(RowIndex row);
    // The text of the selected row, "" when none is selected.
    [[nodiscard]] std::string_view SelectedText() const;
    void SetSelectionHandler(std::function<void()> handler) { m_onSelected = std::move(handler); }
    std::function<void()> TakeSelectionHandler() { return std::exchange(m_onSelected, {}); }

    bool Visible = false;

    // Back to no rows and no selection (a new load starts over).
    void Clear();
    // Changes whenever rows are changed other than by appending, so a view knows when to reload.
    [[nodiscard]] std::uint64_t Generation() const { return m_generation; }
    // Takes a new generation: a view reloads even when its rows were swapped in from elsewhere.
    void Touch();

private:
    struct Pool;

public:
    // The rows as they are now, for reading on other threads while the list itself may be
    // changed, swapped or cleared: it shares the pool (and a sorted copy's order), which stay.
    class Rows {
    public:
        [[nodiscard]] std::size_t Count() const { return m_count; }
        // The pool row of row i, with RepeatsPreviousBit for a sorted copy's row that repeats.
        [[nodiscard]] std::uint32_t PoolRow(std::size_t i) const {
            return m_picks ? (*m_picks)[i] : static_cast<std::uint32_t>(i);
        }
        [[nodiscard]] std::string_view Row(std::size_t i) const;

    private:
        friend class DisplayList;
        std::shared_ptr<Pool> m_pool; // read only: a list writes a shared pool only once copied
        std::shared_ptr<const RawBuffer<std::uint32_t>> m_picks;
        std::size_t m_count = 0;
    };
    [[nodiscard]] Rows Snapshot() const;

private:
    struct Pool {
        RawBuffer<char> bytes;
        RowStarts starts;

        [[nodiscard]] std::string_view Row(std::size_t at) const {
            const std::size_t start = starts[at];
            return {bytes.data() + start, starts[at + 1] - start};
        }
    };

    // The pool, for writing: a shared one is copied first, and a sorted copy gets rows of its own.
    Pool& ownPool();
    void copyOwnRows();
    std::vector<RowSlice> addBlankRowParts(const std::vector<PartSize>& parts);
    void appendRaw(std::string_view row);

    Order m_order;
    std::shared_ptr<Pool> m_pool;
    // For a sorted copy only, its order (which never changes once made): row i is the pool's row
    // (*m_picks)[i] & RowIdMask.
    std::shared_ptr<const RawBuffer<std::uint32_t>> m_picks;
    RowIndex m_selected = NoRow;
    std::function<void()> m_onSelected;
    std::uint64_t m_generation;
};

inline std::string_view DisplayList::Rows::Row(std::size_t i) const {
    return m_pool->Row(PoolRow(i) & RowIdMask);
}

template <typename Count, typename Fill>
void DisplayList::AddRowsInParts(std::size_t parts, const Count& count, const Fill& fill) {
    AddRowsInParts(parts, count, fill, {});
}

template <typename Count, typename Fill>
bool DisplayList::AddRowsInParts(std::size_t parts, const Count& count, const Fill& fill,
                                 const WhileWaiting& whileWaiting) {
    std::vector<PartSize> sizes(parts);
    auto countPart = [&](std::size_t p, std::size_t, std::size_t) { sizes[p] = count(p); };
    if (!ParallelParts(parts, parts, countPart, whileWaiting))
        return false;
    const std::vector<RowSlice> slices = addBlankRowParts(sizes);
    // Each part writes through a copy of its slice: slices side by side in one vector would share
    // cache lines, which the cores would then pass to and fro at every row.
    ParallelParts(parts, parts, [&](std::size_t p, std::size_t, std::size_t) {
        RowSlice slice = slices[p];
        fill(p, slice);
    });
    return true;
}

} // namespace catena
