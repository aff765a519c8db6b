// The file chooser over QFileDialog: a request of the open-file record in Qt's terms, Qt's file
// dialog set up and shown accordingly, and the chosen file as the record takes it.
#pragma once

#include "open_file_record.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace catena {

// What the record asks of the dialog, in Qt's terms.
struct OpenDialogRequest {
    QWidget* owner = nullptr; // the dialog is modal to it; null: modal to the application
    QString title;
    QString initialFolder;
    QString initialName;     // the file name the dialog proposes ("" for a blank name)
    QStringList nameFilters; // in Qt's form: "description (pattern pattern)"
    bool mustExist = false;  // only an existing file can be chosen
};

// The record's filters as Qt name filters. Patterns the record separates with ";" are separated
// by spaces.
[[nodiscard]] QStringList nameFiltersOf(const std::vector<FileFilter>& filters);

[[nodiscard]] OpenDialogRequest openDialogRequest(const OpenFileRequest& request, QWidget* owner);

// Sets up the dialog as the request asks. Qt's dialog has no read-only box, so there is nothing
// to hide for OFN_HIDEREADONLY.
void configureOpenDialog(QFileDialog& dialog, const OpenDialogRequest& request);

// Shows the dialog modally; the chosen file, or nullopt when the user cancelled.
[[nodiscard]] std::optional<QString> askOpenFile(const OpenDialogRequest& request);

// Qt's folder chooser, modal to `owner`, opening in `start`; the chosen folder, or nullopt when
// the user cancelled.
[[nodiscard]] std::optional<QString> askFolder(QWidget* owner, const QString& title,
                                               const QString& start);

// The chosen file as the record takes it: its full path in the local 8-bit encoding; nullopt
// when it names nothing that exists, or a folder, while the request asks for an existing file
// (a pipe or a device is taken: the load then says why it cannot read it), or when the local
// encoding cannot hold its path.
[[nodiscard]] std::optional<std::string> chosenFilePath(const QString& path, bool mustExist);

} // namespace catena
