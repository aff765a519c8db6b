#include "cli_platform.h"

#include <cerrno>
#include <filesystem>
#include <ostream>

namespace catena::cli {

namespace fs = std::filesystem;

CliPlatform::CliPlatform(std::string chosenFile, std::ostream& err)
    : m_chosenFile(std::move(chosenFile)), m_err(err) {
    std::error_code ec;
    m_currentFolder = fs::current_path(ec).string();
}

int CliPlatform::GetOpenFileNameA(OPENFILENAME& ofn) {
    // The path, its NUL, and the rest of the buffer as it was; a path that does not fit fails.
    if (m_chosenFile.size() + 1 > ofn.lpstrFile.size())
        return 0;
    ofn.lpstrFile.replace(0, m_chosenFile.size() + 1, m_chosenFile + '\0');
    m_currentFolder = fs::path(m_chosenFile).parent_path().string();
    return 1;
}

bool CliPlatform::SetCurrentFolder(const std::string& folder, int& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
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
    m_err << "catena-check: " << FailureMessage(failure, FrontEnd::CommandLine) << '\n';
}

} // namespace catena::cli
