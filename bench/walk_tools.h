// What the chain generators share: the kinds of step a walk takes and how to tell one from a
// pair of words, a random source that gives the same sequence on every platform, and the
// buffered writer of the chain's lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

namespace catena::bench {

enum class LineEnd { Lf, CrLf, Cr };

// "lf", "crlf" or "cr"; nothing for any other text.
[[nodiscard]] std::optional<LineEnd> parseLineEnd(std::string_view text);

// The kinds of step the walk takes, the double ones last.
enum class StepKind {
    Change,
    Add,
    Remove,
    Anagram,
    TwoChanges,
    TwoAdds,
    TwoRemoves,
    ChangeAdd,
    ChangeRemove,
    Shift,
};
inline constexpr std::size_t StepKindCount = 10;

[[nodiscard]] std::string_view stepKindName(StepKind kind);

constexpr std::size_t kindIndex(StepKind kind) {
    return static_cast<std::size_t>(kind);
}

// The kind of step from one word of capitals to the next in the double game, by the core's own
// classifier; nothing for none.
[[nodiscard]] std::optional<StepKind> classifyStep(std::string_view from, std::string_view to);

// mt19937_64 is the same sequence everywhere; the helpers on top of it are ours, since the
// standard distributions differ between libraries. Each 64-bit draw is cut into 16- or 32-bit
// pieces, high bits first, as the bounds need.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}

    // Uniform in [0, bound) for 0 < bound < 2^32, by Lemire's multiply-and-reject on 16 random
    // bits for bounds up to 2^16 and on 32 above; a division only where a rejection may be due.
    std::uint32_t below(std::uint32_t bound) {
        const unsigned width = bound <= 0x1'0000u ? 16 : 32;
        const std::uint64_t lowMask = (std::uint64_t{1} << width) - 1;
        std::uint64_t product = takeBits(width) * bound;
        if ((product & lowMask) < bound) {
            const std::uint64_t rejectBelow = (lowMask + 1 - bound) % bound; // 2^width mod bound
            while ((product & lowMask) < rejectBelow)
                product = takeBits(width) * bound;
        }
        return static_cast<std::uint32_t>(product >> width);
    }
    std::size_t index(std::size_t size) { return below(static_cast<std::uint32_t>(size)); }
    bool chance(std::uint32_t parts, std::uint32_t scale) { return below(scale) < parts; }

private:
    std::uint64_t takeBits(unsigned width) {
        if (m_bitsLeft < width) {
            m_bits = m_engine();
            m_bitsLeft = 64;
        }
        m_bitsLeft -= width;
        return (m_bits >> m_bitsLeft) & ((std::uint64_t{1} << width) - 1);
    }

    std::mt19937_64 m_engine;
    std::uint64_t m_bits = 0;
    unsigned m_bitsLeft = 0;
};

class LineWriter {
public:
    LineWriter(std::ostream& out, LineEnd end);

    void line(std::string_view first, std::string_view second = {}, std::string_view third = {}) {
        m_buffer.append(first).append(second).append(third).append(m_end);
        ++m_lines;
        if (m_buffer.size() + 128 > BufferBytes)
            flush();
    }
    void flush() {
        m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        m_buffer.clear();
    }
    [[nodiscard]] std::size_t lines() const { return m_lines; }

private:
    static constexpr std::size_t BufferBytes = 1 << 20;

    std::ostream& m_out;
    std::string_view m_end;
    std::string m_buffer;
    std::size_t m_lines = 0;
};

} // namespace catena::bench
