// Splitting a loop over many rows across the machine's cores. The caller waits for every part;
// parts share nothing they write, so the result is the same as one loop's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace catena {

inline constexpr std::size_t MaxParts = 8;

// The cores this process may run on (fewer than the machine has under taskset or a container's
// limit), counted once.
std::size_t UsableCores();

// How many parts `count` items make when no part is smaller than `minPart`.
inline std::size_t PartCount(std::size_t count, std::size_t minPart) {
    return std::clamp<std::size_t>(count / std::max<std::size_t>(minPart, 1), 1,
                                   std::min<std::size_t>(UsableCores(), MaxParts));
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

} // namespace catena
