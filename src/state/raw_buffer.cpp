#include "raw_buffer.h"

#include <sys/mman.h>

namespace catena::detail {

namespace {
constexpr std::size_t HugePage = std::size_t{2} << 20;
}

void* allocateBuffer(std::size_t bytes) {
    void* memory = nullptr;
    if (bytes >= 2 * HugePage) {
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        if (posix_memalign(&memory, HugePage, rounded) == 0) {
#ifdef MADV_HUGEPAGE
            ::madvise(memory, rounded, MADV_HUGEPAGE); // a hint: without it, plain pages
#endif
            return memory;
        }
    }
    memory = std::malloc(bytes > 0 ? bytes : 1);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

} // namespace catena::detail
