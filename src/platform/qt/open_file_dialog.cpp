// The open-file dialog over QFileDialog.
#include "open_file_dialog.h"

#include <QDir>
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

// The texts of the record's filter, split at their NULs.
QStringList filterTexts(const std::string& filter) {
    QStringList texts;
    std::size_t start = 0;
    while (start < filter.size()) {
        const std::size_t end = std::min(filter.find('\0', start), filter.size());
        texts << QString::fromLocal8Bit(filter.data() + start, qsizetype(end - start));
        start = end + 1;
    }
    return texts;
}

QString qtNameFilter(const QString& description, const QString& patterns) {
    const QString qtPatterns = patterns.split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
    // Qt reads the patterns from the parentheses; a description that already shows them is
    // taken as it is, so the dialog shows exactly the record's description.
    if (description.endsWith(QStringLiteral("(") + qtPatterns + u')'))
        return description;
    return description + QStringLiteral(" (") + qtPatterns + u')';
}

// The text of lpstrFile up to its first NUL, without the blanks around it.
QString initialName(const std::string& buffer) {
    const std::string text = buffer.substr(0, buffer.find('\0'));
    return QFile::decodeName(QByteArray::fromStdString(text)).trimmed();
}

// How many characters, its final NUL counted, a buffer of the record takes.
std::size_t capacityOf(const std::string& buffer, std::uint32_t declared) {
    return std::min<std::size_t>(buffer.size(), declared);
}

bool writeWithNul(std::string& buffer, std::uint32_t declared, const QByteArray& text) {
    if (std::size_t(text.size()) + 1 > capacityOf(buffer, declared))
        return false;
    buffer.replace(0, std::size_t(text.size()) + 1, text.toStdString() + '\0');
    return true;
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

} // namespace

QStringList nameFiltersOf(const std::string& filter) {
    const QStringList texts = filterTexts(filter);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < texts.size() && !texts[i].isEmpty(); i += 2)
        filters << qtNameFilter(texts[i], texts[i + 1]);
    return filters;
}

OpenDialogRequest openDialogRequest(const OPENFILENAME& ofn, QWidget* owner) {
    OpenDialogRequest request;
    request.owner = owner;
    request.title = QString::fromLocal8Bit(ofn.lpstrTitle.data(), qsizetype(ofn.lpstrTitle.size()));
    request.initialFolder = QFile::decodeName(QByteArray::fromStdString(ofn.lpstrInitialDir));
    request.initialName = initialName(ofn.lpstrFile);
    request.nameFilters = nameFiltersOf(ofn.lpstrFilter);
    request.mustExist = (ofn.Flags & OFN_FILEMUSTEXIST) != 0;
    return request;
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
    // Qt's own dialog speaks Italian even where Qt's translations are not installed.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Cerca in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome del file:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo di file:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Apri"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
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

bool acceptOpenFile(OPENFILENAME& ofn, const QString& path) {
    const QFileInfo file(path);
    if ((ofn.Flags & OFN_FILEMUSTEXIST) != 0 && (!file.exists() || file.isDir()))
        return false;
    const QString fullPath = file.absoluteFilePath();
    const QByteArray bytes = QFile::encodeName(fullPath);
    if (bytes.contains('\0') || QFile::decodeName(bytes) != fullPath)
        return false; // the local encoding cannot hold this path
    if (std::size_t(bytes.size()) + 1 > capacityOf(ofn.lpstrFile, ofn.nMaxFile))
        return false;
    if (!QDir::setCurrent(file.absolutePath()))
        return false;

    (void)writeWithNul(ofn.lpstrFile, ofn.nMaxFile, bytes);
    const QByteArray name = QFile::encodeName(file.fileName());
    const qsizetype nameStart = bytes.size() - name.size();
    const qsizetype dot = name.lastIndexOf('.');
    ofn.nFileOffset = static_cast<std::uint16_t>(nameStart);
    ofn.nFileExtension = static_cast<std::uint16_t>(dot < 0 ? bytes.size() : nameStart + dot + 1);
    if (!ofn.lpstrFileTitle.empty())
        (void)writeWithNul(ofn.lpstrFileTitle, ofn.nMaxFileTitle, name);
    return true;
}

} // namespace catena
