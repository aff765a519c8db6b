// The window's word check: the Strumenti item "Controlla le parole nel dizionario", remembered
// in the settings file; the dictionary, read on another thread once the check is on; the wait for
// it when CATENA ? comes first; the bridge line under List3, found in the background for the rule
// error selected there, or the reason and the suggestions for a selected unknown word; and the
// player's own words: "Accetta la parola" on an unknown word, Strumenti > "Le mie parole…".
#pragma once

#include "bridge_worker.h"
#include "program.h"
#include "qt_platform.h"
#include "spelling_dictionary.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QAction;
class QEventLoop;
class QLabel;
class QMenu;
class QPoint;

namespace catena {

class ListBox;

class DictionaryControls final : public QObject {
    Q_OBJECT

public:
    // Adds the item to `tools` and the bridge line to `area` at `bridgeLine`.
    DictionaryControls(Program& program, QtPlatform& platform, const Settings& settings,
                       QMenu* tools, QWidget* area, const QRect& bridgeLine);
    ~DictionaryControls() override;

    // What keeps the item's check mark for the next start, called on each choice.
    void rememberChoiceWith(std::function<void(bool on)> remember) {
        m_remember = std::move(remember);
    }

    // Before CATENA ?: while the dictionary of a word check is still being read, shows the
    // wait banner and handles the window's events, but not the user's input, until it is.
    void waitForDictionary();

    // Brings the check mark and the bridge line up to the working state.
    void mirror();

    [[nodiscard]] bool loading() const { return m_loading; }

    // How the dictionary's files are read, on the loader's thread, from the next load on: by
    // default SpellingDictionary::Load. Tests hold the read back with it.
    using Reader = std::function<SpellingDictionary::Loaded(const DictionaryFiles&)>;
    void readWith(Reader read) { m_read = std::move(read); }

    // "Accetta la parola" on List3's unknown words: its context menu and the Ins key.
    void attachErrorList(ListBox* list3);
    // The reason an unknown word of List3 is one, for its tooltip; "" for any other row.
    [[nodiscard]] QString reasonOfRow(int list3Row) const;
    // The file of the player's own words.
    void setPlayerWordsFile(const QString& path) { m_playerWordsFile = path; }
    [[nodiscard]] const QString& playerWordsFile() const { return m_playerWordsFile; }

signals:
    // The working state changed outside a command: the window mirrors it.
    void stateChanged();
    // The player's words changed: the chain is to be checked again at once.
    void recheckWanted();

private:
    void choose(bool on);
    void startLoading();
    void finishLoading(SpellingDictionary::Loaded& loaded);
    void showAnswer(const BridgeAnswer& answer);
    void showContextMenu(const QPoint& at);
    [[nodiscard]] bool isUnknownWordRow(int list3Row) const;
    void acceptWord(int list3Row);
    void editPlayerWords();
    // Reads the player's words again into the dictionary and asks for the check again.
    void takePlayerWords();

    Program& m_program;
    QtPlatform& m_platform;
    std::string m_dictionaryPath;
    std::function<void(bool on)> m_remember;
    QString m_playerWordsFile;
    std::shared_ptr<const SpellingDictionary> m_spelling; // the dictionary read, as read
    ListBox* m_list3 = nullptr;
    QAction* m_accept = nullptr;
    QAction* m_item = nullptr;
    QPointer<QLabel> m_line;
    QTimer m_searching; // "Cerco un ponte…" only when the answer takes a while
    BridgeWorker m_bridges;

    // The step the bridge line was last asked for: List3's rows, the selected one, the mode
    // and the dictionary.
    struct Question {
        std::uint64_t generation;
        RowIndex rows;
        RowIndex selected;
        bool doubleChain;
        const Dictionary* dictionary;
        bool operator==(const Question&) const = default;
    };
    std::optional<Question> m_asked;
    std::string m_unknownAsked; // the unknown word asked about; "" for a broken step

    Reader m_read = [](const DictionaryFiles& files) { return SpellingDictionary::Load(files); };
    bool m_loading = false;
    QEventLoop* m_waiting = nullptr;
    std::jthread m_loader;
};

} // namespace catena
