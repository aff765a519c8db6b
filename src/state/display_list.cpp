// The display-list model: rows in a byte pool, sorted lists kept in byte order.
#include "display_list.h"

#include "row_order.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>

namespace catena {
namespace {

constexpr std::size_t MinRowsPerCopyPart = 100000;

// One counter serves all lists, so two lists never carry the same number, and a list that draws
// again gets one it has not had before. The first number given is 1.
std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Appends the rows that rowOf(0 .. count - 1) gives to `list`, in that order.
template <typename RowOf>
void copyRows(DisplayList& list, std::size_t count, const RowOf& rowOf) {
    const std::size_t parts = PartCount(count, MinRowsPerCopyPart);
    // Row bounds of the parts, each ending where the next begins: 10 rows in 3 parts give 0, 3, 6,
    // 10.
    auto first = [&](std::size_t p) { return count * p / parts; };
    list.AddRowsInParts(
        parts,
        [&](std::size_t p) {
            // rowOf runs twice for each row, here to size the part and below to fill it, so it
            // must give the same bytes both times.
            DisplayList::PartSize size{first(p + 1) - first(p), 0};
            for (std::size_t i = first(p); i < first(p + 1); ++i)
                size.bytes += rowOf(i).size();
            return size;
        },
        [&](std::size_t p, DisplayList::RowSlice& slice) {
            for (std::size_t i = first(p); i < first(p + 1); ++i)
                slice.Put(rowOf(i));
        });
}

} // namespace

DisplayList::DisplayList(Order order, bool visible)
    : Visible(visible), m_order(order), m_pool(std::make_shared<Pool>()),
      m_generation(nextGeneration()) {}

// To be called before any write to the pool: snapshots and other lists may share it, and must not
// see the change. Rows keep their numbers, but pool offsets taken earlier may no longer hold.
DisplayList::Pool& DisplayList::ownPool() {
    if (m_picks)
        copyOwnRows();
    else if (m_pool.use_count() > 1)
        m_pool = std::make_shared<Pool>(*m_pool);
    return *m_pool;
}

// A sorted copy takes its rows into a pool of its own, in its order.
void DisplayList::copyOwnRows() {
    DisplayList own(m_order);
    const Rows rows = Snapshot();
    copyRows(own, rows.Count(), [&](std::size_t i) { return rows.Row(i); });
    m_pool = std::move(own.m_pool);
    m_picks.reset();
}

// Copies no rows. The shared pool raises the use count, so a later write to the list goes to
// another pool and these rows stay as they are.
DisplayList::Rows DisplayList::Snapshot() const {
    Rows rows;
    rows.m_pool = m_pool;
    rows.m_picks = m_picks;
    rows.m_count = static_cast<std::size_t>(RowCount());
    return rows;
}

void DisplayList::appendRaw(std::string_view row) {
    Pool& pool = ownPool();
    pool.bytes.append(row.data(), row.size());
    pool.starts.push_back(pool.bytes.size());
}

// Equal rows go after those already there: "b" added to a, b, d lands at row 2. A row that belongs
// at the end is appended, and the generation then stays as it was.
void DisplayList::Add(std::string_view row) {
    if (m_order == Order::Appended || Empty() || Row(RowCount() - 1) <= row) {
        appendRaw(row);
        return;
    }
    // The first row greater than the new one; the new row goes in front of it.
    RowIndex low = 0;
    // The last row is known to be greater, so the search can end on it without comparing it.
    RowIndex high = RowCount() - 1;
    while (low < high) {
        const RowIndex mid = low + (high - low) / 2;
        if (Row(mid) <= row)
            low = mid + 1;
        else
            high = mid;
    }
    Pool& pool = ownPool();
    const auto at = static_cast<std::size_t>(low);
    // Read only after ownPool(), which may have laid the rows out anew; the row number still
    // holds, since the order is kept.
    const std::size_t offset = pool.starts[at];
    pool.bytes.insertUninitialized(offset, row.size());
    // An empty view may have a null pointer, which memcpy must not get even for zero bytes.
    if (!row.empty())
        std::memcpy(pool.bytes.data() + offset, row.data(), row.size());
    pool.starts.insertRow(at, row.size());
    m_generation = nextGeneration();
}

void DisplayList::AddAllOf(const DisplayList& source) {
    AddAllOf(source, {});
}

// False when the wait was broken off; the list is then unchanged, since its members are set only
// at the end. In appended order whileWaiting is not asked.
bool DisplayList::AddAllOf(const DisplayList& source, const WhileWaiting& whileWaiting) {
    const Rows from = source.Snapshot();
    if (m_order == Order::Appended) {
        copyRows(*this, from.Count(), [&](std::size_t i) { return from.Row(i); });
        return true;
    }
    // The rows already here take ids 0 .. own - 1, those of the source the ids after them.
    const Rows own = Snapshot();
    std::optional<RawBuffer<std::uint32_t>> order = SortedRowIds(own, from, whileWaiting);
    if (!order)
        return false;
    if (own.Count() == 0 && from.Count() > 0) {
        // The rows of the source's pool in the new order, with the sort's repeat marks: the
        // order becomes the picks in place.
        if (from.m_picks) {
            // The ids count rows in the source's order, while picks need rows of its pool: with
            // source picks 4, 0, 2, id 1 becomes 0. The source's own repeat mark is masked off,
            // and the one from this sort is kept.
            const auto count = order->size();
            const bool goOn = ParallelParts(
                count, PartCount(count, MinRowsPerCopyPart),
                [&](std::size_t, std::size_t begin, std::size_t end) {
                    for (std::size_t i = begin; i < end; ++i) {
                        const std::uint32_t id = (*order)[i];
                        (*order)[i] =
                            (from.PoolRow(id & RowIdMask) & RowIdMask) | (id & RepeatsPreviousBit);
                    }
                },
                whileWaiting);
            if (!goOn)
                return false;
        }
        m_pool = from.m_pool;
        m_picks = std::make_shared<const RawBuffer<std::uint32_t>>(std::move(*order));
    } else {
        DisplayList merged(m_order);
        copyRows(merged, order->size(), [&](std::size_t i) {
            // With 3 rows here already, id 4 is row 1 of the source.
            const std::size_t id = (*order)[i] & RowIdMask;
            return id < own.Count() ? own.Row(id) : from.Row(id - own.Count());
        });
        m_pool = std::move(merged.m_pool);
        m_picks.reset();
    }
    m_generation = nextGeneration();
    return true;
}

void DisplayList::Reserve(std::size_t rows, std::size_t bytes) {
    Pool& pool = ownPool();
    pool.starts.reserve(pool.starts.size() + rows);
    pool.bytes.reserve(pool.bytes.size() + bytes);
}

// Adds the rows with their contents still unset and gives one slice per part to fill. After 10
// bytes, parts of 2 rows with 5 bytes and 1 row with 3 bytes start at bytes 10 and 15, and the
// pool ends at 18.
std::vector<DisplayList::RowSlice>
DisplayList::addBlankRowParts(const std::vector<PartSize>& parts) {
    PartSize total;
    for (const PartSize& part : parts) {
        total.rows += part.rows;
        total.bytes += part.bytes;
    }
    // One block: a second one could move the first.
    Pool& pool = ownPool();
    const std::size_t base = pool.bytes.size();
    pool.bytes.resizeUninitialized(base + total.bytes);
    const RowStartSlots starts = pool.starts.appendUninitialized(total.rows, base + total.bytes);
    std::vector<RowSlice> slices;
    PartSize before;
    for (const PartSize& part : parts) {
        // A null pointer has to stay null here, not become an offset from null.
        const RowStartSlots partStarts{starts.narrow ? starts.narrow + before.rows : nullptr,
                                       starts.wide ? starts.wide + before.rows : nullptr};
        slices.push_back(
            {pool.bytes.data() + base + before.bytes, partStarts, base + before.bytes});
        before.rows += part.rows;
        before.bytes += part.bytes;
    }
    return slices;
}

// The first row not less than the given one, or RowCount() when all are less; the rows must be
// sorted. In a, b, b, d, "b" gives 1 and "c" gives 3.
RowIndex DisplayList::LowerBound(std::string_view row) const {
    RowIndex low = 0;
    RowIndex high = RowCount();
    while (low < high) {
        const RowIndex mid = low + (high - low) / 2;
        if (Row(mid) < row)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

std::size_t DisplayList::ByteCount(RowIndex begin, RowIndex end) const {
    // Without picks the rows lie one after another in the pool, so two starts give the size; with
    // picks they may be scattered and are added up one by one.
    if (!m_picks)
        return m_pool->starts[static_cast<std::size_t>(end)] -
               m_pool->starts[static_cast<std::size_t>(begin)];
    std::size_t bytes = 0;
    for (RowIndex i = begin; i < end; ++i)
        bytes += Row(i).size();
    return bytes;
}

// A row out of range clears the selection. The callback runs even when the selection stays the
// same.
void DisplayList::SetSelected(RowIndex row) {
    m_selected = (row >= 0 && row < RowCount()) ? row : NoRow;
    if (m_onSelected)
        m_onSelected();
}

std::string_view DisplayList::SelectedText() const {
    return Row(m_selected);
}

void DisplayList::Clear() {
    // A new pool, not an emptied one, so snapshots keep their rows.
    m_pool = std::make_shared<Pool>();
    m_picks.reset();
    m_selected = NoRow;
    Touch();
}

void DisplayList::Touch() {
    m_generation = nextGeneration();
}

} // namespace catena
