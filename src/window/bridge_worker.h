// The bridges of a broken step, or the suggestions for an unknown word, found on a thread of
// their own so that the window goes on handling events meanwhile: one question at a time, and
// only the answer to the latest one is given. A step without a bridge of one word gets the
// shortest bridge of two or three, through the dictionary's word list (indexed here the first
// time one is needed).
#pragma once

#include "bridge_line.h"
#include "chain_words.h"
#include "dictionary.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace catena {

// For a broken step, what the searches found (the window weighs the words its chain has when it
// makes the line); for an unknown word, why it is one and what it may have meant.
struct BridgeAnswer {
    StepBridges bridges;
    UnknownReason reason = UnknownReason::NotInDictionary;
    std::vector<std::string> suggestions;
};

class BridgeWorker final : public QObject {
    Q_OBJECT

public:
    explicit BridgeWorker(QObject* parent = nullptr);
    ~BridgeWorker() override;

    // Asks for the bridges from `previous` to `failing`; a question still unanswered is dropped.
    void ask(std::string previous, std::string failing, bool doubleChain,
             std::shared_ptr<const Dictionary> dictionary);
    // Asks for the reason and the suggestions of an unknown word, the same way.
    void askAbout(std::string unknown, bool doubleChain,
                  std::shared_ptr<const Dictionary> dictionary);
    // Drops the question asked last, if it is still unanswered.
    void forget();

signals:
    void found(const catena::BridgeAnswer& answer);

private:
    struct Question {
        std::uint64_t serial;
        std::string previous; // the unknown word, for a question about one
        std::string failing;
        bool unknownWord;
        bool doubleChain;
        std::shared_ptr<const Dictionary> dictionary;
    };
    void put(Question question);
    void answer(std::stop_token stop);
    const ChainWords& wordsOf(const Question& question);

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
