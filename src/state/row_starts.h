// Where each row of a byte pool starts, and where the last one ends: entry i is the start of row
// i, the last entry the end of the pool, the first one 0. The entries take four bytes each while
// the pool is smaller than NarrowLimit (4 GiB), eight from then on: a million rows cost 4 MB.
#pragma once

#include "raw_buffer.h"

#include <cstddef>
#include <cstdint>

namespace catena {

// Room for entries about to be written, in whichever width the entries have.
struct RowStartSlots {
    std::uint32_t* narrow = nullptr;
    std::uint64_t* wide = nullptr;
};

template <std::uint64_t NarrowLimit = std::uint64_t{1} << 32>
class BasicRowStarts {
public:
    BasicRowStarts() { m_narrowStarts.push_back(0); }

    [[nodiscard]] std::size_t size() const {
        return m_wide ? m_wideStarts.size() : m_narrowStarts.size();
    }
    [[nodiscard]] std::size_t operator[](std::size_t i) const {
        return m_wide ? static_cast<std::size_t>(m_wideStarts[i]) : m_narrowStarts[i];
    }
    [[nodiscard]] bool wide() const { return m_wide; }

    void push_back(std::size_t start) {
        fit(start);
        if (m_wide)
            m_wideStarts.push_back(start);
        else
            m_narrowStarts.push_back(static_cast<std::uint32_t>(start));
    }
    // Appends `count` entries for the caller to write, none of them above `largest`.
    RowStartSlots appendUninitialized(std::size_t count, std::size_t largest) {
        fit(largest);
        const std::size_t at = size();
        if (m_wide) {
            m_wideStarts.resizeUninitialized(at + count);
            return {nullptr, m_wideStarts.data() + at};
        }
        m_narrowStarts.resizeUninitialized(at + count);
        return {m_narrowStarts.data() + at, nullptr};
    }
    // Puts a row of `bytes` bytes in front of row `at`: it starts where that row started, and
    // every row from there on starts `bytes` later.
    void insertRow(std::size_t at, std::size_t bytes) {
        fit((*this)[size() - 1] + bytes);
        if (m_wide)
            insertInto(m_wideStarts, at, bytes);
        else
            insertInto(m_narrowStarts, at, bytes);
    }
    void reserve(std::size_t entries) {
        if (m_wide)
            m_wideStarts.reserve(entries);
        else
            m_narrowStarts.reserve(entries);
    }
    void release() { *this = BasicRowStarts(); }

private:
    // Widens the entries when `largest` does not fit in four bytes.
    void fit(std::size_t largest) {
        if (m_wide || largest < NarrowLimit)
            return;
        m_wideStarts.resizeUninitialized(m_narrowStarts.size());
        for (std::size_t i = 0; i < m_narrowStarts.size(); ++i)
            m_wideStarts[i] = m_narrowStarts[i];
        m_narrowStarts.release();
        m_wide = true;
    }

    template <typename Entry>
    static void insertInto(RawBuffer<Entry>& starts, std::size_t at, std::size_t bytes) {
        starts.insertUninitialized(at, 1);
        starts[at] = starts[at + 1];
        for (std::size_t i = at + 1; i < starts.size(); ++i)
            starts[i] += static_cast<Entry>(bytes);
    }

    RawBuffer<std::uint32_t> m_narrowStarts;
    RawBuffer<std::uint64_t> m_wideStarts;
    bool m_wide = false;
};

using RowStarts = BasicRowStarts<>;

} // namespace catena
