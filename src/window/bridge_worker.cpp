#include "bridge_worker.h"

#include "find_bridges.h"

namespace catena {

BridgeWorker::BridgeWorker(QObject* parent)
    : QObject(parent), m_thread([this](std::stop_token stop) { answer(stop); }) {}

BridgeWorker::~BridgeWorker() {
    m_thread.request_stop();
    m_questionAsked.notify_all();
}

void BridgeWorker::ask(std::string previous, std::string failing, bool doubleChain,
                       std::shared_ptr<const Dictionary> dictionary) {
    {
        const std::lock_guard lock(m_mutex);
        m_question = Question{++m_asked, std::move(previous), std::move(failing), doubleChain,
                              std::move(dictionary)};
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
        QStringList bridges;
        try {
            for (const std::string& bridge :
                 FindBridges(question.previous, question.failing, question.doubleChain,
                             *question.dictionary))
                bridges << QString::fromLatin1(bridge.data(), qsizetype(bridge.size()));
        } catch (const std::bad_alloc&) {
            continue; // no answer: the line keeps saying it is searching
        }
        // Handed to the window's thread, where m_asked lives.
        QMetaObject::invokeMethod(
            this,
            [this, serial = question.serial, bridges] {
                if (serial == m_asked)
                    emit found(bridges);
            },
            Qt::QueuedConnection);
    }
}

} // namespace catena
