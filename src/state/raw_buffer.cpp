#include "raw_buffer.h"

#include "system.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace catena::detail {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t LargeBuffer = 2 * HugePage;
constexpr std::size_t MaxSpareBytes = std::size_t{64} << 20;

// Where the system cannot move pages from one mapping to another (Windows, WebAssembly), every
// buffer comes from malloc.
bool isLarge(std::size_t bytes) {
    static const bool pagesMove = os::PagesCanMove();
    return pagesMove && bytes >= LargeBuffer;
}

// What a large buffer maps: whole huge pages.
std::size_t mappedBytes(std::size_t bytes) {
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

// A mapping of `length` bytes (whole huge pages) that starts on a huge page, so that the system
// can back all of it with huge pages.
void* mapAligned(std::size_t length) {
    void* mapped = os::MapPages(length, HugePage);
    if (mapped == nullptr)
        throw std::bad_alloc();
    return mapped;
}

// Freed large buffers wait here for the next ones, up to MaxSpareBytes: their pages are in memory
// already, where a new mapping's pages would each be zeroed by the system on first touch (which
// costs a run of the whole pipeline a fifth of its time). A new buffer is made of spare pages
// first, moved into place whatever their number of pieces; so the lists of a run are made of what
// the read and the sort freed, and the memory in use stays what the lists hold.
class SpareMappings {
public:
    // A mapping of `length` bytes (whole huge pages), spare pages first.
    void* map(std::size_t length) {
        void* target = mapAligned(length);
        const std::lock_guard lock(m_mutex);
        for (std::size_t offset = 0; offset < length && !m_spare.empty();) {
            auto& [start, spareLength] = m_spare.back();
            const std::size_t piece = std::min(spareLength, length - offset);
            if (!os::MovePages(start, piece, static_cast<char*>(target) + offset))
                break; // the rest stays new pages
            offset += piece;
            m_total -= piece;
            start = static_cast<char*>(start) + piece;
            spareLength -= piece;
            if (spareLength == 0)
                m_spare.pop_back();
        }
        return target;
    }
    void give(void* memory, std::size_t length) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_total + length <= MaxSpareBytes) {
                m_spare.emplace_back(memory, length);
                m_total += length;
                return;
            }
        }
        os::UnmapPages(memory, length);
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<void*, std::size_t>> m_spare; // start and length of each range
    std::size_t m_total = 0;
};

// Never destroyed: a buffer freed during the program's exit still finds it.
SpareMappings& spareMappings() {
    static SpareMappings& spare = *new SpareMappings;
    return spare;
}

// Moves the pages of a large buffer into a new, larger mapping; no byte is copied.
void* growMapped(void* memory, std::size_t oldLength, std::size_t newLength) {
    void* target = spareMappings().map(newLength);
    if (!os::MovePages(memory, oldLength, target)) {
        os::UnmapPages(target, newLength);
        throw std::bad_alloc();
    }
    return target;
}

} // namespace

std::size_t grownBytes(std::size_t neededBytes, std::size_t currentBytes) {
    // A large buffer grows without copying, so only to the huge page it needs: room beyond
    // that could be made of spare pages, which count as memory in use.
    if (isLarge(neededBytes))
        return mappedBytes(neededBytes);
    return std::max(neededBytes, 2 * currentBytes);
}

void* allocateBuffer(std::size_t bytes) {
    if (isLarge(bytes))
        return spareMappings().map(mappedBytes(bytes));
    void* memory = std::malloc(bytes > 0 ? bytes : 1);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void* growBuffer(void* memory, std::size_t oldBytes, std::size_t newBytes, std::size_t keptBytes) {
    if (!isLarge(newBytes)) {
        void* grown = std::realloc(memory, newBytes);
        if (grown == nullptr)
            throw std::bad_alloc();
        return grown;
    }
    if (!isLarge(oldBytes)) {
        void* grown = allocateBuffer(newBytes);
        std::memcpy(grown, memory, keptBytes);
        std::free(memory);
        return grown;
    }
    const std::size_t oldLength = mappedBytes(oldBytes);
    const std::size_t newLength = mappedBytes(newBytes);
    if (newLength == oldLength)
        return memory;
    return growMapped(memory, oldLength, newLength);
}

void freeBuffer(void* memory, std::size_t bytes) noexcept {
    if (isLarge(bytes))
        spareMappings().give(memory, mappedBytes(bytes));
    else
        std::free(memory);
}

} // namespace catena::detail
