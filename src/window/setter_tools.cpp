/*
 * Adds two tools to the menu: one searches the shortest chains between two words, the other sets
 * the length of each loaded chain beside the shortest possible. Each dialog reads its input in the
 * window's thread and posts a job that works on copies; one worker thread runs the jobs in turn,
 * and a new job stops the one before. The worker loads the dictionary index at the first search
 * and keeps it for later ones. Results return as queued calls into the window's thread, the only
 * one that touches widgets, and carry a serial number so that an outdated answer is dropped.
 */
#include "setter_tools.h"

#include "search_words.h"
#include "shortest_chain.h"
#include "spelling_dictionary.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace catena {
namespace {

// The chains "Trova una catena…" lists at most: the ties of the shortest length.
constexpr std::size_t MostChainsShown = 50;
// How often the count of finished chains is redrawn while the worker computes; the worker itself
// never waits for it.
constexpr auto ProgressEvery = std::chrono::milliseconds(100);

QString textOf(std::string_view text) {
    // A string_view need not end in a zero byte, so the length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The word as the loader would clean it: capitals A to Z; small letters are taken as capitals.
std::optional<std::string> wordIn(const QString& given) {
    std::string word;
    for (QChar c : given.trimmed()) {
        // " casa " gives "CASA"; "città" gives nothing, because À lies beyond Z, and so does a
        // space or a hyphen inside the word.
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return std::nullopt;
        word += static_cast<char>(u);
    }
    // An empty or blank field passes the loop without a single letter and must be refused here.
    if (word.empty())
        return std::nullopt;
    return word;
}

QString stepsText(int steps) {
    // Only 1 takes the singular: "1 passo", but "0 passi" and "2 passi".
    return QString::number(steps) +
           (steps == 1 ? QStringLiteral(" passo") : QStringLiteral(" passi"));
}

QString chainText(const std::vector<std::string>& chain) {
    QStringList words;
    for (const std::string& word : chain)
        words << textOf(word);
    return words.join(QStringLiteral(" → "));
}

QString modeName(bool doubleChain) {
    return doubleChain ? QStringLiteral("doppia") : QStringLiteral("semplice");
}

QString noChainText(ChainOutcome outcome, int limit) {
    // Reaching the step limit does not prove that no chain exists, so that case names the limit,
    // for example "entro 20 passi" for a limit of 20; the other wording speaks of the dictionary's
    // words as a whole.
    if (outcome == ChainOutcome::NoneWithinLimit)
        return QStringLiteral("entro ") + stepsText(limit);
    return QStringLiteral("con le parole del dizionario");
}

// The system's dictionary and its word list, as catena-check --percorso takes them.
std::shared_ptr<const SearchIndex> systemIndex(std::string& problem) {
    DictionaryFiles files = SystemDictionaryFiles();
    files.cacheFolder = DefaultCacheFolder();
    files.playerWords = DefaultPlayerWordsPath();
    SpellingDictionary::Loaded loaded = SpellingDictionary::Load(files);
    // A failed load is handed back as a null index with its message in `problem`, which the
    // dialogs show in their status line.
    if (const Failure* failure = std::get_if<Failure>(&loaded)) {
        problem = FailureMessage(*failure);
        return nullptr;
    }
    auto index = std::make_shared<SearchIndex>();
    // The dictionary moves into the index before anything is derived from it, so it lives as long
    // as the words and the rare list built from it. The list below holds views, which own no text
    // of their own.
    index->dictionary = std::move(std::get<std::unique_ptr<SpellingDictionary>>(loaded));
    const std::vector<std::string_view> list = index->dictionary->ListWords();
    index->words =
        std::make_unique<ChainWords>(SearchWordsOf(list, {}, {}, index->dictionary.get()));
    // This may come out empty; searchChains then refuses "solo parole comuni" instead of searching
    // as if no word were rare.
    index->rare = RareWords(*index->words, *index->dictionary);
    return index;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter could then press
    // Ferma or Copia.
    made->setAutoDefault(false);
    return made;
}

} // namespace

// The thread starts inside the initialiser list, so the members that work() uses must be declared
// before m_thread in the class. It sleeps until the first post; the dictionary is not loaded at
// startup.
SetterTools::SetterTools(Program& program, QWidget* window, QMenu* tools,
                         std::function<void()> mirror)
    : QObject(window), m_program(program), m_window(window), m_mirror(std::move(mirror)),
      m_source(systemIndex), m_thread([this](std::stop_token stop) { work(stop); }) {
    setObjectName(QStringLiteral("setterTools"));
    tools->addSeparator()->setObjectName(QStringLiteral("msp4"));
    QAction* finder = tools->addAction(QStringLiteral("Trova una catena…"));
    finder->setObjectName(QStringLiteral("mTrovaCatena"));
    connect(finder, &QAction::triggered, this, &SetterTools::openChainFinder);
    QAction* pars = tools->addAction(QStringLiteral("Lunghezza minima delle catene"));
    pars->setObjectName(QStringLiteral("mLunghezzaMinima"));
    connect(pars, &QAction::triggered, this, &SetterTools::openParList);
    m_progress.setInterval(ProgressEvery);
    // The timer runs only between searchPars and the matching showPars. It reads the counter that
    // the worker raises, so the worker does not have to send a message for each chain.
    connect(&m_progress, &QTimer::timeout, this, [this] {
        if (m_parStatus)
            m_parStatus->setText(
                QStringLiteral("Calcolo… %1 catene di %2").arg(m_parsDone.load()).arg(m_parsTotal));
    });
}

SetterTools::~SetterTools() {
    // Two separate signals are needed: the job's flag ends a search that is running, and the
    // thread's stop request ends the loop that waits for the next one. Without the first, closing
    // would wait for the whole search.
    stopLatest();
    m_thread.request_stop();
    m_jobPosted.notify_all();
}

void SetterTools::setIndexSource(SearchIndexSource source) {
    // The lock is the one index() holds while it loads, so this call waits for a load in progress.
    // Dropping the cached index makes the next search ask the new source; a job that already holds
    // the old index keeps it alive until it ends.
    const std::lock_guard lock(m_sourceMutex);
    m_source = std::move(source);
    m_index.reset();
}

void SetterTools::post(Job job) {
    // The running job is told to stop before the new one is queued, so the single worker becomes
    // free soon.
    stopLatest();
    // Each job gets a flag of its own. Setting one shared flag back to false could revive the old
    // job before it had noticed the stop.
    m_latestStop = std::make_shared<std::atomic<bool>>(false);
    {
        const std::lock_guard lock(m_mutex);
        // There is room for one waiting job: a job the worker has not yet taken is replaced, not
        // queued behind.
        m_pending = Posted{std::move(job), m_latestStop};
    }
    m_jobPosted.notify_one();
}

// Called from the window's thread, both by post() and by the two Ferma buttons, and it stops
// whichever job was posted last. The job may still be waiting; it then finds its flag already set.
// Nothing happens before the first post.
void SetterTools::stopLatest() {
    if (m_latestStop)
        *m_latestStop = true;
}

void SetterTools::work(std::stop_token stop) {
    while (!stop.stop_requested()) {
        Posted posted;
        {
            std::unique_lock lock(m_mutex);
            // The wait gives false only when the thread must stop and no job is waiting. A job
            // still waiting at that moment is taken, but the destructor has already set its flag.
            if (!m_jobPosted.wait(lock, stop, [this] { return m_pending.has_value(); }))
                return;
            posted = std::move(*m_pending);
            // An optional whose value was moved out still counts as full; without the reset the
            // next wait would return at once with an empty job.
            m_pending.reset();
        }
        try {
            // The job runs with m_mutex released, so the window can post the next one, and thereby
            // stop this one, without blocking.
            posted.job(*posted.stop);
        } catch (const std::bad_alloc&) {
            // The job's dialog keeps saying it is searching; the next search starts afresh.
            const std::lock_guard lock(m_sourceMutex);
            m_index.reset();
        }
    }
}

// The lock stays held during the load, so the index is built once and setIndexSource cannot change
// the source halfway. A failed load leaves m_index null and is tried again at the next search.
// `problem` is written only by the source, so callers pass it in empty.
std::shared_ptr<const SearchIndex> SetterTools::index(std::string& problem) {
    const std::lock_guard lock(m_sourceMutex);
    if (!m_index)
        m_index = m_source(problem);
    return m_index;
}

// --- Trova una catena… ---

void SetterTools::openChainFinder() {
    // The dialog is built at the first opening and then reused, so the words and the chains found
    // are still there when it is opened again. The mode, however, is set from the program's state
    // each time.
    if (!m_finder) {
        auto* dialog = new QDialog(m_window);
        m_finder = dialog;
        dialog->setObjectName(QStringLiteral("TrovaCatena"));
        dialog->setWindowTitle(QStringLiteral("Trova una catena"));
        m_from = new QLineEdit(dialog);
        m_from->setObjectName(QStringLiteral("parolaDa"));
        m_to = new QLineEdit(dialog);
        m_to->setObjectName(QStringLiteral("parolaA"));
        m_simple = new QRadioButton(QStringLiteral("Catena semplice"), dialog);
        m_simple->setObjectName(QStringLiteral("modoSemplice"));
        m_double = new QRadioButton(QStringLiteral("Catena doppia"), dialog);
        m_double->setObjectName(QStringLiteral("modoDoppia"));
        m_commonOnly = new QCheckBox(QStringLiteral("solo parole comuni"), dialog);
        m_commonOnly->setObjectName(QStringLiteral("soloComuni"));
        m_search = button(QStringLiteral("Cerca"), "cerca", dialog);
        // Cerca is made the default explicitly, since button() has switched auto-default off.
        m_search->setDefault(true);
        m_stopSearch = button(QStringLiteral("Ferma"), "ferma", dialog);
        m_stopSearch->setEnabled(false);
        QPushButton* copy = button(QStringLiteral("Copia"), "copia", dialog);
        m_finderStatus = new QLabel(dialog);
        m_finderStatus->setObjectName(QStringLiteral("stato"));
        m_finderStatus->setWordWrap(true);
        m_chains = new QListWidget(dialog);
        m_chains->setObjectName(QStringLiteral("catene"));
        m_chains->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_chains->setMinimumWidth(420);

        auto* modes = new QHBoxLayout;
        modes->addWidget(m_simple);
        modes->addWidget(m_double);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&Da:"), m_from);
        form->addRow(QStringLiteral("&A:"), m_to);
        form->addRow(QStringLiteral("Modo:"), modes);
        form->addRow(QString(), m_commonOnly);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(m_search);
        buttons->addWidget(m_stopSearch);
        buttons->addStretch();
        buttons->addWidget(copy);
        auto* layout = new QVBoxLayout(dialog);
        layout->addLayout(form);
        layout->addLayout(buttons);
        layout->addWidget(m_finderStatus);
        layout->addWidget(m_chains, 1);

        connect(m_search, &QPushButton::clicked, this, &SetterTools::searchChains);
        connect(m_from, &QLineEdit::returnPressed, this, &SetterTools::searchChains);
        connect(m_to, &QLineEdit::returnPressed, this, &SetterTools::searchChains);
        connect(m_stopSearch, &QPushButton::clicked, this, &SetterTools::stopLatest);
        connect(copy, &QPushButton::clicked, this, &SetterTools::copyChains);
        auto* copyKey = new QShortcut(QKeySequence::Copy, m_chains);
        // The shortcut answers only while the list itself has the focus, so Ctrl+C in the two word
        // fields still copies their text.
        copyKey->setContext(Qt::WidgetShortcut);
        connect(copyKey, &QShortcut::activated, this, &SetterTools::copyChains);
    }
    (m_program.State().DoubleChain() ? m_double : m_simple)->setChecked(true);
    m_finder->show();
    m_finder->raise();
    m_finder->activateWindow();
    m_from->setFocus();
}

void SetterTools::searchChains() {
    const std::optional<std::string> from = wordIn(m_from->text());
    const std::optional<std::string> to = wordIn(m_to->text());
    // The first field that is not a word gets the message and the focus. This comes before
    // anything is cleared, so a typing mistake does not lose the chains of the previous search.
    for (const auto& [word, given] : {std::pair{&from, m_from}, std::pair{&to, m_to}}) {
        if (!*word) {
            m_finderStatus->setText(QStringLiteral("«%1» non è una parola: solo lettere da A a Z.")
                                        .arg(given->text().trimmed()));
            given->setFocus();
            return;
        }
    }
    m_chains->clear();
    m_found.clear();
    m_finderStatus->setText(
        QStringLiteral("Cerco una catena da %1 a %2…").arg(textOf(*from), textOf(*to)));
    // The button comes back in showChains. Enter in a word field calls this method directly, so it
    // can still start a new search that replaces the running one.
    m_search->setEnabled(false);
    m_stopSearch->setEnabled(true);
    const bool doubleChain = m_double->isChecked();
    const bool commonOnly = m_commonOnly->isChecked();
    // Both tools draw from one counter, and each remembers the number of its own latest search. If
    // search 4 is followed by search 5, the answer to 4 no longer matches and is ignored.
    const std::uint64_t serial = m_finderSerial = ++m_serial;
    // The words and options are captured by value, because the worker must not read the widgets
    // and the user may change them meanwhile.
    post([this, serial, from = *from, to = *to, doubleChain,
          commonOnly](const std::atomic<bool>& stop) {
        std::string problem;
        ChainResult result;
        const std::shared_ptr<const SearchIndex> words = index(problem);
        // Without frequencies no word could be left out, and the result would look like common
        // words only; the search is refused with a message instead.
        if (words && commonOnly && words->rare.empty())
            problem = "Il dizionario non ha le frequenze delle parole: «solo parole comuni» non "
                      "si può usare.";
        if (words && problem.empty()) {
            ChainQuery query;
            query.from = from;
            query.to = to;
            query.doubleChain = doubleChain;
            query.mostChains = MostChainsShown;
            if (commonOnly)
                query.leftOut = words->rare;
            // The query only points to the flag; the flag belongs to the posted job, which
            // outlives this call.
            query.stop = &stop;
            result = ShortestChains(*words->words, query);
        }
        // The queued call runs in the thread of `this`, where widgets may be used, and Qt drops it
        // if the object is gone by then. The result is moved into it, so the two threads share no
        // data.
        QMetaObject::invokeMethod(
            this,
            [this, serial, result = std::move(result), problem = textOf(problem), doubleChain] {
                showChains(serial, result, problem, doubleChain, DefaultMostSteps);
            },
            Qt::QueuedConnection);
    });
}

void SetterTools::showChains(std::uint64_t serial, const ChainResult& result,
                             const QString& problem, bool doubleChain, int limit) {
    // This test must come before the buttons are touched, or an outdated answer would enable Cerca
    // and disable Ferma while a newer search is running.
    if (serial != m_finderSerial || !m_finder)
        return;
    m_search->setEnabled(true);
    m_stopSearch->setEnabled(false);
    if (!problem.isEmpty()) {
        m_finderStatus->setText(problem);
        return;
    }
    const QString from = m_from->text().trimmed().toUpper();
    const QString to = m_to->text().trimmed().toUpper();
    switch (result.outcome) {
    case ChainOutcome::Stopped:
        m_finderStatus->setText(QStringLiteral("Ricerca fermata."));
        return;
    // Both outcomes leave the list empty, as searchChains cleared it; only the reason in the text
    // differs.
    case ChainOutcome::None:
    case ChainOutcome::NoneWithinLimit:
        m_finderStatus->setText(
            QStringLiteral("Nessuna catena da %1 a %2 %3 nella catena %4.")
                .arg(from, to, noChainText(result.outcome, limit), modeName(doubleChain)));
        return;
    case ChainOutcome::Found:
        break;
    }
    // Row i of the list shows m_found[i], and copyChains relies on the two staying in step.
    m_found = result.chains;
    for (const std::vector<std::string>& chain : m_found)
        m_chains->addItem(chainText(chain));
    m_chains->setCurrentRow(0);
    // Reaching the limit means there may be more ties than were listed: 1 gives "1 catena", 12
    // gives "12 catene", and 50 gives "le prime 50 catene".
    const QString count = m_found.size() == 1 ? QStringLiteral("1 catena")
                          : m_found.size() >= MostChainsShown
                              ? QStringLiteral("le prime %1 catene").arg(m_found.size())
                              : QStringLiteral("%1 catene").arg(m_found.size());
    m_finderStatus->setText(QStringLiteral("%1 nella catena %2: %3.")
                                .arg(stepsText(result.steps), modeName(doubleChain), count));
}

// The chains selected (all of them when none is) as a word file: one word a line, each chain
// after the first beginning with a restart row.
void SetterTools::copyChains() {
    QStringList lines;
    bool first = true;
    for (int row = 0; row < m_chains->count(); ++row) {
        const bool wanted =
            m_chains->selectedItems().isEmpty() || m_chains->item(row)->isSelected();
        // A row without a matching entry in m_found is skipped, so the indexing below stays in
        // range.
        if (!wanted || static_cast<std::size_t>(row) >= m_found.size())
            continue;
        // Two chains CASA, CASE and MANO, MANI become the lines CASA, CASE, =MANO, MANI. The flag
        // falls only after a chain has been copied, so the first one taken has no "=" even when it
        // is the third row of the list.
        for (std::size_t w = 0; w < m_found[static_cast<std::size_t>(row)].size(); ++w)
            lines << (w == 0 && !first ? QStringLiteral("=") : QString()) +
                         textOf(m_found[static_cast<std::size_t>(row)][w]);
        first = false;
    }
    if (lines.isEmpty())
        return;
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    m_finderStatus->setText(QStringLiteral("Catene copiate: si possono incollare come file di "
                                           "parole."));
}

// --- Lunghezza minima delle catene ---

void SetterTools::openParList() {
    if (!m_pars) {
        auto* dialog = new QDialog(m_window);
        m_pars = dialog;
        dialog->setObjectName(QStringLiteral("LunghezzaMinima"));
        dialog->setWindowTitle(QStringLiteral("Lunghezza minima delle catene"));
        m_parStatus = new QLabel(dialog);
        m_parStatus->setObjectName(QStringLiteral("stato"));
        m_parStatus->setWordWrap(true);
        m_parRows = new QListWidget(dialog);
        m_parRows->setObjectName(QStringLiteral("pari"));
        m_parRows->setMinimumWidth(520);
        m_parRows->setUniformItemSizes(true); // one line a row: no need to lay out each
        m_stopPars = button(QStringLiteral("Ferma"), "ferma", dialog);
        QPushButton* again = button(QStringLiteral("Ricalcola"), "ricalcola", dialog);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(again);
        buttons->addWidget(m_stopPars);
        buttons->addStretch();
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(m_parStatus);
        layout->addWidget(m_parRows, 1);
        layout->addLayout(buttons);
        connect(m_stopPars, &QPushButton::clicked, this, &SetterTools::stopLatest);
        connect(again, &QPushButton::clicked, this, &SetterTools::searchPars);
        // The click serves the mouse and the activation serves the keyboard. Where one gesture
        // sends both, the same row is simply selected twice.
        connect(m_parRows, &QListWidget::itemClicked, this, &SetterTools::selectChainOf);
        connect(m_parRows, &QListWidget::itemActivated, this, &SetterTools::selectChainOf);
    }
    m_pars->show();
    m_pars->raise();
    m_pars->activateWindow();
    // Every opening computes again, because the loaded file or the mode may have changed since the
    // last time.
    searchPars();
}

void SetterTools::searchPars() {
    m_parRows->clear();
    std::vector<ChainPar> chains = ChainsOf(m_program.State().List1);
    // Notes which load these chains come from. Their row numbers mean nothing after another load,
    // and selectChainOf compares this number before it uses one.
    m_parsLoad = m_program.LoadsCompleted();
    if (chains.empty()) {
        m_parStatus->setText(QStringLiteral("Nessuna catena: carica prima un file di parole."));
        m_stopPars->setEnabled(false);
        return;
    }
    m_parsTotal = chains.size();
    // The total and the counter are set before the timer starts and the job is posted, so the
    // progress text begins at 0 of the new total.
    m_parsDone = 0;
    m_parStatus->setText(QStringLiteral("Calcolo… 0 catene di %1").arg(m_parsTotal));
    m_stopPars->setEnabled(true);
    m_progress.start();
    const bool doubleChain = m_program.State().DoubleChain();
    const std::uint64_t serial = m_parSerial = ++m_serial;
    // The lambda is mutable because SearchPars writes its results into the captured chains, which
    // are then moved on to showPars.
    post([this, serial, chains = std::move(chains),
          doubleChain](const std::atomic<bool>& stop) mutable {
        std::string problem;
        // Without an index the chains stay as they were and only `problem` tells why; showPars
        // then shows that message and no rows.
        if (const std::shared_ptr<const SearchIndex> words = index(problem))
            SearchPars(chains, *words->words, doubleChain, {}, DefaultMostSteps, &m_parsDone,
                       &stop);
        QMetaObject::invokeMethod(
            this,
            [this, serial, chains = std::move(chains), problem = textOf(problem),
             doubleChain]() mutable {
                showPars(serial, std::move(chains), problem, doubleChain, DefaultMostSteps);
            },
            Qt::QueuedConnection);
    });
}

void SetterTools::showPars(std::uint64_t serial, std::vector<ChainPar> pars, const QString& problem,
                           bool doubleChain, int limit) {
    if (serial != m_parSerial || !m_pars)
        return;
    // Stopped only after the serial test: an outdated answer must leave the timer running for the
    // newer computation.
    m_progress.stop();
    m_stopPars->setEnabled(false);
    if (!problem.isEmpty()) {
        m_parStatus->setText(problem);
        return;
    }
    bool stopped = false;
    QStringList lines;
    lines.reserve(qsizetype(pars.size()));
    for (const ChainPar& par : pars) {
        // A full row reads, for example, "CASA → CANE: 4 passi, il più breve 2: CASA CASE CANE".
        QString line = QStringLiteral("%1 → %2: %3")
                           .arg(textOf(par.first), textOf(par.last), stepsText(par.steps));
        switch (par.shortest.outcome) {
        case ChainOutcome::Found:
            line += QStringLiteral(", il più breve %1: ").arg(par.shortest.steps);
            // Of several equally short chains only the first is shown. The last word is recognised
            // by its address, not its text, so a word that occurred twice could not be mistaken
            // for it.
            for (const std::string& word : par.shortest.chains.front())
                line += textOf(word) + (&word == &par.shortest.chains.front().back()
                                            ? QString()
                                            : QStringLiteral(" "));
            break;
        case ChainOutcome::Stopped:
            // One chain left uncomputed is enough for the closing message to say the calculation
            // was stopped; the rows already computed keep their results.
            stopped = true;
            line += QStringLiteral(", il più breve: non calcolato");
            break;
        default:
            line += QStringLiteral(", il più breve: nessuna catena ") +
                    noChainText(par.shortest.outcome, limit);
        }
        lines << line;
    }
    // All rows in one insertion (with rows of one height, see above): thousands of chains added
    // one by one and each laid out held the window for about 0.1 s.
    m_parRows->addItems(lines);
    // searchPars emptied the list and addItems keeps the order, so row i belongs to pars[i]. Each
    // item carries the row where its chain begins, which selectChainOf reads back.
    for (std::size_t i = 0; i < pars.size(); ++i)
        m_parRows->item(int(i))->setData(Qt::UserRole,
                                         QVariant::fromValue<qlonglong>(pars[i].firstRow));
    m_parStatus->setText(stopped ? QStringLiteral("Calcolo fermato: %1 catene.").arg(pars.size())
                                 : QStringLiteral("%1 catene nella catena %2; un clic seleziona "
                                                  "la prima parola in elenco.")
                                       .arg(pars.size())
                                       .arg(modeName(doubleChain)));
}

void SetterTools::selectChainOf(QListWidgetItem* item) {
    if (item == nullptr || m_program.LoadsCompleted() != m_parsLoad) {
        m_parStatus->setText(QStringLiteral("Il file è cambiato: premi Ricalcola."));
        return;
    }
    const RowIndex row = item->data(Qt::UserRole).toLongLong();
    // A second guard besides the load number: a row beyond the present end of the list is ignored.
    if (row >= m_program.State().List1.RowCount())
        return;
    // This changes the program's state; the callback, when one was given, then lets the window
    // show the new selection.
    m_program.HighlightRow(m_program.State().List1, row);
    if (m_mirror)
        m_mirror();
}

} // namespace catena
