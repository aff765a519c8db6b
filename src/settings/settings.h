// The values the program runs with, as the settings file gives them or the front end's defaults.
#pragma once

#include <string>
#include <vector>

namespace catena {

struct Settings {
    std::string ReportFolder; // absolute
    std::string HelpSiteBase; // ends in "/"
    // The window's word check: on at start, and another hunspell dictionary than the system's
    // (its path without ".dic"; "" for the system's).
    bool Dictionary = false;
    std::string DictionaryPath;
    // The window's File recenti: full paths, newest first.
    std::vector<std::string> RecentFiles;
};

} // namespace catena
