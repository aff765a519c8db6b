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
#include <vector>

namespace catena {

// Why the split stops at 8 parts: the passes are limited by memory more than by arithmetic. On
// the 15-core development machine, catena-check on the million-row chains took as long with 15
// parts as with 8 (101-104 ms and 86-90 ms at best), and a quarter longer with 4; each part more
// costs a thread started for every pass, and its own counts in the sort and buffer in a report.
inline constexpr std::size_t MaxParts = 8;

// The cores this process may run on (fewer than the machine has under taskset or a container's
// limit), counted once.
std::size_t UsableCores();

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
    std::vector<std::exception_ptr> failures(parts);
    auto runPart = [&](std::size_t part) {
        try {
            work(part, bound(part), bound(part + 1));
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(parts - 1);
        for (std::size_t part = 1; part < parts; ++part)
            threads.emplace_back(runPart, part);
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
    if (!whileWaiting) {
        ParallelParts(count, parts, work);
        return true;
    }
    parts = std::max<std::size_t>(parts, 1);
    auto bound = [&](std::size_t part) { return count * part / parts; };
    std::vector<std::exception_ptr> failures(parts);
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t running = parts;
    bool goOn = true;
    {
        std::vector<std::jthread> threads;
        threads.reserve(parts);
        for (std::size_t part = 0; part < parts; ++part) {
            threads.emplace_back([&, part] {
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
