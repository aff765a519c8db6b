// A list box's content as the commands see it: ordered text rows, one selected row and a visible
// flag. Rows live in one byte pool with an offset per row, so a list of a million words costs
// the words themselves plus eight bytes a row.
#pragma once

#include "raw_buffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catena {

using RowIndex = std::int64_t;
inline constexpr RowIndex NoRow = -1;

class DisplayList {
public:
    enum class Order { Appended, Sorted };

    explicit DisplayList(Order order = Order::Appended, bool visible = false);

    // Appends the row; a sorted list puts it at its place in byte order instead
    // ("=" before "A", a word before every longer word that begins with it).
    void Add(std::string_view row);
    // Adds every row of `source` as Add would one by one, in a single sort.
    void AddAllOf(const DisplayList& source);
    // Room for rows about to be added (a hint, never required).
    void Reserve(std::size_t rows, std::size_t bytes);

    // Appends `rows` rows of `bytes` bytes in all, for the caller to fill in place (several
    // threads may fill parts of it): every byte, and for new row i its end in `ends[i]`, as
    // `base` plus the row's end within `bytes`; ends ascend, the last is base + bytes.
    // For appended lists only.
    struct BlankRows {
        char* bytes;
        std::size_t* ends;
        std::size_t base;
    };
    BlankRows AddBlankRows(std::size_t rows, std::size_t bytes);
    // The same for consecutive parts, in one block: one slice a part, in order.
    struct PartSize {
        std::size_t rows;
        std::size_t bytes;
    };
    std::vector<BlankRows> AddBlankRowParts(const std::vector<PartSize>& parts);

    [[nodiscard]] RowIndex RowCount() const { return static_cast<RowIndex>(m_starts.size()) - 1; }
    // The text of row i; "" for a row that does not exist.
    [[nodiscard]] std::string_view Row(RowIndex i) const {
        if (i < 0 || i >= RowCount())
            return {};
        const auto at = static_cast<std::size_t>(i);
        return {m_bytes.data() + m_starts[at], m_starts[at + 1] - m_starts[at]};
    }
    [[nodiscard]] bool Empty() const { return RowCount() == 0; }
    // The bytes of rows begin .. end - 1 together, without anything between rows.
    [[nodiscard]] std::size_t ByteCount(RowIndex begin, RowIndex end) const {
        return m_starts[static_cast<std::size_t>(end)] - m_starts[static_cast<std::size_t>(begin)];
    }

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
    void appendRaw(std::string_view row);

    Order m_order;
    RawBuffer<char> m_bytes;
    RawBuffer<std::size_t> m_starts; // row i spans starts[i] to starts[i + 1]; starts[0] is 0
    RowIndex m_selected = NoRow;
    std::function<void()> m_onSelected;
    std::uint64_t m_generation;
};

} // namespace catena
