// The display-list model: rows in a byte pool, sorted lists kept in byte order.
#include "display_list.h"

#include "parallel.h"
#include "row_order.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace catena {
namespace {

constexpr std::size_t MinRowsPerCopyPart = 100000;

std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

DisplayList::DisplayList(Order order, bool visible)
    : Visible(visible), m_order(order), m_generation(nextGeneration()) {
    m_starts.push_back(0);
}

void DisplayList::appendRaw(std::string_view row) {
    m_bytes.append(row.data(), row.size());
    m_starts.push_back(m_bytes.size());
}

void DisplayList::Add(std::string_view row) {
    if (m_order == Order::Appended || Empty() || Row(RowCount() - 1) <= row) {
        appendRaw(row);
        return;
    }
    // The first row greater than the new one; the new row goes in front of it.
    RowIndex low = 0;
    RowIndex high = RowCount() - 1;
    while (low < high) {
        const RowIndex mid = low + (high - low) / 2;
        if (Row(mid) <= row)
            low = mid + 1;
        else
            high = mid;
    }
    const auto at = static_cast<std::size_t>(low);
    const std::size_t offset = m_starts[at];
    m_bytes.insertUninitialized(offset, row.size());
    std::memcpy(m_bytes.data() + offset, row.data(), row.size());
    m_starts.insertUninitialized(at, 1);
    m_starts[at] = offset;
    for (std::size_t i = at + 1; i < m_starts.size(); ++i)
        m_starts[i] += row.size();
    m_generation = nextGeneration();
}

void DisplayList::AddAllOf(const DisplayList& source) {
    if (m_order == Order::Appended) {
        const std::size_t base = m_bytes.size();
        m_bytes.append(source.m_bytes.data(), source.m_bytes.size());
        const std::size_t first = m_starts.size();
        m_starts.resizeUninitialized(first + source.m_starts.size() - 1);
        for (std::size_t i = 1; i < source.m_starts.size(); ++i)
            m_starts[first + i - 1] = base + source.m_starts[i];
        return;
    }
    // The rows already here take ids 0 .. own - 1, those of the source the ids after them.
    const auto own = static_cast<std::uint64_t>(RowCount());
    const RawBuffer<std::uint64_t> order = SortedRowIds(*this, source);
    auto rowOf = [&](std::uint64_t id) {
        return id < own ? Row(static_cast<RowIndex>(id))
                        : source.Row(static_cast<RowIndex>(id - own));
    };

    // Each part copies its rows into its own slice of the new pool.
    const std::size_t parts = PartCount(order.size(), MinRowsPerCopyPart);
    std::vector<std::size_t> partBytes(parts + 1);
    ParallelParts(order.size(), parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            partBytes[p + 1] += rowOf(order[i]).size();
    });
    for (std::size_t p = 0; p < parts; ++p)
        partBytes[p + 1] += partBytes[p];

    DisplayList sorted;
    const BlankRows block = sorted.AddBlankRows(order.size(), partBytes[parts]);
    ParallelParts(order.size(), parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        std::size_t at = partBytes[p];
        for (std::size_t i = begin; i < end; ++i) {
            const std::string_view row = rowOf(order[i]);
            std::memcpy(block.bytes + at, row.data(), row.size());
            at += row.size();
            block.ends[i] = block.base + at;
        }
    });
    m_bytes = std::move(sorted.m_bytes);
    m_starts = std::move(sorted.m_starts);
    m_generation = nextGeneration();
}

void DisplayList::Reserve(std::size_t rows, std::size_t bytes) {
    m_starts.reserve(m_starts.size() + rows);
    m_bytes.reserve(m_bytes.size() + bytes);
}

DisplayList::BlankRows DisplayList::AddBlankRows(std::size_t rows, std::size_t bytes) {
    const std::size_t firstByte = m_bytes.size();
    const std::size_t firstEnd = m_starts.size();
    m_bytes.resizeUninitialized(firstByte + bytes);
    m_starts.resizeUninitialized(firstEnd + rows);
    return {m_bytes.data() + firstByte, m_starts.data() + firstEnd, firstByte};
}

std::vector<DisplayList::BlankRows>
DisplayList::AddBlankRowParts(const std::vector<PartSize>& parts) {
    PartSize total{0, 0};
    for (const PartSize& part : parts) {
        total.rows += part.rows;
        total.bytes += part.bytes;
    }
    // One block: a second one could move the first.
    const BlankRows block = AddBlankRows(total.rows, total.bytes);
    std::vector<BlankRows> slices;
    PartSize before{0, 0};
    for (const PartSize& part : parts) {
        slices.push_back(
            {block.bytes + before.bytes, block.ends + before.rows, block.base + before.bytes});
        before.rows += part.rows;
        before.bytes += part.bytes;
    }
    return slices;
}

void DisplayList::SetSelected(RowIndex row) {
    m_selected = (row >= 0 && row < RowCount()) ? row : NoRow;
    if (m_onSelected)
        m_onSelected();
}

std::string_view DisplayList::SelectedText() const {
    return Row(m_selected);
}

void DisplayList::Clear() {
    m_bytes.release();
    m_starts.release();
    m_starts.push_back(0);
    m_selected = NoRow;
    Touch();
}

void DisplayList::Touch() {
    m_generation = nextGeneration();
}

} // namespace catena
