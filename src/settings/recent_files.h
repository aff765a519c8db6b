// File recenti: the files loaded last, newest first. The settings file keeps them under
// RecentFiles, each path as a file address with every byte outside letters, digits, "-._~" and
// "/" written as %HH, one space between them: any file name comes back byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace catena {

inline constexpr std::size_t RecentFilesKept = 5;

[[nodiscard]] std::string RecentFilesText(const std::vector<std::string>& files);
// The paths of the text, no more than RecentFilesKept; what is not a local file's address is
// left out.
[[nodiscard]] std::vector<std::string> RecentFilesOf(std::string_view text);

// `files` with `path` in front, once, and no more than RecentFilesKept in all.
[[nodiscard]] std::vector<std::string> WithRecentFile(std::vector<std::string> files,
                                                      const std::string& path);

} // namespace catena
