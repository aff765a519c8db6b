// The platform of the page. The "dialog" answers with the file the page has handed in (the user
// chose it in the browser's file chooser before the command ran); repaints, moments for events
// and failures are passed on to the page, which shows them while the command goes on.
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

    // The next dialog answers with this path; without one it is cancelled.
    void ChooseNext(std::string path) { m_nextChoice = std::move(path); }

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
    std::optional<std::string> m_nextChoice;
    std::string m_currentFolder = "/";
    bool m_ended = false;
};

} // namespace catena::web
