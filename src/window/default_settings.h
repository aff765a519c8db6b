// The window's built-in settings, and where its settings file lives. The file itself belongs to
// SettingsFile (settings_file.h).
#pragma once

#include "settings.h"

#include <QString>

namespace catena {

// The reports go to the user's documents folder, or to the home folder when there is none; the
// help pages are the installed ones beside the program (../share/catena/help/ from the folder
// of the executable), or the project's help folder when the program runs from its build.
[[nodiscard]] Settings DefaultSettings(const QString& executableFolder = {});

// $XDG_CONFIG_HOME/catena/catena.conf, or ~/.config/catena/catena.conf.
[[nodiscard]] QString SettingsFilePath();

} // namespace catena
