// The setter's tools in the window's Strumenti menu: "Trova una catena…" (the shortest chains
// between two words, in a dialog of their own) and "Lunghezza minima delle catene" (the par of
// each chain of List1; a click on a chain selects its first row in List1). The searches run on
// a worker thread of their own, one at a time, and can be stopped; the window keeps handling
// its events meanwhile.
#pragma once

#include "chain_par.h"
#include "chain_words.h"
#include "dictionary.h"
#include "program.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace catena {

// The words the searches go through, with the dictionary that knows how common they are.
struct SearchIndex {
    std::shared_ptr<const Dictionary> dictionary;
    std::unique_ptr<ChainWords> words;
    std::vector<std::uint8_t> rare; // empty when the dictionary has no frequencies
};

// Where the index comes from: made on the worker thread the first time a search needs it. It
// returns null, with the Italian reason in `problem`, when the words cannot be had.
using SearchIndexSource = std::function<std::shared_ptr<const SearchIndex>(std::string& problem)>;

class SetterTools final : public QObject {
    Q_OBJECT

public:
    // Adds the two items to `tools`; the dialogs open over `window`. `mirror` brings the window
    // up to the working state after a click has selected a row.
    SetterTools(Program& program, QWidget* window, QMenu* tools, std::function<void()> mirror);
    ~SetterTools() override;

    // The tests' own words in place of the system dictionary's.
    void setIndexSource(SearchIndexSource source);

    QDialog* chainFinder() const { return m_finder; }
    QDialog* parList() const { return m_pars; }

private:
    using Job = std::function<void(const std::atomic<bool>& stop)>;
    // Runs `job` on the worker after the one running now, which is told to stop.
    void post(Job job);
    // Tells the job posted last to stop ("Ferma").
    void stopLatest();
    void work(std::stop_token stop);
    std::shared_ptr<const SearchIndex> index(std::string& problem);

    void openChainFinder();
    void searchChains();
    void showChains(std::uint64_t serial, const ChainResult& result, const QString& problem,
                    bool doubleChain, int limit);
    void copyChains();

    void openParList();
    void searchPars();
    void showPars(std::uint64_t serial, std::vector<ChainPar> pars, const QString& problem,
                  bool doubleChain, int limit);
    void selectChainOf(QListWidgetItem* item);

    Program& m_program;
    QWidget* m_window;
    std::function<void()> m_mirror;
    std::mutex m_sourceMutex; // over the source and the index made from it
    SearchIndexSource m_source;
    std::shared_ptr<const SearchIndex> m_index;

    QPointer<QDialog> m_finder;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QRadioButton* m_simple = nullptr;
    QRadioButton* m_double = nullptr;
    QCheckBox* m_commonOnly = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_stopSearch = nullptr;
    QLabel* m_finderStatus = nullptr;
    QListWidget* m_chains = nullptr;
    std::vector<std::vector<std::string>> m_found;

    QPointer<QDialog> m_pars;
    QLabel* m_parStatus = nullptr;
    QPushButton* m_stopPars = nullptr;
    QListWidget* m_parRows = nullptr;
    std::uint64_t m_parsLoad = 0; // the load whose List1 the list shows
    std::atomic<std::size_t> m_parsDone{0};
    std::size_t m_parsTotal = 0;
    QTimer m_progress;

    std::uint64_t m_serial = 0; // of the latest job, on the window's thread
    std::uint64_t m_finderSerial = 0;
    std::uint64_t m_parSerial = 0;
    std::mutex m_mutex;
    std::condition_variable_any m_jobPosted;
    struct Posted {
        Job job;
        std::shared_ptr<std::atomic<bool>> stop; // the job's own
    };
    std::optional<Posted> m_pending;
    std::shared_ptr<std::atomic<bool>> m_latestStop; // on the window's thread
    std::jthread m_thread;                           // last: it ends before the rest goes
};

} // namespace catena
