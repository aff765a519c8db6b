// The open-file record at one edge: what it asks of a platform's file chooser, and how the
// chosen path goes back into it (the path and one NUL at the start of lpstrFile, only when the
// buffer has room for both). The platforms see only the request and give back a path.
#pragma once

#include "open_file_name.h"

#include <string>
#include <vector>

namespace catena {

// One entry of the chooser's list of file types.
struct FileFilter {
    std::string description;
    std::string patterns; // separated by ";"

    bool operator==(const FileFilter&) const = default;
};

// What the record asks the chooser for. Texts are in the system's 8-bit code page; "" stands
// for "no text", which leaves the choice to the platform.
struct OpenFileRequest {
    const void* owner = nullptr; // the window the chooser is modal to; null: no window
    std::string title;
    std::vector<FileFilter> filters; // the first is the one in use at the start
    std::string folder;              // where the chooser opens
    std::string fileName;            // the name it proposes; "" for a blank name
    bool mustExist = false;          // only an existing file can be chosen
};

// The record's filter ("description", NUL, "patterns", NUL, ... ended by an empty text) as its
// pairs.
[[nodiscard]] std::vector<FileFilter> FileFiltersOf(const std::string& filter);

[[nodiscard]] OpenFileRequest OpenFileRequestOf(const OPENFILENAME& ofn);

class Platform;

// What the dialog does with the file the user confirmed: the path and one NUL at the start of
// lpstrFile, the name at the start of lpstrFileTitle, the offsets of the name and its extension,
// and the file's folder made the current folder. False, with the record as it was, when the
// path and its NUL do not fit into lpstrFile.
bool TakeChosenFile(Platform& platform, OPENFILENAME& ofn, const std::string& path);

// A text of the record without the spaces at both ends: the chooser pads its buffers with them.
[[nodiscard]] std::string WithoutPadding(const std::string& text);

} // namespace catena
