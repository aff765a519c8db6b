// The open-file dialog behind GetOpenFileNameA: what a dialog record asks for, Qt's file dialog
// set up and shown accordingly, and the chosen path written back into the record.
#pragma once

#include "open_file_name.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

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

// The record's filter ("description", NUL, "patterns", NUL, ... ended by an empty text) as Qt
// name filters. Patterns the record separates with ";" are separated by spaces.
[[nodiscard]] QStringList nameFiltersOf(const std::string& filter);

[[nodiscard]] OpenDialogRequest openDialogRequest(const OPENFILENAME& ofn, QWidget* owner);

// Sets up the dialog as the request asks. Qt's dialog has no read-only box, so there is nothing
// to hide for OFN_HIDEREADONLY.
void configureOpenDialog(QFileDialog& dialog, const OpenDialogRequest& request);

// Shows the dialog modally; the chosen file, or nullopt when the user cancelled.
[[nodiscard]] std::optional<QString> askOpenFile(const OpenDialogRequest& request);

// Takes the chosen file into the record: its full path in the local 8-bit encoding and one NUL
// at the start of lpstrFile (the rest of the buffer stays), its name in lpstrFileTitle when that
// has room, and its folder made the current folder. False, with the record untouched, when the
// path does not fit into the buffer with its NUL, cannot be written in the local encoding, or
// names nothing that exists, or a folder, while the record asks for an existing file (a pipe or
// a device is taken: the load then says why it cannot read it).
[[nodiscard]] bool acceptOpenFile(OPENFILENAME& ofn, const QString& path);

} // namespace catena
