/*
 * Loads the dictionary on m_loader, keeps the bridge line in step with List3's selection and adds
 * words to the player's file. The constructor and choose start a load, whose result finishLoading
 * takes on the window's thread. mirror turns the working state into a question for m_bridges, and
 * the answer comes back to showAnswer, where m_unknownAsked tells the two kinds apart. acceptWord
 * and editPlayerWords both write the file and then go through takePlayerWords, which renews
 * m_spelling and has the chain checked again.
 */
#include "dictionary_controls.h"

#include "bridge_line.h"
#include "check_words.h"
#include "failure.h"
#include "list_box.h"
#include "player_words.h"
#include "row_sources.h"
#include "show_error_source.h"
#include "system.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>

namespace catena {
namespace {

// An answer that comes within this time, say after 20 ms, stops the timer first, so the searching
// text does not flash by.
constexpr int SearchingShownAfterMs = 50;

} // namespace

DictionaryControls::DictionaryControls(Program& program, QtPlatform& platform,
                                       const Settings& settings, QMenu* tools, QWidget* area,
                                       const QRect& bridgeLine)
    : QObject(area->window()), m_program(program), m_platform(platform),
      m_dictionaryPath(settings.DictionaryPath) {
    setObjectName(QStringLiteral("dictionaryControls"));
    tools->addSeparator()->setObjectName(QStringLiteral("msp3"));
    m_item = tools->addAction(QStringLiteral("Controlla le parole nel dizionario"));
    m_item->setObjectName(QStringLiteral("mDizionario"));
    m_item->setCheckable(true);
    connect(m_item, &QAction::triggered, this, &DictionaryControls::choose);

    m_line = new QLabel(area);
    m_line->setObjectName(QStringLiteral("Label10"));
    m_line->setGeometry(bridgeLine);
    m_line->setTextFormat(Qt::PlainText);
    m_line->setWordWrap(true);
    m_line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_line->hide();

    m_searching.setSingleShot(true);
    m_searching.setInterval(SearchingShownAfterMs);
    connect(&m_searching, &QTimer::timeout, this,
            [this] { m_line->setText(QStringLiteral("Cerco un ponte\u2026")); });
    connect(&m_bridges, &BridgeWorker::found, this, &DictionaryControls::showAnswer);

    QAction* mine = tools->addAction(QStringLiteral("Le mie parole\u2026"));
    mine->setObjectName(QStringLiteral("mParoleMie"));
    connect(mine, &QAction::triggered, this, &DictionaryControls::editPlayerWords);
    // Set before the load below, because startLoading copies the path into what the loader reads.
    m_playerWordsFile = QString::fromStdString(DefaultPlayerWordsPath());

    if (settings.Dictionary) {
        m_program.SetWordCheck(true);
        startLoading();
    }
}

// m_loader is the last member, so it is joined first, while the members declared before it still
// exist. A finishLoading call still queued is discarded with this object.
DictionaryControls::~DictionaryControls() = default;

void DictionaryControls::choose(bool on) {
    if (m_platform.ending())
        return;
    m_program.SetWordCheck(on);
    if (m_remember)
        m_remember(on);
    // A load already running must not be started again: assigning to m_loader would join the
    // running thread and block the window until it ended. A dictionary read earlier is used again
    // as it is.
    if (on && !m_program.WordDictionary() && !m_loading)
        startLoading();
    emit stateChanged();
}

void DictionaryControls::startLoading() {
    m_loading = true;
    DictionaryFiles files =
        m_dictionaryPath.empty() ? SystemDictionaryFiles() : DictionaryFilesAt(m_dictionaryPath);
    files.cacheFolder = DefaultCacheFolder();
    files.playerWords = m_playerWordsFile.toStdString();
    // The thread gets its own copies of the file names and of the reader, so readWith or
    // setPlayerWordsFile can be called meanwhile without touching this load.
    m_loader = std::jthread([this, files, read = m_read] {
        // Loaded can hold a unique_ptr and so cannot be copied; the shared pointer lets the queued
        // call carry it past the end of the thread's function.
        auto loaded = std::make_shared<SpellingDictionary::Loaded>(read(files));
        QMetaObject::invokeMethod(
            this, [this, loaded] { finishLoading(*loaded); }, Qt::QueuedConnection);
    });
}

void DictionaryControls::finishLoading(SpellingDictionary::Loaded& loaded) {
    // Cleared before quit, since the loop in waitForDictionary goes on for as long as this is set.
    m_loading = false;
    if (m_waiting)
        m_waiting->quit();
    if (auto* dictionary = std::get_if<std::unique_ptr<SpellingDictionary>>(&loaded)) {
        // The same dictionary is kept here with its full type, because takePlayerWords needs
        // WithPlayerWords later.
        m_spelling = std::move(*dictionary);
        m_program.SetDictionary(m_spelling);
    } else {
        // The check stays off; the next time it is chosen the files are read again.
        m_program.SetWordCheck(false);
        m_platform.ShowFailure(std::get<Failure>(loaded));
    }
    emit stateChanged();
}

void DictionaryControls::waitForDictionary() {
    // Returns at once when no load is running or the check has been turned off, so CATENA ? need
    // not wait for a dictionary it will not use.
    if (!m_loading || !m_program.State().mDizionario.Checked || m_platform.ending())
        return;
    m_program.ShowChainCheckBanner();
    QEventLoop waiting;
    // Lets finishLoading, which runs from inside this loop as a queued call, end it.
    m_waiting = &waiting;
    // exec is entered again if it returns while the dictionary is still being read.
    while (m_loading && !m_platform.ending())
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // finishLoading must not find a pointer to a loop that is about to go out of scope.
    m_waiting = nullptr;
}

void DictionaryControls::mirror() {
    const FormState& form = m_program.State();
    m_item->setChecked(form.mDizionario.Checked);
    const std::shared_ptr<const Dictionary>& dictionary = m_program.WordDictionary();
    // Holds what the line's content depends on; a change in one of these fields makes a new
    // question.
    const Question question{form.List3.Generation(), form.List3.RowCount(), form.List3.Selected(),
                            form.DoubleChain(), dictionary.get()};
    // The state is mirrored far more often than the question changes; without this return each
    // call would blank the line and start the search over.
    if (m_asked == question)
        return;
    m_asked = question;
    // Stopped before the cases part, so that the searching text of the former question cannot
    // appear in the new one's line.
    m_searching.stop();
    const bool shown = dictionary && form.List3.Visible;
    if (shown && isUnknownWordRow(question.selected)) {
        // A copy of the row's text, which showAnswer needs later, when the answer arrives.
        m_unknownAsked = form.List3.Row(question.selected);
        m_line->clear();
        m_line->show();
        m_searching.start();
        m_bridges.askAbout(m_unknownAsked, question.doubleChain, dictionary);
        return;
    }
    // Empty marks the question as one about a broken step; showAnswer chooses its text by it.
    m_unknownAsked.clear();
    const std::optional<BrokenStep> step =
        shown ? BrokenStepOf(form, question.selected) : std::nullopt;
    if (!step) {
        // An answer still on its way would otherwise be written into the hidden line.
        m_bridges.forget();
        m_line->hide();
        return;
    }
    m_line->clear();
    m_line->show();
    m_searching.start();
    m_bridges.ask(std::string(step->previous), std::string(step->failing), question.doubleChain,
                  dictionary);
}

void DictionaryControls::showAnswer(const BridgeAnswer& answer) {
    m_searching.stop();
    // BridgeWorker gives only the answer to its latest question, so m_unknownAsked still belongs
    // to the answer received here.
    if (!m_unknownAsked.empty()) {
        m_line->setText(QString::fromStdString(
            SuggestionLine(m_unknownAsked, answer.reason, answer.suggestions)));
        return;
    }
    // The chain is the one of the question: a change since would have asked again.
    const FormState& form = m_program.State();
    m_line->setText(QString::fromStdString(BridgeLine(
        answer.bridges, [&](std::string_view word) { return ChainHasWord(form, word); })));
}

bool DictionaryControls::isUnknownWordRow(int list3Row) const {
    return UnknownWordRowOfErrorRow(m_program.State(), list3Row) != NoRow;
}

QString DictionaryControls::reasonOfRow(int list3Row) const {
    const std::shared_ptr<const Dictionary>& dictionary = m_program.WordDictionary();
    if (!dictionary || !isUnknownWordRow(list3Row))
        return {};
    return QString::fromUtf8(
        UnknownReasonText(dictionary->ReasonUnknown(m_program.State().List3.Row(list3Row))).data());
}

void DictionaryControls::attachErrorList(ListBox* list3) {
    m_list3 = list3;
    // Ins anywhere in the window accepts the unknown word selected in List3.
    m_accept = new QAction(QStringLiteral("Accetta la parola"), list3->window());
    m_accept->setObjectName(QStringLiteral("mAccettaParola"));
    m_accept->setShortcut(QKeySequence(Qt::Key_Insert));
    m_accept->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action that belongs to a widget; added to the window, it does
    // not depend on List3 having the focus.
    list3->window()->addAction(m_accept);
    // The selection is read when the key is pressed; on a row that is not an unknown word
    // acceptWord does nothing.
    connect(m_accept, &QAction::triggered, this,
            [this] { acceptWord(m_program.State().List3.Selected()); });
    list3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list3, &QWidget::customContextMenuRequested, this,
            &DictionaryControls::showContextMenu);
}

