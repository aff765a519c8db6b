// What differs between the system libraries the core is built with: Linux's, and emscripten's
// for the page (WebAssembly). Every such difference the core meets is settled here, so the rest
// of the core has no #if of its own for it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <utility>

namespace catena {

#if defined(__EMSCRIPTEN__)
// Emscripten's library has no std::jthread: a thread that joins when it goes, as jthread does.
class JoiningThread {
public:
    template <typename Function, typename... Args>
    explicit JoiningThread(Function&& function, Args&&... args)
        : m_thread(std::forward<Function>(function), std::forward<Args>(args)...) {}
    JoiningThread(JoiningThread&&) noexcept = default;
    JoiningThread& operator=(JoiningThread&&) = delete;
    JoiningThread(const JoiningThread&) = delete;
    JoiningThread& operator=(const JoiningThread&) = delete;
    ~JoiningThread() {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};
#else
using JoiningThread = std::jthread;
#endif

// The permissions a newly created file gets: read and write for everyone the umask lets through,
// no execution.
inline mode_t NewFileMode() {
#if defined(__EMSCRIPTEN__)
    // Emscripten's umask starts at 0777, which would leave a new file with no permission at all,
    // so that the page could not read back the report it has just written.
    return 0644;
#else
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
#endif
}

} // namespace catena
