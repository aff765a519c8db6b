// Splitting a loop over many rows across the machine's cores. The caller waits for every part;
// parts share nothing they write, so the result is the same as one loop's.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace catena {

// Threads that are joined when they go, also when starting one more fails. std::jthread would do,
// but emscripten's library for the page has none.
class JoinedThreads {
public:
    explicit JoinedThreads(std::size_t count) { m_threads.reserve(count); }
    JoinedThreads(const JoinedThreads&) = delete;
    JoinedThreads& operator=(const JoinedThreads&) = delete;
    ~JoinedThreads() {
        for (std::thread& thread : m_threads)
            thread.join();
    }
    template <typename Function, typename... Args>
    void Start(Function&& function, Args&&... args) {
        m_threads.emplace_back(std::forward<Function>(function), std::forward<Args>(args)...);
    }

private:
    std::vector<std::thread> m_threads;
};

// Why the split stops at 8 parts: the passes are limited by memory more than by arithmetic. On
// the 15-core development machine, catena-check on the million-row chains took as long with 15
// parts as with 8 (101-104 ms and 86-90 ms at best), and a quarter longer with 4; each part more
// costs a thread started for every pass, and its own counts in the sort and buffer in a report.
inline constexpr std::size_t MaxParts = 8;

// The cores this process may run on (fewer than the machine has under taskset or a container's
// limit), counted once.
std::size_t UsableCores();
// Whether threads can be started at all (not in the page's single-threaded WebAssembly).
bool ThreadsAvailable();

// Parts a core: more parts than cores even out their work, a core whose part ends first taking
// another (on two cores, 8 parts ran 6 to 10% faster than 2, and on one core 3% slower than 1).
inline constexpr std::size_t PartsPerCore = 4;

// How many parts `count` items make when no part is smaller than `minPart`.
inline std::size_t PartCount(std::size_t count, std::size_t minPart) {
    return std::clamp<std::size_t>(count / std::max<std::size_t>(minPart, 1), 1,
                                   std::min<std::size_t>(PartsPerCore * UsableCores(), MaxParts));
}

// Runs work(part, begin, end) for `parts` consecutive ranges covering 0 .. count - 1. An
// exception of any part (memory running out) reaches the caller once every part has ended.
template <typename Work>
void ParallelParts(std::size_t count, std::size_t parts, const Work& work) {
    auto bound = [&](std::size_t part) { return count * part / parts; };
    if (parts <= 1) {
        work(std::size_t{0}, std::size_t{0}, count);
        return;
    }
    if (!ThreadsAvailable()) { // the same parts, one after another
        for (std::size_t part = 0; part < parts; ++part)
            work(part, bound(part), bound(part + 1));
        return;
    }
    std::vector<std::exception_ptr> failures(parts);
    auto runPart = [&](std::size_t part) {
        try {
            work(part, bound(part), bound(part + 1));
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    {
        JoinedThreads threads(parts - 1);
        for (std::size_t part = 1; part < parts; ++part)
            threads.Start(runPart, part);
        runPart(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

// What the calling thread does while a long pass runs on other threads: the window handles its
// events (keeping its own time slice). It returns false when the pass should stop; it is then
// not called again, and the pass ends once its parts have.
using WhileWaiting = std::function<bool()>;
inline constexpr auto WaitPoll = std::chrono::milliseconds(4);

// ParallelParts with every part on a thread of its own, the calling thread running whileWaiting
// once they have started and then every WaitPoll until they end. Returns false when whileWaiting
// asked to stop. With no whileWaiting, the calling thread takes a part as above.
template <typename Work>
bool ParallelParts(std::size_t count, std::size_t parts, const Work& work,
                   const WhileWaiting& whileWaiting) {
    if (!whileWaiting || !ThreadsAvailable()) {
        ParallelParts(count, parts, work);
        return !whileWaiting || whileWaiting();
    }
    parts = std::max<std::size_t>(parts, 1);
    auto bound = [&](std::size_t part) { return count * part / parts; };
    std::vector<std::exception_ptr> failures(parts);
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t running = parts;
    bool goOn = true;
    {
        JoinedThreads threads(parts);
        for (std::size_t part = 0; part < parts; ++part) {
            threads.Start([&, part] {
                try {
                    work(part, bound(part), bound(part + 1));
                } catch (...) {
                    failures[part] = std::current_exception();
                }
                const std::lock_guard lock(mutex);
                --running;
                ended.notify_one();
            });
        }
        goOn = whileWaiting();
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, WaitPoll, [&] { return running == 0; })) {
            if (!goOn)
                continue;
            lock.unlock();
            goOn = whileWaiting();
            lock.lock();
        }
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    return goOn;
}

} // namespace catena
