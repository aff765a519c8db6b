// The bridges of a broken step, found on a thread of its own so that the window goes on
// handling events meanwhile: one question at a time, and only the answer to the latest one is
// given.
#pragma once

#include "dictionary.h"

#include <QObject>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace catena {

class BridgeWorker final : public QObject {
    Q_OBJECT

public:
    explicit BridgeWorker(QObject* parent = nullptr);
    ~BridgeWorker() override;

    // Asks for the bridges from `previous` to `failing`; a question still unanswered is dropped.
    void ask(std::string previous, std::string failing, bool doubleChain,
             std::shared_ptr<const Dictionary> dictionary);
    // Drops the question asked last, if it is still unanswered.
    void forget() { ++m_asked; }

signals:
    void found(const QStringList& bridges);

private:
    struct Question {
        std::uint64_t serial;
        std::string previous;
        std::string failing;
        bool doubleChain;
        std::shared_ptr<const Dictionary> dictionary;
    };
    void answer(std::stop_token stop);

    std::uint64_t m_asked = 0; // the serial of the latest question, on the window's thread
    std::mutex m_mutex;
    std::condition_variable_any m_questionAsked;
    std::optional<Question> m_question;
    std::jthread m_thread; // last: it ends before the rest goes
};

} // namespace catena
