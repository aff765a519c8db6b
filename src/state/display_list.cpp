// The display-list model: rows in a byte pool, sorted lists kept in byte order.
#include "display_list.h"

#include "row_order.h"

#include <algorithm>
#include <atomic>

namespace catena {
namespace {

std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

DisplayList::DisplayList(Order order, bool visible)
    : Visible(visible), m_order(order), m_generation(nextGeneration()) {}

void DisplayList::appendRaw(std::string_view row) {
    m_bytes.append(row);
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
    m_bytes.insert(offset, row);
    m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(at), offset);
    for (std::size_t i = at + 1; i < m_starts.size(); ++i)
        m_starts[i] += row.size();
    m_generation = nextGeneration();
}

void DisplayList::AddAllOf(const DisplayList& source) {
    if (m_order == Order::Appended) {
        Reserve(static_cast<std::size_t>(source.RowCount()), source.m_bytes.size());
        for (RowIndex i = 0; i < source.RowCount(); ++i)
            appendRaw(source.Row(i));
        return;
    }
    // The rows already here take ids 0 .. own - 1, those of the source the ids after them.
    const auto own = static_cast<std::uint64_t>(RowCount());
    const std::vector<std::uint64_t> order = SortedRowIds(*this, source);

    std::string bytes;
    bytes.reserve(m_bytes.size() + source.m_bytes.size());
    std::vector<std::size_t> starts;
    starts.reserve(order.size() + 1);
    starts.push_back(0);
    for (std::uint64_t id : order) {
        bytes.append(id < own ? Row(static_cast<RowIndex>(id))
                              : source.Row(static_cast<RowIndex>(id - own)));
        starts.push_back(bytes.size());
    }
    m_bytes = std::move(bytes);
    m_starts = std::move(starts);
    m_generation = nextGeneration();
}

void DisplayList::Reserve(std::size_t rows, std::size_t bytes) {
    m_starts.reserve(m_starts.size() + rows);
    m_bytes.reserve(m_bytes.size() + bytes);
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
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_starts.assign(1, 0);
    m_starts.shrink_to_fit();
    m_selected = NoRow;
    Touch();
}

void DisplayList::Touch() {
    m_generation = nextGeneration();
}

} // namespace catena
