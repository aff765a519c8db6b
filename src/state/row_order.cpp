#include "row_order.h"

#include "display_list.h"
#include "parallel.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>
#include <vector>

namespace catena {
namespace {

// A row of "=" and capitals packs into a key of its first twelve characters and a tail of the
// next six, five bits a character: 0 after the end of the row, then "=" 1 and A to Z 2 to 27, so
// that both keep the byte order (a row before every longer row that begins with it). The lowest
// bit of each tells a row longer than what it holds. Rows with equal key and tail are equal
// unless the tail's lowest bit is set; their order is then the text's from character 18 on.
constexpr std::size_t KeyChars = 12;
constexpr std::size_t PackedChars = 18;

struct Item {
    std::uint64_t key;
    std::uint32_t tail;
    std::uint32_t id; // with RepeatsPreviousBit once sorted
};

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

// Characters from .. to - 1 of the row, five bits each, 0 past the row's end, then the bit for a
// row longer than `to`. `all` collects every code, to tell an odd byte.
std::uint64_t pack(std::string_view row, std::size_t from, std::size_t to, std::uint8_t& all) {
    const std::size_t end = std::min(row.size(), to);
    std::uint64_t packed = 0;
    for (std::size_t i = from; i < end; ++i) {
        const std::uint8_t code = Codes[static_cast<unsigned char>(row[i])];
        all |= code;
        packed = (packed << 5) | code;
    }
    packed <<= 5 * (to - std::max(end, from));
    return (packed << 1) | (row.size() > to ? 1 : 0);
}

// The item of a row, or false for a row with any other byte than "=" and the capitals.
bool packRow(std::string_view row, std::uint32_t id, Item& item) {
    std::uint8_t all = 0;
    item.key = pack(row, 0, KeyChars, all);
    item.tail = row.size() > KeyChars
                    ? static_cast<std::uint32_t>(pack(row, KeyChars, PackedChars, all))
                    : 0;
    item.id = id;
    for (std::size_t i = PackedChars; i < row.size(); ++i)
        all |= Codes[static_cast<unsigned char>(row[i])];
    return all != NotPackable && (all & 0xE0) == 0;
}

constexpr unsigned BucketBits = 11;
constexpr std::size_t Buckets = std::size_t{1} << BucketBits;
constexpr unsigned BucketShift = 61 - BucketBits;
constexpr std::size_t MinItemsPerPart = 100000;

// The bucket of a row: the top bits of its key, from its first three characters alone.
std::size_t bucketOfRow(std::string_view row) {
    std::size_t codes = 0;
    for (std::size_t i = 0; i < 3; ++i)
        codes =
            (codes << 5) | (i < row.size() ? Codes[static_cast<unsigned char>(row[i])] & 0x1F : 0);
    return codes >> (15 - BucketBits);
}

// Packs the rows straight into their buckets: a first pass counts each part's rows of each
// bucket from their first characters, a second packs every row into the place the counts of the
// buckets before it and of the parts before it leave free. Fills bucketStarts with where each
// bucket begins, then the end; false when a row cannot be packed (out then holds every row, in
// no order) or when whileWaiting asked to stop (`stopped` says which).
template <typename RowOf>
bool packIntoBuckets(std::size_t count, const RowOf& rowOf, RawBuffer<Item>& out, std::size_t parts,
                     std::vector<std::size_t>& bucketStarts, const WhileWaiting& whileWaiting,
                     bool& stopped) {
    std::vector<std::vector<std::size_t>> counts(parts, std::vector<std::size_t>(Buckets));
    auto countRows = [&](std::size_t p, std::size_t begin, std::size_t end) {
        std::vector<std::size_t>& partCounts = counts[p];
        for (std::size_t id = begin; id < end; ++id)
            ++partCounts[bucketOfRow(rowOf(id))];
    };
    stopped = !ParallelParts(count, parts, countRows, whileWaiting);
    if (stopped)
        return false;
    bucketStarts.assign(Buckets + 1, 0);
    std::size_t at = 0;
    for (std::size_t b = 0; b < Buckets; ++b) {
        bucketStarts[b] = at;
        for (auto& partCounts : counts)
            at += std::exchange(partCounts[b], at);
    }
    bucketStarts[Buckets] = at;
    std::vector<char> packable(parts, 1);
    auto packRows = [&](std::size_t p, std::size_t begin, std::size_t end) {
        std::vector<std::size_t>& next = counts[p];
        for (std::size_t id = begin; id < end; ++id) {
            const std::string_view row = rowOf(id);
            if (!packRow(row, static_cast<std::uint32_t>(id), out[next[bucketOfRow(row)]++]))
                packable[p] = 0;
        }
    };
    stopped = !ParallelParts(count, parts, packRows, whileWaiting);
    return !stopped && std::find(packable.begin(), packable.end(), 0) == packable.end();
}

void markRepeat(Item& item, bool repeats) {
    item.id = (item.id & RowIdMask) | (repeats ? RepeatsPreviousBit : 0);
}

// Items ordered by the text of their rows from character `from` on (the characters before
// being equal), and marked when that text repeats the one before.
template <typename RowOf>
void sortByText(Item* first, Item* last, std::size_t from, const RowOf& rowOf) {
    auto rest = [&](const Item& item) { return rowOf(item.id & RowIdMask).substr(from); };
    std::sort(first, last, [&](const Item& a, const Item& b) { return rest(a) < rest(b); });
    for (Item* item = first; item != last; ++item)
        markRepeat(*item, item != first && rest(*item) == rest(*(item - 1)));
}

// Lambdas, not functions: std::sort then inlines the comparison.
constexpr auto ByKeyAndTail = [](const Item& a, const Item& b) {
    return a.key < b.key || (a.key == b.key && a.tail < b.tail);
};
constexpr auto ByTail = [](const Item& a, const Item& b) { return a.tail < b.tail; };

// Marks the items, sorted by key and tail, whose row equals the one before; rows that agree in
// all that key and tail hold are ordered by the rest of their text.
template <typename RowOf>
void markRuns(Item* first, Item* last, const RowOf& rowOf) {
    for (Item* run = first; run != last;) {
        Item* runEnd = std::find_if(run + 1, last, [&](const Item& item) {
            return item.key != run->key || item.tail != run->tail;
        });
        if ((run->tail & 1) == 0) {
            for (Item* item = run; item != runEnd; ++item)
                markRepeat(*item, item != run);
        } else {
            sortByText(run, runEnd, PackedChars, rowOf);
        }
        run = runEnd;
    }
}

// In a chain of real words most rows repeat an earlier one. The items of a bucket are first
// gathered by key and tail through a small hash table, so that only one item of each group is
// sorted by comparing and the others follow it; a bucket of mostly different rows gives up on
// it early, having looked at half its items at most. The buffers serve one part's buckets.
class Gatherer {
public:
    // Sorts the items into scratch and marks their runs; false (nothing moved) when too few of
    // them are equal.
    template <typename RowOf>
    bool sort(Item* first, Item* last, Item* scratch, const RowOf& rowOf) {
        const auto count = static_cast<std::size_t>(last - first);
        if (count < MinItems || !gather(first, count))
            return false;
        // The groups' keys side by side, sorted without reaching back into the items.
        m_order.clear();
        for (std::uint32_t g = 0; g < m_groups.size(); ++g)
            m_order.push_back({first[m_groups[g].first].key, first[m_groups[g].first].tail, g});
        std::sort(m_order.begin(), m_order.end(), [](const GroupKey& a, const GroupKey& b) {
            return a.key < b.key || (a.key == b.key && a.tail < b.tail);
        });
        std::uint32_t at = 0;
        for (const GroupKey& group : m_order)
            at += std::exchange(m_groups[group.group].items, at); // from a count to a place
        for (std::size_t i = 0; i < count; ++i)
            scratch[m_groups[m_groupOf[i]].items++] = first[i];
        markRuns(scratch, scratch + count, rowOf);
        return true;
    }

private:
    static constexpr std::size_t MinItems = 64;
    static constexpr std::uint32_t NoGroup = ~std::uint32_t{0};

