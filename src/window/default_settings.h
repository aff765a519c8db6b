// The window's two settings: built-in defaults, and the settings file that can change them.
#pragma once

#include "program.h"

#include <QString>
#include <QStringList>

namespace catena {

// The reports go to the user's documents folder, or to the home folder when there is none; the
// help pages are the installed ones beside the program (../share/catena/help/ from the folder
// of the executable), or the project's help folder when the program runs from its build.
[[nodiscard]] Settings DefaultSettings(const QString& executableFolder = {});

// $XDG_CONFIG_HOME/catena/catena.conf, or ~/.config/catena/catena.conf.
[[nodiscard]] QString SettingsFilePath();

struct LoadedSettings {
    Settings settings;
    QStringList problems; // Italian sentences, each on one kind of thing that was not taken
};

// Reads ReportFolder, HelpSiteBase, Dictionary and DictionaryPath from the file (INI form, UTF-8).
// A key that is missing keeps its default. A bad value, and whatever the file holds that is not
// understood (a file that is not text, an unknown key or section, a line that is neither), is named
// in `problems`, and what it concerns keeps its default.
[[nodiscard]] LoadedSettings ReadSettingsFile(const QString& path, const Settings& defaults);

} // namespace catena
