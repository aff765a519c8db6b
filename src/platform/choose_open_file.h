// The file chooser: fills the dialog record and shows the platform's dialog on it.
#pragma once

#include "platform.h"

#include <string>

namespace catena {

// Sets the fields the chooser uses (the others keep what the dialog last left in them), shows
// the dialog and returns the chosen file's full path followed by one NUL, or "" when no file was
// chosen. The record lives as long as the program; the caller keeps it.
std::string ChooseOpenFile(Platform& platform, OPENFILENAME& record, const void* owner,
                           const std::string& filter);
// The same for a file named without the dialog: the record is set as for the dialog and then
// holds what the dialog would have written for that file, which is returned the same way; ""
// when the path does not fit into the record's buffer.
std::string ChooseNamedFile(Platform& platform, OPENFILENAME& record, const void* owner,
                            const std::string& filter, const std::string& path);

} // namespace catena
