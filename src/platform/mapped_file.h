// A file's bytes mapped read-only, through the one mapping path of the seam
// (os::MapFileForReading).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catena {

// The bytes of the file at a path for as long as the object lives; empty when the file cannot be
// opened or mapped (Mapped() false: a reader then says why or reads it otherwise) or holds
// nothing.
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    [[nodiscard]] bool Mapped() const { return m_mapped; }
    [[nodiscard]] std::string_view Bytes() const {
        return {static_cast<const char*>(m_data), m_size};
    }

private:
    std::size_t m_size = 0;
    bool m_mapped = false;
    const void* m_data = nullptr;
};

} // namespace catena
