// The window's chooser for its tests: answers each file and folder chooser with what the test
// scripted, never showing a dialog, and keeps what each was asked.
#pragma once

#include "file_chooser.h"

#include <QString>
#include <deque>
#include <optional>

namespace catena::test {

class ScriptedChooser final : public FileChooser {
public:
    struct FolderRequest {
        QWidget* owner = nullptr;
        QString title;
        QString start;
    };

    // The next answer of the file chooser: a path the user confirmed, or nullopt for cancel. Each
    // chooser takes the next answer of its own and cancels when none is left.
    void answerOpen(const std::optional<QString>& path) {
        m_openAnswers.push_back({path.has_value(), path.value_or(QString())});
    }
    // The same for the folder chooser.
    void answerFolder(const std::optional<QString>& folder) {
        m_folderAnswers.push_back({folder.has_value(), folder.value_or(QString())});
    }

    // What each chooser was last asked; nullopt while it was never asked.
    [[nodiscard]] const std::optional<OpenDialogRequest>& lastOpenRequest() const {
        return m_lastOpen;
    }
    [[nodiscard]] const std::optional<FolderRequest>& lastFolderRequest() const {
        return m_lastFolder;
    }

    std::optional<QString> chooseOpenFile(const OpenDialogRequest& request) override;
    std::optional<QString> chooseFolder(QWidget* owner, const QString& title,
                                        const QString& start) override;

    // One answer: the path the user confirmed, or a cancel.
    struct Answer {
        bool confirmed;
        QString path;
    };

private:
    std::deque<Answer> m_openAnswers;
    std::deque<Answer> m_folderAnswers;
    std::optional<OpenDialogRequest> m_lastOpen;
    std::optional<FolderRequest> m_lastFolder;
};

} // namespace catena::test
