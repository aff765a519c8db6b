/*
 * Settles which path the loader opens for an input, and keeps standard input or a pipe held until
 * the WordInput is destroyed.
 */
#include "word_input.h"

#include "failure.h"
#include "system.h"

#include <cerrno>
#include <filesystem>
#include <utility>

namespace catena::cli {

std::optional<WordInput> WordInput::Open(const std::string& given, std::string& problem) {
    const bool standardInput = given == "-";
    if (!standardInput && !os::IsPipe(given)) {
        // The file is not opened here, so a missing one shows only when it is loaded.
        return WordInput(os::AbsolutePath(given), -1, false);
    }
    std::string heldPath;
    const int held = os::HoldInput(given, heldPath);
    if (held < 0) {
        const std::string what =
            standardInput ? std::string("l'ingresso standard") : "il file \"" + given + "\"";
        const bool closed = standardInput && errno == EBADF;
        problem =
            "Impossibile leggere " + what + ": " + (closed ? "è chiuso" : ReasonText(errno)) + ".";
        return std::nullopt;
    }
    return WordInput(heldPath, held, true);
}

// Takes over the duty to release: the emptied `other` has m_held false, so its destructor leaves
// the input alone.
WordInput::WordInput(WordInput&& other) noexcept
    : m_loadPath(std::move(other.m_loadPath)), m_heldInput(std::exchange(other.m_heldInput, -1)),
      m_held(std::exchange(other.m_held, false)) {}

WordInput::~WordInput() {
    if (m_held)
        os::ReleaseHeldInput(m_heldInput, m_loadPath);
}

} // namespace catena::cli
