// The window and its settings file: a change of the values goes through the one owner of the
// file; Strumenti -> "Cartella dei resoconti…" chooses where the reports go; and the folder the
// first CARICA opens in when the program was started from "/" or the home folder.
#include "form1.h"
#include "system.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <filesystem>
#include <utility>

namespace catena {
namespace {

// Paths travel through the program as bytes in a std::string; Qt decodes them here with the file
// name encoding. QFile::encodeName in chooseReportFolder is the way back.
QString nameOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString quotedPath(const QString& path) {
    return QStringLiteral("\u00AB%1\u00BB").arg(QDir::toNativeSeparators(path));
}

// An unknown (empty) folder counts as a launcher's folder, so the caller looks for a better one.
bool isStartFolderOfALauncher(const std::string& folder) {
    if (folder.empty())
        return true;
    // Both sides of the comparison are canonical, so a home folder reached through a symbolic link
    // still matches.
    const QString path = QDir(nameOf(folder)).canonicalPath();
    return path == QDir::rootPath() || path == QDir::home().canonicalPath();
}

bool isFolder(const std::string& path) {
    // With an error_code the query answers false for a path that cannot be examined, where the
    // other overload would throw.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(os::PathOf(path), error);
}

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(os::PathOf(path), error);
}

} // namespace

void Form1::storeSettings(const std::function<void(Settings&)>& change) {
    // The change works on a copy of all the values, so settings it does not touch are stored as
    // they were.
    Settings values = m_settings.Values();
    change(values);
    // The flag is exchanged only when a store fails: the first failure is shown and later ones
    // stay silent. The recent menu is refilled either way.
    if (const std::optional<Failure> failure = m_settings.Store(values))
        if (!std::exchange(m_settingsFailureTold, true))
            m_platform.ShowFailure(*failure);
    fillRecentMenu();
}

void Form1::addReportFolderItem(QMenu* tools) {
    QAction* item = tools->addAction(QStringLiteral("Cartella dei resoconti\u2026"));
    item->setObjectName(QStringLiteral("mCartellaResoconti"));
    connect(item, &QAction::triggered, this, &Form1::chooseReportFolder);
}

void Form1::chooseReportFolder() {
    if (m_platform.ending())
        return;
    const std::string old = m_program.State().ReportFolder;
    const std::optional<QString> chosen =
        m_platform.chooseFolder(QStringLiteral("Cartella dei resoconti"), nameOf(old));
    if (!chosen)
        return;
    const QString folder = QDir(*chosen).absolutePath();
    const std::string bytes = QFile::encodeName(folder).toStdString();
    // FolderError is asked first and its code wins; errno is read straight after the failed write
    // check, before another call can change it. A code of -1 is handed to ReasonText as 0.
    const int unusable = os::FolderError(bytes) != 0           ? os::FolderError(bytes)
                         : os::CheckFolderWritable(bytes) != 0 ? errno
                                                               : 0;
    if (unusable != 0) {
        m_platform.ShowMessage(
            QStringLiteral("Nella cartella %1 non si possono scrivere i resoconti (%2): restano "
                           "in %3.")
                .arg(quotedPath(folder),
                     QString::fromUtf8(ReasonText(unusable == -1 ? 0 : unusable)),
                     quotedPath(nameOf(old))));
        return;
    }
    // The program gets the folder before the file is written, so a store that fails does not undo
    // the choice for this run.
    m_program.SetReportFolder(bytes);
    storeSettings([&bytes](Settings& values) { values.ReportFolder = bytes; });
    mirrorState();
}

void Form1::moveToUsefulFolderOnce() {
    // The exchange comes first, so the check is used up even when one of the other conditions ends
    // it.
    if (std::exchange(m_chooserFolderChecked, true) || m_program.LoadsCompleted() > 0 ||
        !isStartFolderOfALauncher(m_platform.CurrentFolder()))
        return;
    std::string folder;
    // The list is searched from its front, and the first file that still exists gives its folder;
    // files since deleted or moved are passed over.
    for (const std::string& file : m_settings.Values().RecentFiles) {
        if (isFile(file)) {
            folder = os::TextOf(os::PathOf(file).parent_path());
            break;
        }
    }
    if (folder.empty() && isFolder(m_program.State().ReportFolder))
        folder = m_program.State().ReportFolder;
    int error = 0;
    if (!folder.empty())
        (void)m_platform.SetCurrentFolder(folder, error); // else it opens where it would have
}

} // namespace catena
