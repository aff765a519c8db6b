// The settings of the word check: Dictionary (true or false) turns it on at start, and
// DictionaryPath names another hunspell dictionary than the system's (its path without ".dic").
// The window writes Dictionary back when the user turns the check on or off.
#pragma once

#include "program.h"

#include <QString>

namespace catena {

// Each takes a value from the settings file into the settings, or leaves them and says why not
// (a phrase that follows the key and its value: "Dictionary "forse" ...").
[[nodiscard]] QString TakeDictionary(const QString& value, Settings& settings);
[[nodiscard]] QString TakeDictionaryPath(const QString& value, Settings& settings);
// What a value left out leads to, to end the message.
[[nodiscard]] QString DictionaryOutcome(const Settings& settings);
[[nodiscard]] QString DictionaryPathOutcome(const Settings& settings);

// Writes Dictionary=true or Dictionary=false into the settings file, the other keys as they are.
void RememberDictionary(const QString& settingsFile, bool on);

} // namespace catena
