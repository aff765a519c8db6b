// The load command: choose a word file, clean it into List1, copy it sorted into List2.
#pragma once

#include "form_state.h"
#include "open_file_name.h"
#include "platform.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace catena {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// What the load keeps between runs and between a load and one started inside it.
struct LoadContext {
    OPENFILENAME record;         // the chooser's record, for the whole run
    const void* owner = nullptr; // the main window, as the dialog's owner
    // How often the window handles its events while a file is read and sorted; zero handles them
    // at every chance (between chunks, and as each counting or sorting pass starts and goes on).
    std::chrono::milliseconds eventSlice{10};
    FileHandle wordFile;         // the word file stays open until the program ends
    std::uint64_t serial = 0;    // counts confirmed loads; a running load stops when it changes
    std::uint64_t completed = 0; // counts loads that read their file to the end
    int running = 0;             // loads whose read or sort is under way (one inside another)
    std::optional<LoadedState> restorePoint; // what a failed load puts back
};

// Chooses the word file in the platform's dialog and loads it. True when the file was read to
// its end and sorted: the front end then shows the next stage.
bool LoadWordFile(FormState& form, Platform& platform, LoadContext& context);
// Loads the named file as if it had been chosen in the dialog: the record then holds what the
// dialog would have written, and LastFolder and the current folder are the file's folder. A
// relative name is taken in the current folder.
bool LoadWordFile(FormState& form, Platform& platform, LoadContext& context,
                  const std::string& path);

} // namespace catena
