#include "parallel.h"

#include <sched.h>

namespace catena {

std::size_t UsableCores() {
    static const std::size_t cores = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (::sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
            return static_cast<std::size_t>(CPU_COUNT(&allowed));
        return std::max<std::size_t>(1, std::thread::hardware_concurrency());
    }();
    return cores;
}

} // namespace catena
