#include "row_order.h"

#include "display_list.h"
#include "parallel.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <utility>

namespace catena {
namespace {

constexpr std::size_t KeyChars = 12; // five bits each, then one bit for "longer than that"
constexpr std::uint64_t NoKey = ~std::uint64_t{0};

struct Item {
    std::uint64_t key;
    std::uint32_t id;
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

constexpr unsigned BucketBits = 11;
constexpr std::size_t Buckets = std::size_t{1} << BucketBits;
constexpr unsigned BucketShift = 61 - BucketBits;
constexpr std::size_t MinItemsPerPart = 100000;

std::size_t bucketOf(const Item& item) {
    return item.key >> BucketShift;
}

// Distributes the items by their leading key bits, each part of the input scattering its own
// items into the places the counts of the parts before it leave free.
std::vector<std::size_t> scatterByBucket(const RawBuffer<Item>& items, RawBuffer<Item>& out,
                                         std::size_t parts) {
    std::vector<std::vector<std::size_t>> counts(parts, std::vector<std::size_t>(Buckets));
    ParallelParts(items.size(), parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            ++counts[p][bucketOf(items[i])];
    });
    std::vector<std::size_t> bucketStarts(Buckets + 1);
    std::size_t at = 0;
    for (std::size_t b = 0; b < Buckets; ++b) {
        bucketStarts[b] = at;
        for (auto& partCounts : counts)
            at += std::exchange(partCounts[b], at);
    }
    bucketStarts[Buckets] = at;
    ParallelParts(items.size(), parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            out[counts[p][bucketOf(items[i])]++] = items[i];
    });
    return bucketStarts;
}

template <typename ByText>
void sortBucket(Item* first, Item* last, const ByText& byText) {
    std::sort(first, last, [](const Item& a, const Item& b) { return a.key < b.key; });
    // Rows longer than twelve characters with equal keys agree in their first twelve
    // characters only: the rest decides.
    for (Item* run = first; run != last;) {
        Item* runEnd =
            std::find_if(run, last, [&](const Item& item) { return item.key != run->key; });
        if ((run->key & 1) != 0 && runEnd - run > 1)
            std::sort(run, runEnd, byText);
        run = runEnd;
    }
}

} // namespace

RawBuffer<std::uint32_t> SortedRowIds(const DisplayList& first, const DisplayList& second) {
    const auto own = static_cast<std::uint64_t>(first.RowCount());
    const std::uint64_t count = own + static_cast<std::uint64_t>(second.RowCount());
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    auto rowOf = [&](std::uint64_t id) {
        return id < own ? first.Row(static_cast<RowIndex>(id))
                        : second.Row(static_cast<RowIndex>(id - own));
    };
    auto byText = [&](const Item& a, const Item& b) { return rowOf(a.id) < rowOf(b.id); };
    const std::size_t parts = PartCount(count, MinItemsPerPart);

    RawBuffer<Item> items(count);
    std::vector<char> packable(parts, 1);
    ParallelParts(count, parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        for (std::size_t id = begin; id < end; ++id) {
            items[id] = {packedKey(rowOf(id)), static_cast<std::uint32_t>(id)};
            if (items[id].key == NoKey)
                packable[p] = 0;
        }
    });

    if (std::ranges::find(packable, 0) != packable.end()) {
        std::sort(items.data(), items.data() + count, byText);
    } else {
        RawBuffer<Item> sorted(count);
        const std::vector<std::size_t> starts = scatterByBucket(items, sorted, parts);
        items.release();
        // Whole buckets to each part, about the same number of items in each.
        ParallelParts(count, parts, [&](std::size_t, std::size_t begin, std::size_t end) {
            for (std::size_t b = 0; b < Buckets; ++b) {
                if (starts[b] >= begin && starts[b] < end && starts[b + 1] > starts[b])
                    sortBucket(sorted.data() + starts[b], sorted.data() + starts[b + 1], byText);
            }
        });
        items.swap(sorted);
    }
    RawBuffer<std::uint32_t> ids(count);
    ParallelParts(count, parts, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            ids[i] = items[i].id;
    });
    return ids;
}

} // namespace catena