void DictionaryControls::showContextMenu(const QPoint& at) {
    // On an empty part of the list indexAt gives an invalid index, whose row is -1.
    const int row = m_list3->indexAt(at).row();
    if (!isUnknownWordRow(row) || m_platform.ending())
        return;
    QMenu menu(m_list3);
    menu.setObjectName(QStringLiteral("menuParola"));
    QAction* accept = menu.addAction(QStringLiteral("Accetta la parola"));
    accept->setShortcut(m_accept->shortcut());
    // The menu accepts the row under the pointer, which need not be the selected one. acceptWord
    // checks the row again, as events go on being handled while the menu is open.
    connect(accept, &QAction::triggered, this, [this, row] { acceptWord(row); });
    menu.exec(m_list3->viewport()->mapToGlobal(at));
}

// Appends the word to the file by reading it whole, adding a line and writing it whole, then has
// the dictionary take the words from the file. A failure at one of the steps leaves the later ones
// out and is shown with its reason.
void DictionaryControls::acceptWord(int list3Row) {
    if (!isUnknownWordRow(list3Row) || !m_spelling || m_platform.ending())
        return;
    const std::string line = PlayerWordLine(m_program.State().List3.Row(list3Row));
    const std::string path = QFile::encodeName(m_playerWordsFile).toStdString();
    const std::string folder =
        QFile::encodeName(QFileInfo(m_playerWordsFile).absolutePath()).toStdString();
    std::string bytes;
    int error = os::MakeFolders(folder);
    if (error == 0) {
        error = os::ReadWholeFile(path, bytes);
        // Only a missing file counts as empty. After another read error nothing is written, or the
        // new word would replace all those the file holds.
        if (error == ENOENT) { // the first word makes the file
            bytes.clear();
            error = 0;
        }
    }
    // Without that line end, "casa" followed by the new word "gatto" would become the single word
    // "casagatto".
    if (error == 0) {
        // A last line without its end gets one first.
        if (!bytes.empty() && bytes.back() != '\n')
            bytes += '\n';
        bytes += line;
        error = os::WriteFileAtomically(path, bytes);
    }
    if (error != 0) {
        m_platform.ShowMessage(QStringLiteral("Impossibile aggiungere la parola al file delle "
                                              "proprie parole \u00AB%1\u00BB: %2.")
                                   .arg(QDir::toNativeSeparators(m_playerWordsFile),
                                        QString::fromStdString(ReasonText(error))));
        return;
    }
    takePlayerWords();
}

