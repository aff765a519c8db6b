// The platform of the window: the file and folder choosers it is given, event handling,
// repainting, folders, browser and message box. Tests can keep messages and addresses instead of
// showing a box or starting a browser.
#pragma once

#include "file_chooser.h"
#include "open_file_dialog.h"
#include "platform.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace catena {

class QtPlatform final : public Platform {
public:
    // The files and folders are chosen with `chooser`, which outlives the platform.
    explicit QtPlatform(FileChooser& chooser) : m_chooser(chooser) {}

    // The window the choosers and the message box belong to, and what brings it up to date with
    // the working state (before events are handled, before a repaint, before a modal box).
    void attachWindow(QWidget* window, std::function<void()> mirrorState);

    std::optional<std::string> ShowFileChooser(const OpenFileRequest& request) override;
    bool DoEvents() override;
    void Repaint() override;
    std::string CurrentFolder() override;
    bool SetCurrentFolder(const std::string& folder, int& error) override;
    bool OpenAddress(const std::string& address, std::string& reason) override;
    void ShowFailure(const Failure& failure) override;
    // A message of the window's own, shown (or kept) as a failure is.
    void ShowMessage(const QString& text);
    // The work runs on another thread; meanwhile the window repaints and runs its timers and
    // queued calls, but takes no input.
    void RunAside(const std::function<void()>& work) override;
    // Marks the program as ending and ends the running event loop, also from a nested event
    // handling: the loop that handled the events returns once control gets back to it.
    void EndProgram() override;

    // The folder chooser, modal to the window, titled `title` and opening in `start`: the chosen
    // folder, or nullopt when the user cancelled.
    [[nodiscard]] std::optional<QString> chooseFolder(const QString& title, const QString& start);

    // True once EndProgram ran (ESCI, or the window was closed).
    [[nodiscard]] bool ending() const { return m_ending; }

    // Test seams: keeps each message's text instead of showing a box.
    void captureMessages() { m_captureMessages = true; }
    [[nodiscard]] const QStringList& messages() const { return m_messages; }
    // Keeps each address instead of opening it (or opens them again).
    void captureAddresses(bool capture = true) { m_captureAddresses = capture; }
    // What runs when the browser could not open an address: the opener could not be started or
    // ended with a failure. It is told after OpenAddress has returned.
    void onBrowserFailure(std::function<void(const QString& address)> failed) {
        m_browserFailed = std::move(failed);
    }
    [[nodiscard]] const QStringList& openedAddresses() const { return m_addresses; }

private:
    void mirror();
    [[nodiscard]] QWidget* ownerOf(const void* owner) const;
    void openInBrowser(const QString& address);

    FileChooser& m_chooser;
    QPointer<QWidget> m_window;
    std::function<void()> m_mirrorState;
    bool m_ending = false;
    bool m_captureMessages = false;
    QStringList m_messages;
    bool m_captureAddresses = false;
    QStringList m_addresses;
    std::function<void(const QString&)> m_browserFailed;
};

} // namespace catena
