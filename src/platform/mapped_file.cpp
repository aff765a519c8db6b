/*
 * Maps a file at construction, unmaps it at destruction.
 */
#include "mapped_file.h"

#include "system.h"

namespace catena {

// m_data must stay declared last: its initializer fills the other members.
MappedFile::MappedFile(const std::string& path)
    : m_data(os::MapFileForReading(path, m_size, m_mapped)) {}

MappedFile::~MappedFile() {
    os::UnmapFile(m_data, m_size);
}

} // namespace catena