    struct Group {
        std::uint32_t first; // the group's first item
        std::uint32_t items;
    };
    struct GroupKey {
        std::uint64_t key;
        std::uint32_t tail;
        std::uint32_t group;
    };

    bool gather(const Item* items, std::size_t count) {
        std::size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        m_slots.assign(slots, NoGroup);
        m_groupOf.resize(count);
        m_groups.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const Item& item = items[i];
            const std::uint64_t hash =
                (item.key ^ (std::uint64_t{item.tail} << 29)) * 0x9E37'79B9'7F4A'7C15u;
            for (std::size_t slot = (hash >> 40) & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
                std::uint32_t& group = m_slots[slot];
                if (group == NoGroup) {
                    if (2 * (m_groups.size() + 1) > count)
                        return false;
                    group = static_cast<std::uint32_t>(m_groups.size());
                    m_groups.push_back({static_cast<std::uint32_t>(i), 0});
                }
                const Item& first = items[m_groups[group].first];
                if (first.key == item.key && first.tail == item.tail) {
                    m_groupOf[i] = group;
                    ++m_groups[group].items;
                    break;
                }
            }
        }
        return true;
    }

    std::vector<std::uint32_t> m_slots;   // a group for each slot of the hash table
    std::vector<std::uint32_t> m_groupOf; // each item's group
    std::vector<Group> m_groups;
    std::vector<GroupKey> m_order; // the groups in key order
};

constexpr unsigned DigitBits = 11;
constexpr std::size_t Digits = std::size_t{1} << DigitBits;
constexpr std::size_t SmallRange = 256; // below this, comparing beats another counting pass

// Sorts items whose keys agree above bit `shift`, eleven bits at a time from the top; `scratch`
// has room for as many items. Small ranges, and items of one key, are sorted by comparing.
template <typename RowOf>
void radixSort(Item* first, Item* last, Item* scratch, unsigned shift, const RowOf& rowOf) {
    const auto count = static_cast<std::size_t>(last - first);
    if (shift == 0 || count < SmallRange) {
        if (shift == 0)
            std::sort(first, last, ByTail);
        else
            std::sort(first, last, ByKeyAndTail);
        markRuns(first, last, rowOf);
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

std::optional<RawBuffer<std::uint32_t>> SortedRowIds(const DisplayList::Rows& first,
                                                     const DisplayList::Rows& second,
                                                     const WhileWaiting& whileWaiting) {
    const std::uint64_t own = first.Count();
    const std::uint64_t count = own + second.Count();
    if (count > RowIdMask)
        throw std::bad_alloc();
    auto rowOf = [&](std::uint64_t id) { return id < own ? first.Row(id) : second.Row(id - own); };
    const std::size_t parts = PartCount(count, MinItemsPerPart);

    RawBuffer<Item> sorted(count);
    std::vector<std::size_t> starts;
    bool stopped = false;
    if (!packIntoBuckets(count, rowOf, sorted, parts, starts, whileWaiting, stopped)) {
        if (stopped)
            return std::nullopt;
        sortByText(sorted.data(), sorted.data() + count, 0, rowOf);
        RawBuffer<std::uint32_t> ids(count);
        for (std::size_t i = 0; i < count; ++i)
            ids[i] = sorted[i].id;
        return ids;
    }
    // Whole buckets to each part, about the same number of items in each; each part's bucket
    // sorts share one scratch space, and each bucket's ids are taken from wherever its sort left
    // it.
    RawBuffer<std::uint32_t> ids(count);
    auto sortBuckets = [&](std::size_t, std::size_t begin, std::size_t end) {
        Gatherer gatherer;
        RawBuffer<Item> scratch;
        for (std::size_t b = 0; b < Buckets; ++b) {
            if (starts[b] < begin || starts[b] >= end || starts[b + 1] == starts[b])
                continue;
            Item* first = sorted.data() + starts[b];
            Item* last = sorted.data() + starts[b + 1];
            scratch.resizeUninitialized(starts[b + 1] - starts[b]);
            const Item* result = scratch.data();
            if (!gatherer.sort(first, last, scratch.data(), rowOf)) {
                radixSort(first, last, scratch.data(), BucketShift, rowOf);
                result = first;
            }
            for (std::size_t i = starts[b]; i < starts[b + 1]; ++i)
                ids[i] = result[i - starts[b]].id;
        }
    };
    if (!ParallelParts(count, parts, sortBuckets, whileWaiting))
        return std::nullopt;
    return ids;
}

} // namespace catena
