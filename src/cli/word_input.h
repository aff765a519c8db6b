// The word file as catena-check takes it. A file is read by its path, as the window reads it;
// standard input ("-") and a pipe (such as <(...)) are read whole into a memory file first,
// since the loader takes only regular files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace catena::cli {

class WordInput {
public:
    // The input `given` on the command line; nullopt, with the Italian reason in `problem`, when
    // standard input or the pipe cannot be read.
    static std::optional<WordInput> Open(const std::string& given, std::string& problem);

    WordInput(WordInput&& other) noexcept;
    WordInput& operator=(WordInput&&) = delete;
    ~WordInput();

    // The path the loader opens: the file itself (absolute), or the memory file.
    [[nodiscard]] const std::string& LoadPath() const { return m_loadPath; }

private:
    WordInput(std::string loadPath, int heldInput, bool held)
        : m_loadPath(std::move(loadPath)), m_heldInput(heldInput), m_held(held) {}

    std::string m_loadPath;
    int m_heldInput = -1; // what os::HoldInput gave, while m_held
    bool m_held = false;
};

} // namespace catena::cli
