// The window's ways to a word file besides CARICA: a file named at start, a file dropped on the
// window, Ricarica, the recent files; Salva i resoconti; and the status band under the lists,
// which names the loaded file and the mode and tells what a load dropped and whether the file
// changed on disk since.
#include "form1.h"
#include "form1_geometry.h"
#include "list_box.h"
#include "load_notices.h"
#include "recent_files.h"
#include "reports.h"
#include "row_lines.h"
#include "row_sources.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <string_view>

namespace catena {
namespace {

QString viewOf(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString quotedPath(const QString& path) {
    return QStringLiteral("\u00AB%1\u00BB").arg(QDir::toNativeSeparators(path));
}

// Why the dropped data cannot be loaded, or "" with `path` set to the one file it names.
QString refusedDrop(const QMimeData& data, QString& path) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() > 1)
        return QStringLiteral("Si può trascinare un solo file alla volta: nulla è stato caricato.");
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return QStringLiteral("Quel che è stato trascinato non è un file: nulla è stato caricato.");
    path = urls.first().toLocalFile();
    if (QFileInfo(path).isDir())
        return QStringLiteral("%1 è una cartella, non un file di parole: nulla è stato caricato.")
            .arg(quotedPath(path));
    return {};
}

// The file's bytes, mapped when it can be; `hold` keeps them.
std::string_view bytesOf(QFile& file, QByteArray& hold) {
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > 0) {
        if (const uchar* mapped = file.map(0, file.size()))
            return {reinterpret_cast<const char*>(mapped), std::size_t(file.size())};
    }
    hold = file.readAll();
    return {hold.constData(), std::size_t(hold.size())};
}

// The text as far as the width shows it, "…" where it is cut.
QString fitted(const QLabel& label, const QString& text) {
    return QFontMetrics(label.font()).elidedText(text, Qt::ElideRight, label.width());
}

} // namespace

