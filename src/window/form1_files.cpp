// The window's ways to a word file besides CARICA: a file named at start, a file dropped on the
// window, Ricarica, the recent files; Salva i resoconti; and the status band under the lists,
// which names the loaded file and the mode and tells what a load dropped and whether the file
// changed on disk since.
#include "dictionary_controls.h"
#include "form1.h"
#include "form1_geometry.h"
#include "list_box.h"
#include "load_notices.h"
#include "open_file_dialog.h"
#include "recent_files.h"
#include "reports.h"
#include "row_sources.h"
#include "system.h"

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
#include <QScrollBar>
#include <QUrl>
#include <algorithm>
#include <filesystem>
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
        return QStringLiteral(
            "Si può trascinare un solo file alla volta: non è stato caricato nulla.");
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return QStringLiteral(
            "Quel che è stato trascinato non è un file: non è stato caricato nulla.");
    path = urls.first().toLocalFile();
    if (QFileInfo(path).isDir())
        return QStringLiteral(
                   "%1 è una cartella, non un file di parole: non è stato caricato nulla.")
            .arg(quotedPath(path));
    return {};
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

void Form1::openFile(const QString& path) {
    m_chooserFolderChecked = true; // a relative path is the current folder's
    const std::optional<std::string> named = chosenFilePath(path, false);
    if (!named) {
        m_platform.ShowMessage(
            QStringLiteral("Il nome del file %1 non si può scrivere nella codifica del sistema: "
                           "nulla è stato caricato.")
                .arg(quotedPath(path)));
        return;
    }
    openPath(*named);
}

void Form1::openPath(const std::string& path) {
    m_chooserFolderChecked = true;
    run(&Program::LoadWordFile, [this, &path] { m_program.LoadWordFile(path); });
}

// The file loaded last, again from scratch, up to the stage the window was at; the mode is the
// one chosen now, since a load keeps it. Each list keeps its selected row, where that row is
// still there, and its scroll position.
void Form1::reload() {
    const FormState& state = m_program.State();
    if (state.ChosenFile.empty()) {
        run(&Program::LoadWordFile);
        return;
    }
    const bool doublesRan = state.nuDoppi.Visible;
    const bool chainRan = state.List4.Visible;
    const std::vector<ListPlace> places = listPlaces();
    const std::uint64_t before = m_program.LoadsCompleted();
    const std::string chosen = state.ChosenFile; // the load replaces it
    openPath(chosen);
    if (m_program.LoadsCompleted() == before)
        return; // the file could not be read: the window stays as it was
    if (doublesRan && !m_platform.ending())
        run(&Program::CheckDoubles);
    if (chainRan && !m_platform.ending())
        run(&Program::CheckChain);
    if (!m_platform.ending())
        restoreListPlaces(places);
}

std::vector<Form1::ListPlace> Form1::listPlaces() const {
    std::vector<ListPlace> places;
    for (ListBox* list : m_lists) {
        const RowIndex selected = list->selectedRow();
        const bool shown = selected >= 0 && selected < list->list().RowCount();
        places.push_back({selected, shown ? std::string(list->list().Row(selected)) : std::string(),
                          list->verticalScrollBar()->value()});
    }
    return places;
}

void Form1::restoreListPlaces(const std::vector<ListPlace>& places) {
    const FormState& state = m_program.State();
    auto exists = [](const DisplayList& list, RowIndex row) {
        return row >= 0 && row < list.RowCount();
    };
    // List3 first: choosing its row shows that row's source in the other lists, whose own rows
    // then take their places again. When that row is gone or now holds another error (an
    // accepted word leaves the section, an edit moves the errors), List1 and List4 show what
    // List3 now selects instead, so that they never highlight a word other than its error's.
    bool list3Moved = false;
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        if (&m_lists[i]->list() != &state.List3 || places[i].selected == NoRow)
            continue;
        list3Moved = !exists(state.List3, places[i].selected) ||
                     state.List3.Row(places[i].selected) != places[i].text;
        if (exists(state.List3, places[i].selected))
            chooseList3Row(int(places[i].selected));
    }
    auto followsList3 = [&](const DisplayList& list) {
        return list3Moved && (&list == &state.List1 || &list == &state.List4);
    };
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const DisplayList& list = m_lists[i]->list();
        if (&list != &state.List3 && !followsList3(list) &&
            (places[i].selected == NoRow || exists(list, places[i].selected)))
            highlightRow(list, int(places[i].selected));
    }
    mirrorState();
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        if (!followsList3(m_lists[i]->list()))
            m_lists[i]->verticalScrollBar()->setValue(places[i].scroll);
    }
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
    // The item chosen may be the one that asked for this: it goes once its click is over.
    for (QAction* item : m_recentMenu->actions()) {
        m_recentMenu->removeAction(item);
        item->deleteLater();
    }
    const std::vector<std::string>& files = m_settings.Values().RecentFiles;
    for (const std::string& path : files) {
        const QString shown =
            QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
        QAction* item = m_recentMenu->addAction(QString(shown).replace(u'&', "&&"));
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
    if (files.empty())
        m_recentMenu->addAction(QStringLiteral("Nessun file recente"))->setEnabled(false);
}