// Takes the words from the file rather than from the caller, so both ways of changing them end the
// same. With no dictionary loaded there is nothing to renew: the next load is given the file's
// path. If the file cannot be read, the former dictionary stays in use.
void DictionaryControls::takePlayerWords() {
    if (!m_spelling)
        return;
    LoadedPlayerWords words = ReadPlayerWords(m_playerWordsFile.toStdString());
    if (const Failure* failure = std::get_if<Failure>(&words)) {
        m_platform.ShowFailure(*failure);
        return;
    }
    // Builds on the dictionary already in memory, so the loader is not needed again.
    m_spelling =
        m_spelling->WithPlayerWords(std::get<std::shared_ptr<const PlayerWords>>(std::move(words)));
    // The program must have the new dictionary before recheckWanted, whose receiver checks the
    // chain again with it.
    m_program.SetDictionary(m_spelling);
    emit recheckWanted();
    emit stateChanged();
}

// A small editor of the file: Salva writes it whole and checks the chain again.
void DictionaryControls::editPlayerWords() {
    if (m_platform.ending())
        return;
    // The constructor made the window this object's parent, so the dialog belongs to the window.
    auto* owner = qobject_cast<QWidget*>(parent());
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("paroleMie"));
    dialog.setWindowTitle(QStringLiteral("Le mie parole"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* where = new QLabel(QStringLiteral("Una parola per riga; *PAROLA rifiuta una parola del "
                                            "dizionario.\n") +
                                 QDir::toNativeSeparators(m_playerWordsFile),
                             &dialog);
    where->setTextFormat(Qt::PlainText);
    layout->addWidget(where);
    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName(QStringLiteral("testoParole"));
    QFile file(m_playerWordsFile);
    if (file.open(QIODevice::ReadOnly))
        text->setPlainText(QString::fromUtf8(file.readAll()));
    file.close();
    layout->addWidget(text);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("Salva"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(420, 360);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Ends the last line, as acceptWord does, but leaves an empty text empty: saving it removes
    // all the player's words.
    QByteArray bytes = text->toPlainText().toUtf8();
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    const std::string path = QFile::encodeName(m_playerWordsFile).toStdString();
    const std::string folder =
        QFile::encodeName(QFileInfo(m_playerWordsFile).absolutePath()).toStdString();
    int error = os::MakeFolders(folder);
    if (error == 0)
        error = os::WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
    if (error != 0) {
        m_platform.ShowMessage(
            QStringLiteral("Impossibile salvare il file delle proprie parole \u00AB%1\u00BB: %2.")
                .arg(QDir::toNativeSeparators(m_playerWordsFile),
                     QString::fromStdString(ReasonText(error))));
        return;
    }
    // Reached only after a successful write, so the dictionary does not take words that were not
    // saved.
    takePlayerWords();
}

} // namespace catena
