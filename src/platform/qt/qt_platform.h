// The platform of the window: Qt's file dialog, event handling, repainting, folders, browser and
// message box. Tests can answer the dialog, and keep messages and addresses instead of showing
// a box or starting a browser.
#pragma once

#include "open_file_dialog.h"
#include "platform.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

namespace catena {

class QtPlatform final : public Platform {
public:
    // The window the dialog and the message box belong to, and what brings it up to date with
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

    // The folder chooser, titled `title` and opening in `start`: the chosen folder, or nullopt
    // when the user cancelled.
    [[nodiscard]] std::optional<QString> chooseFolder(const QString& title, const QString& start);

    // True once EndProgram ran (ESCI, or the window was closed).
    [[nodiscard]] bool ending() const { return m_ending; }

    // Test seams. Once an answer has been set the dialog is never shown: each call takes the next
    // answer (a path the user confirmed, or nullopt for cancel) and cancels when none is left.
    void setNextOpenAnswer(std::optional<QString> path);
    // What the chooser was last asked, in Qt's terms.
    [[nodiscard]] const std::optional<OpenDialogRequest>& lastOpenRequest() const {
        return m_lastRequest;
    }
    // The same for the folder chooser: once an answer is set it is never shown. What it was last
    // asked: its title and the folder it opens in.
    void setNextFolderAnswer(std::optional<QString> folder);
    [[nodiscard]] const QStringList& lastFolderRequest() const { return m_lastFolderRequest; }
    // Keeps each message's text instead of showing a box.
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
    std::optional<QString> takeAnswer();
    void openInBrowser(const QString& address);

    QPointer<QWidget> m_window;
    std::function<void()> m_mirrorState;
    bool m_ending = false;

    struct ScriptedAnswer {
        bool confirmed;
        QString path;
    };
    bool m_scripted = false;
    std::deque<ScriptedAnswer> m_answers;
    std::optional<OpenDialogRequest> m_lastRequest;
    bool m_foldersScripted = false;
    std::deque<ScriptedAnswer> m_folderAnswers;
    QStringList m_lastFolderRequest;
    bool m_captureMessages = false;
    QStringList m_messages;
    bool m_captureAddresses = false;
    QStringList m_addresses;
    std::function<void(const QString&)> m_browserFailed;
};

} // namespace catena