void Form1::openRecentFile(const std::string& path) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    std::error_code error;
    if (std::filesystem::is_regular_file(os::PathOf(path), error)) {
        openPath(path); // its bytes as they are: Qt's names cannot hold every byte
        return;
    }
    storeSettings([&path](Settings& values) { std::erase(values.RecentFiles, path); });
    m_platform.ShowMessage(QStringLiteral("Il file %1 non c'è più: è stato tolto dai file recenti.")
                               .arg(quotedPath(name)));
}

void Form1::takeLoadedFile() {
    m_loadsTaken = m_program.LoadsCompleted();
    std::error_code error;
    const std::string chosen =
        os::TextOf(std::filesystem::absolute(os::PathOf(m_program.State().ChosenFile), error)
                       .lexically_normal());
    const QString path = QFile::decodeName(QByteArray::fromStdString(chosen));
    storeSettings([&chosen](Settings& values) {
        values.RecentFiles = WithRecentFile(values.RecentFiles, chosen);
    });

    if (!m_loadedFile.isEmpty())
        m_watcher->removePath(m_loadedFile);
    m_loadedFile = path;
    m_watcher->addPath(path);
    m_fileChanged = false;
    m_fileGone = false;
    m_lastSaved.clear();

    m_loadNotices.clear();
    const LoadNotices& notices = m_program.State().Results.Notices;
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
}

void Form1::watchedFileChanged(const QString& path) {
    if (path != m_loadedFile)
        return;
    m_fileChanged = true;
    m_fileGone = !QFileInfo::exists(path);
    // An editor that saves by writing a new file and renaming it ends the watch on the old one.
    if (QFileInfo::exists(path) && !m_watcher->files().contains(path))
        m_watcher->addPath(path);
    placeStatusBand(); // one more notice: the lists may have to give way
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
    if (m_fileGone)
        notices << QStringLiteral("Il file non c'è più.");
    else if (m_fileChanged)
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
    auto followed = [this](const QString& name) {
        for (const PlacedControl& control : m_placed)
            if (control.widget->objectName() == name)
                return placeNow(name, control.drawn);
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
    if (const QFont font = fontNow(area->font()); m_statusBand->font() != font)
        m_statusBand->setFont(font);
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

// The row of List1 that stands on the file's `line`; NoRow when that line gave none.
RowIndex Form1::rowAtLine(std::int64_t line) const {
    const FormState& state = m_program.State();
    const RowLines& lines = state.Results.Lines;
    // Rows stand on ascending lines.
    RowIndex low = 0;
    RowIndex high = state.List1.RowCount();
    while (low < high) {
        const RowIndex middle = low + (high - low) / 2;
        if (lines.LineOf(middle) < line)
            low = middle + 1;
        else
            high = middle;
    }
    return low < state.List1.RowCount() && lines.LineOf(low) == line ? low : NoRow;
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
            const RowIndex row = rowAtLine(m_cutLine);
            if (row == NoRow)
                return;
            m_program.HighlightRow(m_program.State().List1, row);
            mirrorState(true);
            return;
        }
        y += height;
    }
}

QString Form1::rowNote(const DisplayList& list, int row) const {
    const FormState& state = m_program.State();
    // An unknown word says why it is one, and every line where it stands.
    if (&list == &state.List3 && state.UnknownHeaderRow != NoRow && row > state.UnknownHeaderRow) {
        const QString reason = m_dictionary ? m_dictionary->reasonOfRow(row) : QString();
        const QString lines = unknownWordNote(row);
        if (reason.isEmpty() || lines.isEmpty())
            return reason + lines;
        return reason + QStringLiteral(" \u2014 ") + lines;
    }
    const RowIndex source = List1RowOf(state, list, row);
    if (source == NoRow)
        return {};
    return QStringLiteral("riga %1 del file").arg(state.Results.Lines.LineOf(source));
}

// Every line of the file where the unknown word stands: "riga 4 del file", "righe 4, 9 e 12 del
// file".
QString Form1::unknownWordNote(int row) const {
    const FormState& state = m_program.State();
    const RowIndex word = row - state.UnknownHeaderRow - 1;
    const std::vector<std::vector<RowIndex>> uses = UsesOfUnknownWords(state);
    if (word < 0 || std::size_t(word) >= uses.size())
        return {};
    QStringList lines;
    for (const RowIndex source : uses[std::size_t(word)])
        lines << QString::number(state.Results.Lines.LineOf(source));
    if (lines.isEmpty())
        return {};
    if (lines.size() == 1)
        return QStringLiteral("riga %1 del file").arg(lines.front());
    const QString last = lines.takeLast();
    return QStringLiteral("righe %1 e %2 del file").arg(lines.join(QStringLiteral(", ")), last);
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
