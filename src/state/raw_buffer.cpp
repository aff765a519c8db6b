#include "raw_buffer.h"

#include "system.h"

namespace catena::detail {

namespace {
constexpr std::size_t HugePage = std::size_t{2} << 20;
}

void* allocateBuffer(std::size_t bytes) {
    void* memory = nullptr;
    if (bytes >= 2 * HugePage) {
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        if ((memory = os::AllocateAligned(rounded, HugePage)) != nullptr) {
            os::AdviseHugePages(memory, rounded); // a hint: without it, plain pages
            return memory;
        }
    }
    memory = os::AllocateAligned(bytes > 0 ? bytes : 1, alignof(std::max_align_t));
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void freeBuffer(void* memory) {
    os::FreeAligned(memory);
}

} // namespace catena::detail
