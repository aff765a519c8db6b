#include "bridge_worker.h"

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
    }
    m_questionAsked.notify_one();
}

void BridgeWorker::answer(std::stop_token stop) {
    while (!stop.stop_requested()) {
        Question question;
        {
            std::unique_lock lock(m_mutex);
            if (!m_questionAsked.wait(lock, stop, [this] { return m_question.has_value(); }))
                return;
            question = std::move(*m_question);
            m_question.reset();
        }
        auto result = std::make_shared<BridgeAnswer>();
        try {
            const Dictionary& dictionary = *question.dictionary;
            if (question.unknownWord) {
                result->reason = dictionary.ReasonUnknown(question.previous);
                result->suggestions =
                    FindSuggestions(question.previous, question.doubleChain, dictionary);
            } else {
                result->bridges =
                    FindBestBridges(question.previous, question.failing, question.doubleChain,
                                    dictionary, {}, static_cast<std::size_t>(-1));
            }
        } catch (const std::bad_alloc&) {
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