void Form1::addFileCommands(QMenu* file) {
    QAction* reloadAction = file->addAction(QStringLiteral("Ricarica"));
    reloadAction->setObjectName(QStringLiteral("mRicarica"));
    reloadAction->setShortcut(QKeySequence(Qt::Key_F5));
    connect(reloadAction, &QAction::triggered, this, &Form1::reload);

    QAction* save = file->addAction(QStringLiteral("Salva i resoconti"));
    save->setObjectName(QStringLiteral("mSalva"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &Form1::saveReports);

    m_recentMenu = file->addMenu(QStringLiteral("File recenti"));
    m_recentMenu->setObjectName(QStringLiteral("mRecenti"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("mFileRecenti"));
    fillRecentMenu();
}

void Form1::buildStatusBand(QWidget* area) {
    m_statusBand = new QLabel(area);
    m_statusBand->setObjectName(QStringLiteral("statusBand"));
    m_statusBand->setTextFormat(Qt::PlainText);
    m_statusBand->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_statusBand->setWordWrap(true);
    m_statusBand->installEventFilter(this); // a click on a notice about a line
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &Form1::watchedFileChanged);
    placeStatusBand();
}

void Form1::useSettingsFile(const QString& path) {
    m_settingsFile = path;
    m_recentFiles = ReadRecentFiles(path);
    fillRecentMenu();
}

void Form1::openFile(const QString& path) {
    m_platform.answerNextChooserWith(path);
    run(&Program::LoadWordFile);
}

// The file loaded last, again from scratch, up to the stage the window was at; the mode is the
// one chosen now, since a load keeps it.
void Form1::reload() {
    const FormState& state = m_program.State();
    if (state.ChosenFile.empty()) {
        run(&Program::LoadWordFile);
        return;
    }
    const bool doublesRan = state.nuDoppi.Visible;
    const bool chainRan = state.List4.Visible;
    const std::uint64_t before = m_program.LoadsCompleted();
    openFile(QFile::decodeName(QByteArray::fromStdString(state.ChosenFile)));
    if (m_program.LoadsCompleted() == before)
        return; // the file could not be read: the window stays as it was
    if (doublesRan && !m_platform.ending())
        run(&Program::CheckDoubles);
    if (chainRan && !m_platform.ending())
        run(&Program::CheckChain);
}

void Form1::saveReports() {
    if (m_platform.ending())
        return;
    if (m_program.SaveReports()) {
        const QString folder =
            QFile::decodeName(QByteArray::fromStdString(m_program.State().ReportFolder));
        m_lastSaved = QStringLiteral("%1 e %2 salvati in %3.")
                          .arg(viewOf(ErrorReportName), viewOf(StepReportName),
                               QDir::toNativeSeparators(folder));
    }
    mirrorState();
}

void Form1::fillRecentMenu() {
    if (!m_recentMenu)
        return;
    m_recentMenu->clear();
    for (const QString& path : m_recentFiles) {
        QAction* item = m_recentMenu->addAction(QDir::toNativeSeparators(path).replace(u'&', "&&"));
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
    if (m_recentFiles.isEmpty())
        m_recentMenu->addAction(QStringLiteral("Nessun file recente"))->setEnabled(false);
}

void Form1::openRecentFile(const QString& path) {
    if (QFileInfo(path).isFile()) {
        openFile(path);
        return;
    }
    m_recentFiles.removeAll(path);
    if (!m_settingsFile.isEmpty())
        (void)WriteRecentFiles(m_settingsFile, m_recentFiles);
    fillRecentMenu();
    m_platform.ShowMessage(
        QStringLiteral("Il file %1 non c'è più: è tolto dai file recenti.").arg(quotedPath(path)));
}

void Form1::takeLoadedFile() {
    m_loadsTaken = m_program.LoadsCompleted();
    const QString path =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(m_program.State().ChosenFile)))
            .absoluteFilePath();
    m_recentFiles = WithRecentFile(m_recentFiles, path);
    if (!m_settingsFile.isEmpty())
        (void)WriteRecentFiles(m_settingsFile, m_recentFiles);
    fillRecentMenu();

    if (!m_loadedFile.isEmpty())
        m_watcher->removePath(m_loadedFile);
    m_loadedFile = path;
    m_watcher->addPath(path);
    m_fileChanged = false;
    m_lastSaved.clear();

    QFile file(path);
    QByteArray hold;
    const std::string_view bytes = bytesOf(file, hold);
    m_loadNotices.clear();
    const LoadNotices notices = FindLoadNotices(bytes);
    for (const std::string& line : NoticeLines(notices))
        m_loadNotices << QString::fromStdString(line);
    // The notice of the first cut word names a line: a click on it shows that row.
    m_cutNotice.clear();
    m_cutLine = 0;
    if (notices.firstCut) {
        LoadNotices cutAlone;
        cutAlone.cutWords = notices.cutWords;
        cutAlone.firstCut = notices.firstCut;
        cutAlone.noWord = false;
        m_cutNotice = QString::fromStdString(NoticeLines(cutAlone).front());
        m_cutLine = notices.firstCut->line;
    }
    m_rowLines = RowLineNumbers(bytes);
    // A file changed between the load and this second reading gives no line numbers.
    if (m_rowLines.size() != std::size_t(m_program.State().List1.RowCount()))
        m_rowLines.clear();
}

void Form1::watchedFileChanged(const QString& path) {
    if (path != m_loadedFile)
        return;
    m_fileChanged = true;
    // An editor that saves by writing a new file and renaming it ends the watch on the old one.
    if (QFileInfo::exists(path) && !m_watcher->files().contains(path))
        m_watcher->addPath(path);
    showStatus();
}

void Form1::showStatus() {
    if (!m_statusBand)
        return;
    // The mode the lists were checked in; the menu's, before a check and when they agree.
    auto modeName = [](bool doubleChain) {
        return doubleChain ? QStringLiteral("catena doppia") : QStringLiteral("catena semplice");
    };
    const bool menuDouble = m_program.State().DoubleChain();
    const bool chainShown = m_program.State().List4.Visible && m_checkedDouble.has_value();
    const bool shownDouble = chainShown ? *m_checkedDouble : menuDouble;
    QString mode = modeName(shownDouble);
    if (shownDouble != menuDouble)
        mode += QStringLiteral(" \u2014 F5 per ricontrollare in ") + modeName(menuDouble);
    const QString file = m_loadedFile.isEmpty() ? QStringLiteral("Nessun file caricato")
                                                : QFileInfo(m_loadedFile).fileName();
    QStringList notices;
    if (m_fileChanged)
        notices << QStringLiteral("Il file è cambiato: F5 per ricaricare.");
    if (!m_lastSaved.isEmpty())
        notices << m_lastSaved;
    notices << m_loadNotices;
    const QString first = file + QStringLiteral(" \u2014 ") + mode;
    // Each notice on a line of its own, wrapped onto the lines it needs.
    m_bandNotices = notices;
    const QString shown = fitted(*m_statusBand, first) +
                          (notices.isEmpty() ? QStringLiteral("\n") : u'\n' + notices.join(u'\n'));
    if (m_statusBand->text() != shown)
        m_statusBand->setText(shown);
    const QString whole =
        (m_loadedFile.isEmpty() ? first : m_loadedFile + QStringLiteral(" \u2014 ") + mode) +
        (notices.isEmpty() ? QString() : u'\n' + notices.join(u'\n'));
    if (m_statusBand->toolTip() != whole)
        m_statusBand->setToolTip(whole);
}

