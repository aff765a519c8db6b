// A growable array of plain values whose new elements are not zeroed: buffers of millions of
// rows are filled by the threads that write them, without a pass of zeros first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace catena {

namespace detail {

// Large buffers are mapped from the system on their own, in huge pages where it offers them: a
// million rows then cost a few page faults instead of thousands, a grown buffer moves its pages
// instead of copying its bytes, and a freed one is given back at once, so that the memory in use
// is the memory the lists hold. Small ones come from malloc. `bytes` is what was asked for.
void* allocateBuffer(std::size_t bytes);
// The buffer with room for newBytes (more than oldBytes), its first keptBytes kept.
void* growBuffer(void* memory, std::size_t oldBytes, std::size_t newBytes, std::size_t keptBytes);
void freeBuffer(void* memory, std::size_t bytes) noexcept;
// The room a buffer of currentBytes takes when it needs neededBytes: twice as much for a small
// one, the huge pages it needs for a large one.
std::size_t grownBytes(std::size_t neededBytes, std::size_t currentBytes);

} // namespace detail

template <typename T>
class RawBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    RawBuffer() = default;
    explicit RawBuffer(std::size_t size) { resizeUninitialized(size); }
    ~RawBuffer() { free(); }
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

    [[nodiscard]] T* data() { return m_data; }
    [[nodiscard]] const T* data() const { return m_data; }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }

    void reserve(std::size_t capacity) {
        if (capacity <= m_capacity)
            return;
        if (capacity > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        m_data = static_cast<T*>(
            m_data == nullptr ? detail::allocateBuffer(capacity * sizeof(T))
                              : detail::growBuffer(m_data, m_capacity * sizeof(T),
                                                   capacity * sizeof(T), m_size * sizeof(T)));
        m_capacity = capacity;
    }
    // New elements hold whatever the memory held: the caller writes every one.
    void resizeUninitialized(std::size_t size) {
        if (size > m_capacity)
            grow(size);
        m_size = size;
    }
    void push_back(const T& value) {
        if (m_size == m_capacity)
            grow(std::max<std::size_t>(16, m_size + 1));
        m_data[m_size++] = value;
    }
    void append(const T* values, std::size_t count) {
        const std::size_t at = m_size;
        resizeUninitialized(m_size + count);
        if (count > 0)
            std::memcpy(m_data + at, values, count * sizeof(T));
    }
    // Inserts `count` elements at `at`; the caller writes them.
    void insertUninitialized(std::size_t at, std::size_t count) {
        const std::size_t tail = m_size - at;
        resizeUninitialized(m_size + count);
        if (tail > 0)
            std::memmove(m_data + at + count, m_data + at, tail * sizeof(T));
    }
    void clear() { m_size = 0; }
    void release() { *this = RawBuffer(); }

private:
    void grow(std::size_t size) {
        if (size > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        reserve(std::max(size,
                         detail::grownBytes(size * sizeof(T), m_capacity * sizeof(T)) / sizeof(T)));
    }
    void free() noexcept {
        if (m_data != nullptr)
            detail::freeBuffer(m_data, m_capacity * sizeof(T));
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace catena
