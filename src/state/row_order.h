// The byte order of many rows, fast: rows made of "=" and the capitals A to Z (what the word
// lists hold) are ordered by a radix sort of keys that pack their first twelve characters;
// any other row falls back to comparing.
#pragma once

#include "raw_buffer.h"

#include <cstdint>

namespace catena {

class DisplayList;

// The id of each row, in 31 bits, and in the top bit whether the row equals the row before it.
inline constexpr std::uint32_t RepeatsPreviousBit = std::uint32_t{1} << 31;
inline constexpr std::uint32_t RowIdMask = RepeatsPreviousBit - 1;

// The rows of `first` then those of `second` are ids 0, 1, ...: returns the ids in the
// ascending byte order of their rows, each marked when its row repeats the one before. More
// rows than 31 bits number (which would need tens of gigabytes) are refused as memory running
// out.
RawBuffer<std::uint32_t> SortedRowIds(const DisplayList& first, const DisplayList& second);

} // namespace catena
