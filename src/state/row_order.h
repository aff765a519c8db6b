// The byte order of many rows, fast: rows made of "=" and the capitals A to Z (what the word
// lists hold) are ordered by a radix sort of keys that pack their first characters; any other
// row falls back to comparing.
#pragma once

#include "display_list.h"
#include "parallel.h"
#include "raw_buffer.h"

#include <cstdint>
#include <optional>

namespace catena {

// The rows of `first` then those of `second` are ids 0, 1, ...: returns the ids in the ascending
// byte order of their rows, each with RepeatsPreviousBit when its row equals the one before.
// More rows than 31 bits number (which would need tens of gigabytes) are refused as memory
// running out. Nothing when whileWaiting (run while the passes run, see ParallelParts) asked to
// stop.
std::optional<RawBuffer<std::uint32_t>> SortedRowIds(const DisplayList::Rows& first,
                                                     const DisplayList::Rows& second,
                                                     const WhileWaiting& whileWaiting);

} // namespace catena
