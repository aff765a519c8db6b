// The byte order of many rows, fast: rows made of "=" and the capitals A to Z (what the word
// lists hold) are ordered by a radix sort of keys that pack their first twelve characters;
// any other row falls back to comparing.
#pragma once

#include "raw_buffer.h"

#include <cstdint>

namespace catena {

class DisplayList;

// The rows of `first` then those of `second` are ids 0, 1, ...: returns the ids in the
// ascending byte order of their rows. Ids take four bytes: more rows than that holds (which
// would need tens of gigabytes) are refused as memory running out.
RawBuffer<std::uint32_t> SortedRowIds(const DisplayList& first, const DisplayList& second);

} // namespace catena
