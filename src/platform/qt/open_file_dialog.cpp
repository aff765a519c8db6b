// The open-file dialog over QFileDialog.
#include "open_file_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

namespace catena {
namespace {

QString localText(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

QString qtNameFilter(const QString& description, const QString& patterns) {
    const QString qtPatterns = patterns.split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
    // Qt reads the patterns from the parentheses; a description that already shows them is
    // taken as it is, so the dialog shows exactly the record's description.
    if (description.endsWith(QStringLiteral("(") + qtPatterns + u')'))
        return description;
    return description + QStringLiteral(" (") + qtPatterns + u')';
}

// Widens the first widget of the splitter to `wanted`, taking the room from the second.
void widenFirst(QSplitter& splitter, int wanted) {
    QList<int> sizes = splitter.sizes();
    if (sizes.size() < 2 || sizes[0] >= wanted)
        return;
    sizes[1] = std::max(0, sizes[1] - (wanted - sizes[0]));
    sizes[0] = wanted;
    splitter.setSizes(sizes);
}

// Qt's dialog opens with its size, type and date columns narrower than what they show
// ("538...tes") and its places cut: whenever a folder has been listed, each column grows to its
// contents and the places to their names; the dialog opens wide enough for them. A dialog of the
// desktop's own has no such views.
void giveColumnsRoom(QFileDialog& dialog) {
    auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = files ? qobject_cast<QFileSystemModel*>(files->model()) : nullptr;
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!model || !places || !splitter)
        return;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, files, [files, places, splitter] {
        for (int column = 1; column < files->header()->count(); ++column) {
            const int before = files->columnWidth(column);
            files->resizeColumnToContents(column);
            files->setColumnWidth(column, std::max(before, files->columnWidth(column)));
        }
        const int scrollBar =
            places->verticalScrollBar()->isVisible() ? places->verticalScrollBar()->width() : 0;
        widenFirst(*splitter, places->sizeHintForColumn(0) + 2 * places->frameWidth() + scrollBar);
    });
    constexpr QSize RoomyDialog(900, 500);
    QSize size = dialog.size().expandedTo(RoomyDialog);
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableSize());
    dialog.resize(size);
}

// Qt's own dialog speaks Italian even where Qt's translations are not installed; `name` labels
// the field of the name, `accept` the button that takes it.
void speakItalian(QFileDialog& dialog, const QString& name, const QString& accept) {
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Cerca in:"));
    dialog.setLabelText(QFileDialog::FileName, name);
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo di file:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
}

} // namespace

QStringList nameFiltersOf(const std::vector<FileFilter>& filters) {
    QStringList qtFilters;
    for (const FileFilter& filter : filters)
        qtFilters << qtNameFilter(localText(filter.description), localText(filter.patterns));
    return qtFilters;
}

OpenDialogRequest openDialogRequest(const OpenFileRequest& request, QWidget* owner) {
    OpenDialogRequest dialog;
    dialog.owner = owner;
    dialog.title = localText(request.title);
    dialog.initialFolder = QFile::decodeName(QByteArray::fromStdString(request.folder));
    dialog.initialName = QFile::decodeName(QByteArray::fromStdString(request.fileName)).trimmed();
    dialog.nameFilters = nameFiltersOf(request.filters);
    dialog.mustExist = request.mustExist;
    return dialog;
}

void configureOpenDialog(QFileDialog& dialog, const OpenDialogRequest& request) {
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    dialog.setWindowModality(request.owner ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(request.nameFilters);
    if (!request.nameFilters.isEmpty())
        dialog.selectNameFilter(request.nameFilters.first());
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    speakItalian(dialog, QStringLiteral("Nome del file:"), QStringLiteral("Apri"));
    giveColumnsRoom(dialog);
}

std::optional<QString> askOpenFile(const OpenDialogRequest& request) {
    QFileDialog dialog(request.owner);
    configureOpenDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

std::optional<QString> askFolder(QWidget* owner, const QString& title, const QString& start) {
    QFileDialog dialog(owner, title, start);
    dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    speakItalian(dialog, QStringLiteral("Cartella:"), QStringLiteral("Scegli"));
    giveColumnsRoom(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<std::string> chosenFilePath(const QString& path, bool mustExist) {
    const QFileInfo file(path);
    if (mustExist && (!file.exists() || file.isDir()))
        return std::nullopt;
    const QString fullPath = file.absoluteFilePath();
    const QByteArray bytes = QFile::encodeName(fullPath);
    if (bytes.contains('\0') || QFile::decodeName(bytes) != fullPath)
        return std::nullopt; // the local encoding cannot hold this path
    return bytes.toStdString();
}

} // namespace catena
