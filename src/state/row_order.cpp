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
    std::uint32_t repeats; // 1 when the row equals the row of the item before it, once sorted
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

// Rows of other bytes than "=" and the capitals are ordered by comparing them.
template <typename RowOf>
void sortByText(RawBuffer<Item>& items, const RowOf& rowOf) {
    Item* first = items.data();
    Item* last = first + items.size();
    std::sort(first, last, [&](const Item& a, const Item& b) { return rowOf(a.id) < rowOf(b.id); });
    for (Item* item = first; item != last; ++item)
        item->repeats = item != first && rowOf(item->id) == rowOf((item - 1)->id) ? 1 : 0;
}

// A lambda, not a function: std::sort then inlines the comparison.
constexpr auto ByKey = [](const Item& a, const Item& b) { return a.key < b.key; };

// The key of twelve characters from `from` on, of a row known to be packable.
std::uint64_t nextKey(std::string_view row, std::size_t from) {
    const std::size_t packed = std::min(row.size() - from, KeyChars);
    std::uint64_t key = 0;
    for (std::size_t i = from; i < from + packed; ++i)
        key = (key << 5) | Codes[static_cast<unsigned char>(row[i])];
    key <<= 5 * (KeyChars - packed);
    return (key << 1) | (row.size() > from + KeyChars ? 1 : 0);
}

// Rows that agree in their first `from` characters, ordered by the rest of their text.
template <typename RowOf>
void sortByRest(Item* first, Item* last, std::size_t from, const RowOf& rowOf) {
    auto rest = [&](const Item& item) { return rowOf(item.id).substr(from); };
    std::sort(first, last, [&](const Item& a, const Item& b) { return rest(a) < rest(b); });
    for (Item* item = first + 1; item < last; ++item)
        item->repeats = rest(*item) == rest(*(item - 1)) ? 1 : 0;
}

template <typename RowOf>
void sortByKeys(Item* first, Item* last, std::size_t charsDone, const RowOf& rowOf);

// Marks the items, in key order, whose row equals the one before. A run of equal keys of rows
// longer than the keys hold goes on to the next twelve characters once, then to the text.
template <typename RowOf>
void markRuns(Item* first, Item* last, std::size_t charsDone, const RowOf& rowOf) {
    for (Item* run = first; run != last;) {
        Item* runEnd =
            std::find_if(run + 1, last, [&](const Item& item) { return item.key != run->key; });
        run->repeats = 0;
        const std::size_t agreed = charsDone + KeyChars; // characters the run agrees in
        if ((run->key & 1) == 0) {
            for (Item* item = run + 1; item != runEnd; ++item)
                item->repeats = 1;
        } else if (runEnd - run > 1 && charsDone == 0) {
            for (Item* item = run; item != runEnd; ++item)
                item->key = nextKey(rowOf(item->id), agreed);
            sortByKeys(run, runEnd, agreed, rowOf);
        } else if (runEnd - run > 1) {
            sortByRest(run, runEnd, agreed, rowOf);
        }
        run = runEnd;
    }
}

template <typename RowOf>
void sortByKeys(Item* first, Item* last, std::size_t charsDone, const RowOf& rowOf) {
    std::sort(first, last, ByKey);
    markRuns(first, last, charsDone, rowOf);
}

constexpr unsigned DigitBits = 11;
constexpr std::size_t Digits = std::size_t{1} << DigitBits;
constexpr std::size_t SmallRange = 256; // below this, comparing beats another counting pass

// Sorts items whose keys agree above bit `shift`, eleven bits at a time from the top; `scratch`
// has room for as many items. Small ranges are sorted by comparing.
template <typename RowOf>
void radixSort(Item* first, Item* last, Item* scratch, unsigned shift, const RowOf& rowOf) {
    const auto count = static_cast<std::size_t>(last - first);
    if (shift == 0) {
        markRuns(first, last, 0, rowOf); // the keys are equal
        return;
    }
    if (count < SmallRange) {
        sortByKeys(first, last, 0, rowOf);
        return;
    }
    const unsigned low = shift > DigitBits ? shift - DigitBits : 0;
    const std::uint64_t mask = (std::uint64_t{1} << (shift - low)) - 1;
    auto digit = [&](const Item& item) {
        return static_cast<std::size_t>((item.key >> low) & mask);
    };
    std::array<std::size_t, Digits + 1> starts{};
    for (const Item* item = first; item != last; ++item)
        ++starts[digit(*item) + 1];
    if (starts[digit(*first) + 1] == count) {
        radixSort(first, last, scratch, low, rowOf); // one digit for all: nothing to move
        return;
    }
    for (std::size_t d = 0; d < Digits; ++d)
        starts[d + 1] += starts[d];
    std::array<std::size_t, Digits> next{};
    std::copy_n(starts.begin(), Digits, next.begin());
    for (const Item* item = first; item != last; ++item)
        scratch[next[digit(*item)]++] = *item;
    std::copy(scratch, scratch + count, first);
    for (std::size_t d = 0; d < Digits; ++d) {
        if (starts[d + 1] > starts[d])
            radixSort(first + starts[d], first + starts[d + 1], scratch + starts[d], low, rowOf);
    }
}

} // namespace

RawBuffer<std::uint32_t> SortedRowIds(const DisplayList& first, const DisplayList& second) {
    const auto own = static_cast<std::uint64_t>(first.RowCount());
    const std::uint64_t count = own + static_cast<std::uint64_t>(second.RowCount());
    if (count > RowIdMask)
        throw std::bad_alloc();
    auto rowOf = [&](std::uint64_t id) {
        return id < own ? first.Row(static_cast<RowIndex>(id))
                        : second.Row(static_cast<RowIndex>(id - own));
    };
    const std::size_t parts = PartCount(count, MinItemsPerPart);

    RawBuffer<Item> items(count);
    std::vector<char> packable(parts, 1);
    ParallelParts(count, parts, [&](std::size_t p, std::size_t begin, std::size_t end) {
        for (std::size_t id = begin; id < end; ++id) {
            items[id] = {packedKey(rowOf(id)), static_cast<std::uint32_t>(id), 0};
            if (items[id].key == NoKey)
                packable[p] = 0;
        }
    });

    if (std::ranges::find(packable, 0) != packable.end()) {
        sortByText(items, rowOf);
    } else {
        RawBuffer<Item> sorted(count);
        const std::vector<std::size_t> starts = scatterByBucket(items, sorted, parts);
        // Whole buckets to each part, about the same number of items in each; the items' first
        // place is the scratch space of the bucket sorts.
        ParallelParts(count, parts, [&](std::size_t, std::size_t begin, std::size_t end) {
            for (std::size_t b = 0; b < Buckets; ++b) {
                if (starts[b] >= begin && starts[b] < end && starts[b + 1] > starts[b])
                    radixSort(sorted.data() + starts[b], sorted.data() + starts[b + 1],
                              items.data() + starts[b], BucketShift, rowOf);
            }
        });
        items.swap(sorted);
    }
    RawBuffer<std::uint32_t> ids(count);
    ParallelParts(count, parts, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            ids[i] = items[i].id | (items[i].repeats != 0 ? RepeatsPreviousBit : 0);
    });
    return ids;
}

} // namespace catena
