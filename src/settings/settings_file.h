// The one owner of the settings file (catena.conf): it reads the file once, with a message for
// whatever it does not take, and writes back only the lines of the keys that changed, keeping
// the user's comments, blank lines, unknown lines and the order of the keys. Every write goes to
// a temporary file beside it that then takes its place, so the file is never left half written.
#pragma once

#include "failure.h"
#include "ini_lines.h"
#include "settings.h"

#include <optional>
#include <string>
#include <vector>

namespace catena {

class SettingsFile {
public:
    // Settings for this run only: no file is read or written.
    explicit SettingsFile(Settings values = {});

    // Reads the file at `path`: the keys it gives in place of `defaults`, and a sentence for each
    // kind of thing not taken. A missing file gives the defaults and nothing to say; one that
    // cannot be read or is not UTF-8 text gives the defaults, and is never written over.
    [[nodiscard]] static SettingsFile Read(const std::string& path, Settings defaults);

    [[nodiscard]] const Settings& Values() const { return m_values; }
    // Italian sentences, each on one kind of thing in the file that was not taken.
    [[nodiscard]] const std::vector<std::string>& Problems() const { return m_problems; }
    [[nodiscard]] const std::string& Path() const { return m_path; }

    // Takes `values` from now on and writes each key whose value changed into its own line, in
    // the place it had; a key the file does not hold yet gets a new line after the last key.
    // A file that changed on disk since it was read is read again first, so that what another
    // program wrote stays too. The failure when the file cannot be written; the values hold
    // for this run all the same.
    std::optional<Failure> Store(const Settings& values);

private:
    std::string m_path; // "" for none
    Settings m_values;
    Settings m_written; // the values as the file holds them, where it holds them
    std::vector<std::string> m_problems;
    std::vector<IniLine> m_lines;
    std::string m_bytes;      // the file as last read or written
    int m_refusedBecause = 0; // the file is not written over: the errno, or -1 for "not text"
};

} // namespace catena
