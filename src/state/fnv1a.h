// The program's one hash of bytes: FNV-1a in 64 bits, the same on every system and in every
// build, so that what is named or split by it (the dictionary's cache files, the shares of the
// word check, the generator's chains) comes out alike everywhere.
#pragma once

#include <cstdint>
#include <string_view>

namespace catena {

class Fnv1a {
public:
    static constexpr std::uint64_t Start = 0xCBF29CE484222325ull;
    static constexpr std::uint64_t Prime = 0x100000001B3ull;

    constexpr Fnv1a() = default;
    // Goes on from where another hash stopped (its Value()), or from a start of the caller's own.
    constexpr explicit Fnv1a(std::uint64_t state) : m_state(state) {}

    // One step of the hash: a byte, or any number taken whole.
    constexpr void Add(std::uint64_t value) { m_state = (m_state ^ value) * Prime; }
    constexpr void Add(std::string_view bytes) {
        for (unsigned char c : bytes)
            Add(c);
    }
    [[nodiscard]] constexpr std::uint64_t Value() const { return m_state; }

private:
    std::uint64_t m_state = Start;
};

[[nodiscard]] constexpr std::uint64_t HashOf(std::string_view bytes) {
    Fnv1a hash;
    hash.Add(bytes);
    return hash.Value();
}

} // namespace catena
