// Splitting a loop over many rows across the machine's cores. The caller waits for every part;
// parts share nothing they write, so the result is the same as one loop's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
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

// How many parts `count` items make when no part is smaller than `minPart`.
inline std::size_t PartCount(std::size_t count, std::size_t minPart) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / std::max<std::size_t>(minPart, 1), 1,
                                   std::min<std::size_t>(cores, 8));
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

} // namespace catena
