#include "raw_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace catena::detail {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t LargeBuffer = 2 * HugePage;

bool isLarge(std::size_t bytes) {
    return bytes >= LargeBuffer;
}

// What a large buffer maps: whole huge pages.
std::size_t mappedBytes(std::size_t bytes) {
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

// A mapping of `length` bytes (whole huge pages) that starts on a huge page, so that the system
// can back all of it with huge pages.
void* mapAligned(std::size_t length) {
    const std::size_t slack = HugePage;
    void* mapped =
        ::mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t end = start + length + slack; end > aligned + length)
        ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE); // a hint only
#endif
    return reinterpret_cast<void*>(aligned);
}

// Moves the pages of a large buffer into a new, larger mapping; no byte is copied.
void* growMapped(void* memory, std::size_t oldLength, std::size_t newLength) {
    void* target = mapAligned(newLength);
    void* moved = ::mremap(memory, oldLength, oldLength, MREMAP_MAYMOVE | MREMAP_FIXED, target);
    if (moved == MAP_FAILED) {
        ::munmap(target, newLength);
        throw std::bad_alloc();
    }
    return moved;
}

} // namespace

void* allocateBuffer(std::size_t bytes) {
    if (isLarge(bytes))
        return mapAligned(mappedBytes(bytes));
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
        ::munmap(memory, mappedBytes(bytes));
    else
        std::free(memory);
}

} // namespace catena::detail
