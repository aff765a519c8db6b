// What the window asks the user to choose: a file to open, a folder. The program's window shows
// Qt's dialogs for them (DialogChooser); the window's tests and tools answer them instead.
#pragma once

#include "open_file_dialog.h"

#include <QString>
#include <optional>

class QWidget;

namespace catena {

class FileChooser {
public:
    virtual ~FileChooser() = default;

    // The file the user chose to open as the request asks, or nullopt when the user cancelled.
    [[nodiscard]] virtual std::optional<QString>
    chooseOpenFile(const OpenDialogRequest& request) = 0;
    // The folder the user chose, in a chooser modal to `owner` (null: to the application) titled
    // `title` and opening in `start`; nullopt when the user cancelled.
    [[nodiscard]] virtual std::optional<QString> chooseFolder(QWidget* owner, const QString& title,
                                                              const QString& start) = 0;
};

// Qt's file dialogs, set up in Italian (open_file_dialog.cpp).
class DialogChooser final : public FileChooser {
public:
    [[nodiscard]] std::optional<QString> chooseOpenFile(const OpenDialogRequest& request) override {
        return askOpenFile(request);
    }
    [[nodiscard]] std::optional<QString> chooseFolder(QWidget* owner, const QString& title,
                                                      const QString& start) override {
        return askFolder(owner, title, start);
    }
};

} // namespace catena
