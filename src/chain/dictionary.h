// What the core asks of a dictionary: which of these words are words. The window and the
// command-line checker hand in the one that reads the system's Italian dictionaries; the tests
// hand in a list of their own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace catena {

class Dictionary {
public:
    virtual ~Dictionary() = default;

    // Sets known[i] to 1 when words[i] is a word and to 0 otherwise. The words are as the loader
    // cleans them: capitals A to Z, an accent already dropped. It may use several threads, and
    // may be called from several threads at once.
    virtual void LookUp(std::span<const std::string_view> words,
                        std::span<std::uint8_t> known) const = 0;

    [[nodiscard]] bool Knows(std::string_view word) const {
        std::uint8_t known = 0;
        LookUp({&word, 1}, {&known, 1});
        return known != 0;
    }
};

} // namespace catena