// The band takes the free room between the bottom of the lists and the buttons, from the left
// list's edge to the legend, or to the middle list's edge while the legend is hidden (the band
// under the right list holds the bridge line). When its notices need more lines than that room
// holds, the lists above it (List1, and List2 or List4) give way, down to a few rows.
void Form1::placeStatusBand() {
    if (!m_statusBand)
        return;
    constexpr int Gap = 2;
    constexpr int FewRows = 4;
    const QWidget* area = centralWidget();
    auto followed = [this, area](const QString& name) {
        for (const PlacedControl& control : m_placed)
            if (control.widget->objectName() == name)
                return followedPlace(name, control.drawn, area->size());
        return QRect();
    };
    const QRect list1 = followed(QStringLiteral("List1"));
    const QRect list2 = followed(QStringLiteral("List2"));
    const QRect legend = followed(QStringLiteral("Label8(3)"));
    const QRect load = followed(QStringLiteral("CmdVai"));
    const int top = list1.bottom() + 1 + Gap;
    const int bottom = load.top() - Gap;
    const bool legendShown = m_program.State().Label8[3].Visible;
    const int right = legendShown ? legend.left() - 4 * Gap : list2.right();
    const int width = right - list1.left();
    m_statusBand->setGeometry(list1.left(), top, width, bottom - top);
    showStatus();

    const int rowHeight =
        QFontMetrics(area->findChild<QWidget*>(QStringLiteral("List1"))->font()).height();
    const int needed = m_statusBand->heightForWidth(width);
    const int give =
        std::clamp(needed - (bottom - top), 0, std::max(0, list1.height() - FewRows * rowHeight));
    for (const QString& name :
         {QStringLiteral("List1"), QStringLiteral("List2"), QStringLiteral("List4")}) {
        QRect place = followed(name);
        place.setHeight(place.height() - give);
        if (QWidget* list = area->findChild<QWidget*>(name); list && list->geometry() != place)
            list->setGeometry(place);
    }
    if (give > 0)
        m_statusBand->setGeometry(list1.left(), top - give, width, bottom - top + give);
}

// A click on the notice of the first cut word selects its row in List1.
void Form1::clickOnStatusBand(const QPoint& at) {
    if (m_cutNotice.isEmpty() || m_platform.ending())
        return;
    const QFontMetrics metrics(m_statusBand->font());
    const int width = m_statusBand->contentsRect().width();
    int y = metrics.height(); // the line of the file and the mode
    for (const QString& notice : std::as_const(m_bandNotices)) {
        const int height =
            metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, notice).height();
        if (at.y() >= y && at.y() < y + height) {
            if (notice != m_cutNotice)
                return;
            const auto line = std::find(m_rowLines.begin(), m_rowLines.end(), m_cutLine);
            if (line == m_rowLines.end())
                return;
            m_program.HighlightRow(m_program.State().List1, RowIndex(line - m_rowLines.begin()));
            mirrorState(true);
            return;
        }
        y += height;
    }
}

QString Form1::rowNote(const DisplayList& list, int row) const {
    const FormState& state = m_program.State();
    RowIndex source = NoRow;
    if (&list == &state.List1)
        source = row;
    else if (&list == &state.List4)
        source = List1RowOfStepRow(state, row);
    else if (&list == &state.List3)
        source = List1RowOfErrorRow(state, row);
    if (source < 0 || std::size_t(source) >= m_rowLines.size())
        return {};
    return QStringLiteral("riga %1 del file").arg(m_rowLines[std::size_t(source)]);
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    QString path;
    if (const QString refused = refusedDrop(*event->mimeData(), path); !refused.isEmpty()) {
        m_platform.ShowMessage(refused);
        return;
    }
    openFile(path);
}

} // namespace catena
