// The keys of the settings file: how each value is taken into the settings, how it is written
// back, and what a message says it leads to. A new key is one row of the table in
// setting_keys.cpp and a member of Settings.
#pragma once

#include "settings.h"

#include <span>
#include <string>
#include <string_view>

namespace catena {

struct SettingKey {
    std::string_view name;
    // Takes the value into `values`, or leaves them and says why not: a phrase that follows the
    // key and its value ("ReportFolder "resoconti" non è una cartella ...").
    std::string (*take)(const std::string& value, Settings& values);
    // The value as the file keeps it.
    std::string (*text)(const Settings& values);
    // Where the setting leads, to end a message ("i resoconti vanno in "/home/anna""); "" for a
    // key the messages do not speak of.
    std::string (*outcome)(const Settings& values);
};

// Every key, in the order they are read.
[[nodiscard]] std::span<const SettingKey> SettingKeys();
// The key of that name; with `anyCase`, also one that differs only in capitals. Null when none.
[[nodiscard]] const SettingKey* SettingKeyNamed(std::string_view name, bool anyCase = false);

} // namespace catena
