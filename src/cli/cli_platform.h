// The platform of the command-line checker: the "dialog" answers with the file named on the
// command line, events and repaints are nothing, failures go to standard error in Italian.
#pragma once

#include "platform.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace catena::cli {

class CliPlatform final : public Platform {
public:
    CliPlatform(std::string chosenFile, std::ostream& err);

    // The file named on the command line, whatever the request; whether it exists is told by
    // the load that opens it.
    std::optional<std::string> ShowFileChooser(const OpenFileRequest&) override {
        return m_chosenFile;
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
    std::string m_chosenFile; // absolute
    std::string m_currentFolder;
    std::ostream& m_err;
    bool m_failed = false;
    bool m_ended = false;
};

} // namespace catena::cli
