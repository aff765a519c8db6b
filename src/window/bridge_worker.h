// The bridges of a broken step, found on a thread of its own so that the window goes on
// handling events meanwhile: one question at a time, and only the answer to the latest one is
// given. Without a bridge of one word, the shortest of two or three words, through the
// dictionary's word list (indexed here the first time one is needed).
#pragma once

#include "chain_words.h"
#include "dictionary.h"

#include <QObject>
#include <QStringList>
#include <atomic>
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
    void forget();

signals:
    // `longBridge`: "Ponte di 2 parole: ..." when `bridges` is empty and there is one, else "".
    void found(const QStringList& bridges, const QString& longBridge);

private:
    struct Question {
        std::uint64_t serial;
        std::string previous;
        std::string failing;
        bool doubleChain;
        std::shared_ptr<const Dictionary> dictionary;
    };
    void answer(std::stop_token stop);
    QString longBridgeOf(const Question& question);

    std::uint64_t m_asked = 0; // the serial of the latest question, on the window's thread
    std::mutex m_mutex;
    std::condition_variable_any m_questionAsked;
    std::optional<Question> m_question;
    std::atomic<bool> m_questionChanged{false}; // stops a long search
    // The word list's index, for the dictionary it was made from (the worker's alone).
    const Dictionary* m_indexedDictionary = nullptr;
    std::shared_ptr<const Dictionary> m_indexKeeps;
    std::unique_ptr<ChainWords> m_words;
    std::jthread m_thread; // last: it ends before the rest goes
};

} // namespace catena
