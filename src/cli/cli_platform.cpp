#include "cli_platform.h"

#include "system.h"

#include <cerrno>
#include <filesystem>
#include <ostream>

namespace catena::cli {

namespace fs = std::filesystem;

CliPlatform::CliPlatform(std::string chosenFile, std::ostream& err)
    : m_chosenFile(std::move(chosenFile)), m_currentFolder(os::CurrentFolder()), m_err(err) {}

int CliPlatform::GetOpenFileNameA(OPENFILENAME& ofn) {
    // The path, its NUL, and the rest of the buffer as it was; a path that does not fit fails.
    if (m_chosenFile.size() + 1 > ofn.lpstrFile.size())
        return 0;
    ofn.lpstrFile.replace(0, m_chosenFile.size() + 1, m_chosenFile + '\0');
    m_currentFolder = os::TextOf(os::PathOf(m_chosenFile).parent_path());
    return 1;
}

bool CliPlatform::SetCurrentFolder(const std::string& folder, int& error) {
    std::error_code ec;
    if (!fs::is_directory(os::PathOf(folder), ec)) {
        error = ec ? ec.value() : ENOTDIR;
        return false;
    }
    m_currentFolder = folder;
    return true;
}

bool CliPlatform::OpenAddress(const std::string&, std::string& reason) {
    reason = "il controllo da riga di comando non apre pagine";
    return false;
}

void CliPlatform::ShowFailure(const Failure& failure) {
    m_failed = true;
    m_err << "catena-check: " << FailureMessage(failure) << '\n';
}

} // namespace catena::cli
