/*
 * Answers the checker's platform calls without a window, keeping the current folder as a plain
 * string and remembering whether a failure was reported.
 */
#include "cli_platform.h"

#include "system.h"

#include <cerrno>
#include <ostream>

namespace catena::cli {

CliPlatform::CliPlatform(std::ostream& err) : m_currentFolder(os::CurrentFolder()), m_err(err) {}

bool CliPlatform::SetCurrentFolder(const std::string& folder, int& error) {
    error = os::FolderError(folder);
    // A folder that gives an error leaves the former one in place.
    if (error != 0)
        return false;
    m_currentFolder = folder;
    return true;
}

bool CliPlatform::OpenAddress(const std::string&, std::string& reason) {
    reason = "il controllo da riga di comando non apre pagine";
    return false;
}

void CliPlatform::ShowFailure(const Failure& failure) {
    // Stays set from the first failure on, for Failed().
    m_failed = true;
    m_err << "catena-check: " << FailureMessage(failure, FrontEnd::CommandLine) << '\n';
}

} // namespace catena::cli
