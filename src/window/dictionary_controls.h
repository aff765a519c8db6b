// The window's word check: the Strumenti item "Controlla le parole nel dizionario", remembered
// in the settings file; the dictionary, read on another thread once the check is on; the wait for
// it when CATENA ? comes first; and the bridge line under List3, found in the background for the
// rule error selected there.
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

namespace catena {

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

signals:
    // The working state changed outside a command: the window mirrors it.
    void stateChanged();

private:
    void choose(bool on);
    void startLoading();
    void finishLoading(SpellingDictionary::Loaded& loaded);
    void showBridges(const QStringList& bridges, const QString& longBridge);

    Program& m_program;
    QtPlatform& m_platform;
    std::string m_dictionaryPath;
    std::function<void(bool on)> m_remember;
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

    bool m_loading = false;
    QEventLoop* m_waiting = nullptr;
    std::jthread m_loader;
};

} // namespace catena
