// A growable array of plain values whose new elements are not zeroed: buffers of millions of
// rows are filled by the threads that write them, without a pass of zeros first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace catena {

namespace detail {

// Large buffers are asked for in huge pages where the system offers them: a million rows then
// cost a few page faults instead of thousands.
void* allocateBuffer(std::size_t bytes);
void freeBuffer(void* memory);

struct BufferFree {
    void operator()(void* memory) const { freeBuffer(memory); }
};

} // namespace detail

template <typename T>
class RawBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    RawBuffer() = default;
    explicit RawBuffer(std::size_t size) { resizeUninitialized(size); }
    RawBuffer(RawBuffer&& other) noexcept { swap(other); }
    RawBuffer& operator=(RawBuffer&& other) noexcept {
        RawBuffer(std::move(other)).swap(*this);
        return *this;
    }
    RawBuffer(const RawBuffer& other) : RawBuffer() { append(other.data(), other.size()); }
    RawBuffer& operator=(const RawBuffer& other) {
        if (this != &other) {
            m_size = 0;
            append(other.data(), other.size());
        }
        return *this;
    }

    void swap(RawBuffer& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    [[nodiscard]] T* data() { return m_data.get(); }
    [[nodiscard]] const T* data() const { return m_data.get(); }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }

    void reserve(std::size_t capacity) {
        if (capacity <= m_capacity)
            return;
        std::unique_ptr<T[], detail::BufferFree> grown(
            static_cast<T*>(detail::allocateBuffer(capacity * sizeof(T))));
        if (m_size > 0)
            std::memcpy(grown.get(), m_data.get(), m_size * sizeof(T));
        m_data = std::move(grown);
        m_capacity = capacity;
    }
    // New elements hold whatever the memory held: the caller writes every one.
    void resizeUninitialized(std::size_t size) {
        if (size > m_capacity)
            reserve(std::max(size, m_capacity * 2));
        m_size = size;
    }
    void push_back(const T& value) {
        if (m_size == m_capacity)
            reserve(std::max<std::size_t>(16, m_capacity * 2));
        m_data[m_size++] = value;
    }
    void append(const T* values, std::size_t count) {
        const std::size_t at = m_size;
        resizeUninitialized(m_size + count);
        if (count > 0)
            std::memcpy(m_data.get() + at, values, count * sizeof(T));
    }
    // Inserts `count` elements at `at`; the caller writes them.
    void insertUninitialized(std::size_t at, std::size_t count) {
        const std::size_t tail = m_size - at;
        resizeUninitialized(m_size + count);
        if (tail > 0)
            std::memmove(m_data.get() + at + count, m_data.get() + at, tail * sizeof(T));
    }
    void clear() { m_size = 0; }
    void release() { *this = RawBuffer(); }

private:
    std::unique_ptr<T[], detail::BufferFree> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace catena
