/*
 * Answers one question at a time on m_thread and hands the result back to the window's thread. ask
 * and askAbout stamp a question with a new serial and pass it to put, which leaves it in the
 * single slot m_question, replacing one that still waits there, and wakes answer. answer moves it
 * out, searches without holding the lock and queues a call that emits found only if the serial
 * still equals m_asked. m_mutex guards the slot; the word index is touched by the worker alone.
 */
#include "bridge_worker.h"

#include "search_words.h"

namespace catena {

BridgeWorker::BridgeWorker(QObject* parent)
    : QObject(parent), m_thread([this](std::stop_token stop) { answer(stop); }) {}

BridgeWorker::~BridgeWorker() {
    m_thread.request_stop();
    m_questionAsked.notify_all();
}

void BridgeWorker::ask(std::string previous, std::string failing, bool doubleChain,
                       std::shared_ptr<const Dictionary> dictionary) {
    put({++m_asked, std::move(previous), std::move(failing), false, doubleChain,
         std::move(dictionary)});
}

void BridgeWorker::askAbout(std::string unknown, bool doubleChain,
                            std::shared_ptr<const Dictionary> dictionary) {
    put({++m_asked, std::move(unknown), {}, true, doubleChain, std::move(dictionary)});
}

void BridgeWorker::put(Question question) {
    {
        const std::lock_guard lock(m_mutex);
        m_question = std::move(question);
        m_questionChanged = true;
    }
    m_questionAsked.notify_one();
}

void BridgeWorker::forget() {
    // The new serial matches no question, so an answer already on its way is dropped when it
    // arrives.
    ++m_asked;
    const std::lock_guard lock(m_mutex);
    m_questionChanged = true;
}

const ChainWords& BridgeWorker::wordsOf(const Question& question) {
    // Comparing addresses is enough because m_indexKeeps holds the indexed dictionary alive: no
    // other one can take its address meanwhile.
    if (m_indexedDictionary != question.dictionary.get()) {
        const std::vector<std::string_view> list = question.dictionary->ListWords();
        m_words =
            std::make_unique<ChainWords>(SearchWordsOf(list, {}, {}, question.dictionary.get()));
        m_indexedDictionary = question.dictionary.get();
        m_indexKeeps = question.dictionary;
    }
    return *m_words;
}

void BridgeWorker::answer(std::stop_token stop) {
    while (!stop.stop_requested()) {
        Question question;
        {
            std::unique_lock lock(m_mutex);
            // False means that a stop was requested while no question waited.
            if (!m_questionAsked.wait(lock, stop, [this] { return m_question.has_value(); }))
                return;
            question = std::move(*m_question);
            m_question.reset();
            // Cleared under the lock that put takes, so a question put after this sets the flag
            // again and stops the search about to start.
            m_questionChanged = false;
        }
        auto result = std::make_shared<BridgeAnswer>();
        try {
            const Dictionary& dictionary = *question.dictionary;
            if (question.unknownWord) {
                result->reason = dictionary.ReasonUnknown(question.previous);
                result->suggestions =
                    FindSuggestions(question.previous, question.doubleChain, dictionary);
            } else {
                result->bridges = FindStepBridges(
                    question.previous, question.failing, question.doubleChain, dictionary,
                    [&]() -> const ChainWords& { return wordsOf(question); }, &m_questionChanged);
            }
        } catch (const std::bad_alloc&) {
            // Both go together: with the old address left in place, wordsOf would skip the rebuild
            // and dereference an empty m_words.
            m_words.reset();
            m_indexedDictionary = nullptr;
            continue; // no answer: the line keeps saying it is searching
        }
        // Handed to the window's thread, where m_asked lives.
        QMetaObject::invokeMethod(
            this,
            [this, serial = question.serial, result] {
                if (serial == m_asked)
                    emit found(*result);
            },
            Qt::QueuedConnection);
    }
}

} // namespace catena
