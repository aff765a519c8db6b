// The record of the open-file dialog. Its texts are byte strings of the system's 8-bit code
// page and may hold NUL characters (the filter does); an empty text stands for "no text".
#pragma once

#include <cstdint>
#include <string>

namespace catena {

inline constexpr std::uint32_t OFN_HIDEREADONLY = 4;
inline constexpr std::uint32_t OFN_FILEMUSTEXIST = 4096;

// Room for the longest path this platform takes (its length limit counts the final NUL), so
// every path that can be opened comes back whole, followed by its NUL.
inline constexpr std::uint32_t OpenFileBufferChars = 4096;

struct OPENFILENAME {
    std::uint32_t lStructSize = 0;
    const void* hwndOwner = nullptr;
    const void* hInstance = nullptr;
    std::string lpstrFilter;
    std::string lpstrCustomFilter;
    std::uint32_t nMaxCustFilter = 0;
    std::uint32_t nFilterIndex = 0;
    std::string lpstrFile;
    std::uint32_t nMaxFile = 0;
    std::string lpstrFileTitle;
    std::uint32_t nMaxFileTitle = 0;
    std::string lpstrInitialDir;
    std::string lpstrTitle;
    std::uint32_t Flags = 0;
    std::uint16_t nFileOffset = 0;
    std::uint16_t nFileExtension = 0;
    std::string lpstrDefExt;
    std::intptr_t lCustData = 0;
    const void* lpfnHook = nullptr;
    std::string lpTemplateName;

    bool operator==(const OPENFILENAME&) const = default;
};

} // namespace catena
