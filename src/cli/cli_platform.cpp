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
