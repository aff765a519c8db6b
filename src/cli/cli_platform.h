// The platform of the command-line checker: there is no dialog (the file is named on the command
// line and loaded by its name), events and repaints are nothing, failures go to standard error
// in Italian.
#pragma once

#include "platform.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace catena::cli {

class CliPlatform final : public Platform {
public:
    explicit CliPlatform(std::ostream& err);

    std::optional<std::string> ShowFileChooser(const OpenFileRequest&) override {
        return std::nullopt;
    }
    bool DoEvents() override { return !m_ended; }
    void Repaint() override {}
    std::string CurrentFolder() override { return m_currentFolder; }
    bool SetCurrentFolder(const std::string& folder, int& error) override;
    bool OpenAddress(const std::string& address, std::string& reason) override;
    void ShowFailure(const Failure& failure) override;
    void EndProgram() override { m_ended = true; }

    [[nodiscard]] bool Failed() const { return m_failed; }

private:
    std::string m_currentFolder;
    std::ostream& m_err;
    bool m_failed = false;
    bool m_ended = false;
};

} // namespace catena::cli
