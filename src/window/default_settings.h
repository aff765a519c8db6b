// The settings the window starts with until a settings file exists.
#pragma once

#include "program.h"

namespace catena {

// The reports go to the user's documents folder, or to the home folder when there is none; the
// help pages are the project's own help folder.
[[nodiscard]] Settings DefaultSettings();

} // namespace catena
