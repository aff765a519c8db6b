// The window tests' chooser.
#include "scripted_chooser.h"

namespace catena::test {
namespace {

// An empty queue and a scripted cancel both give nullopt, so callers cannot tell them apart.
std::optional<QString> takeFront(std::deque<ScriptedChooser::Answer>& answers) {
    if (answers.empty())
        return std::nullopt;
    // Copied, because pop_front() destroys the element that front() refers to.
    const ScriptedChooser::Answer answer = answers.front();
    answers.pop_front();
    if (!answer.confirmed)
        return std::nullopt;
    return answer.path;
}

} // namespace

std::optional<QString> ScriptedChooser::chooseOpenFile(const OpenDialogRequest& request) {
    // Kept before the answer is taken, so that a cancelled request can be looked at too.
    m_lastOpen = request;
    return takeFront(m_openAnswers);
}

std::optional<QString> ScriptedChooser::chooseFolder(QWidget* owner, const QString& title,
                                                     const QString& start) {
    m_lastFolder = FolderRequest{owner, title, start};
    return takeFront(m_folderAnswers);
}

} // namespace catena::test
