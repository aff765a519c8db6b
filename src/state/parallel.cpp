/*
 * Asks the os layer, remembering only the core count.
 */
#include "parallel.h"

#include "system.h"

namespace catena {

std::size_t UsableCores() {
    // Simultaneous first callers wait for one initialisation.
    static const std::size_t cores = os::UsableCores();
    return cores;
}

bool ThreadsAvailable() {
    return os::ThreadsAvailable();
}

} // namespace catena
