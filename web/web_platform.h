// The platform of the page. It has no dialog of its own: the user chooses the file in the
// browser's file chooser and the page loads it by its name. Repaints, moments for events and
// failures are passed on to the page, which shows them while the command goes on.
#pragma once

#include "platform.h"

#include <functional>
#include <optional>
#include <string>

namespace catena::web {

class WebPlatform final : public Platform {
public:
    // What the page hears while a command runs.
    struct Listener {
        std::function<void()> repaint;                   // show the state as it stands
        std::function<void()> events;                    // a moment to show progress
        std::function<void(const std::string&)> failure; // an Italian message to show
    };

    explicit WebPlatform(Listener listener);

    std::optional<std::string> ShowFileChooser(const OpenFileRequest& request) override;
    bool DoEvents() override;
    void Repaint() override;
    std::string CurrentFolder() override { return m_currentFolder; }
    bool SetCurrentFolder(const std::string& folder, int& error) override;
    // The page links to its help pages itself; nothing of the program opens an address.
    bool OpenAddress(const std::string& address, std::string& reason) override;
    void ShowFailure(const Failure& failure) override;
    void EndProgram() override { m_ended = true; }

    [[nodiscard]] bool Ended() const { return m_ended; }

private:
    Listener m_listener;
    std::string m_currentFolder = "/";
    bool m_ended = false;
};

} // namespace catena::web
