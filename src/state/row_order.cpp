#include "row_order.h"

#include "display_list.h"

#include <algorithm>
#include <array>
#include <utility>

namespace catena {
namespace {

constexpr std::size_t KeyChars = 12; // five bits each, then one bit for "longer than that"
constexpr unsigned DigitBits = 13;
constexpr unsigned Digits = 5; // covers the 61 bits of a key
constexpr std::uint64_t NoKey = ~std::uint64_t{0};

struct Item {
    std::uint64_t key;
    std::uint64_t id;
};

// 0 after the end of the row, then "=" 1 and A to Z 2 to 27, so keys keep the byte order (a row
// before every longer row that begins with it). The lowest bit tells a row longer than twelve
// characters: rows with equal keys are equal unless that bit is set. NoKey when the row holds
// any other byte.
constexpr std::uint8_t NotPackable = 0xFF;

constexpr std::array<std::uint8_t, 256> codeTable() {
    std::array<std::uint8_t, 256> codes{};
    codes.fill(NotPackable);
    codes['='] = 1;
    for (int c = 'A'; c <= 'Z'; ++c)
        codes[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 2);
    return codes;
}
constexpr std::array<std::uint8_t, 256> Codes = codeTable();

std::uint64_t packedKey(std::string_view row) {
    const std::size_t packed = std::min(row.size(), KeyChars);
    std::uint64_t key = 0;
    std::uint8_t all = 0;
    for (std::size_t i = 0; i < packed; ++i) {
        const std::uint8_t code = Codes[static_cast<unsigned char>(row[i])];
        all |= code;
        key = (key << 5) | code;
    }
    for (std::size_t i = KeyChars; i < row.size(); ++i)
        all |= Codes[static_cast<unsigned char>(row[i])];
    if (all == NotPackable || (all & 0xE0) != 0)
        return NoKey;
    key <<= 5 * (KeyChars - packed);
    return (key << 1) | (row.size() > KeyChars ? 1 : 0);
}

void radixSort(std::vector<Item>& items) {
    std::vector<Item> buffer(items.size());
    constexpr std::size_t Buckets = std::size_t{1} << DigitBits;
    for (unsigned digit = 0; digit < Digits; ++digit) {
        const unsigned shift = digit * DigitBits;
        std::array<std::size_t, Buckets> counts{};
        for (const Item& item : items)
            ++counts[(item.key >> shift) & (Buckets - 1)];
        if (std::ranges::find(counts, items.size()) != counts.end())
            continue; // every key has the same digit here
        std::size_t start = 0;
        for (std::size_t& count : counts)
            start += std::exchange(count, start);
        for (const Item& item : items)
            buffer[counts[(item.key >> shift) & (Buckets - 1)]++] = item;
        items.swap(buffer);
    }
}

} // namespace

std::vector<std::uint64_t> SortedRowIds(const DisplayList& first, const DisplayList& second) {
    const auto own = static_cast<std::uint64_t>(first.RowCount());
    const std::uint64_t count = own + static_cast<std::uint64_t>(second.RowCount());
    auto rowOf = [&](std::uint64_t id) {
        return id < own ? first.Row(static_cast<RowIndex>(id))
                        : second.Row(static_cast<RowIndex>(id - own));
    };
    std::vector<Item> items;
    items.reserve(count);
    bool packable = true;
    for (std::uint64_t id = 0; id < count && packable; ++id) {
        items.push_back({packedKey(rowOf(id)), id});
        packable = items.back().key != NoKey;
    }

    auto byText = [&](const Item& a, const Item& b) { return rowOf(a.id) < rowOf(b.id); };
    if (!packable) {
        items.clear();
        for (std::uint64_t id = 0; id < count; ++id)
            items.push_back({0, id});
        std::sort(items.begin(), items.end(), byText);
    } else {
        radixSort(items);
        // Rows longer than twelve characters with equal keys agree in their first twelve
        // characters only: the rest decides.
        for (auto first = items.begin(); first != items.end();) {
            auto last = std::find_if(first, items.end(),
                                     [&](const Item& item) { return item.key != first->key; });
            if ((first->key & 1) != 0 && last - first > 1)
                std::sort(first, last, byText);
            first = last;
        }
    }

    std::vector<std::uint64_t> ids;
    ids.reserve(items.size());
    for (const Item& item : items)
        ids.push_back(item.id);
    return ids;
}

} // namespace catena
