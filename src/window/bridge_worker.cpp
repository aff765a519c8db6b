#include "bridge_worker.h"

#include "find_bridges.h"
#include "long_bridge.h"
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
    {
        const std::lock_guard lock(m_mutex);
        m_question = Question{++m_asked, std::move(previous), std::move(failing), doubleChain,
                              std::move(dictionary)};
        m_questionChanged = true;
    }
    m_questionAsked.notify_one();
}

void BridgeWorker::forget() {
    ++m_asked;
    const std::lock_guard lock(m_mutex);
    m_questionChanged = true;
}

QString BridgeWorker::longBridgeOf(const Question& question) {
    if (m_indexedDictionary != question.dictionary.get()) {
        const std::vector<std::string_view> list = question.dictionary->ListWords();
        m_words =
            std::make_unique<ChainWords>(SearchWordsOf(list, {}, {}, question.dictionary.get()));
        m_indexedDictionary = question.dictionary.get();
        m_indexKeeps = question.dictionary;
    }
    const std::vector<std::string> bridge =
        FindLongBridge(question.previous, question.failing, question.doubleChain, *m_words,
                       *question.dictionary, {}, &m_questionChanged);
    if (bridge.empty())
        return {};
    return QString::fromStdString(LongBridgeText(bridge));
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
            m_questionChanged = false;
        }
        QStringList bridges;
        QString longBridge;
        try {
            for (const std::string& bridge :
                 FindBridges(question.previous, question.failing, question.doubleChain,
                             *question.dictionary))
                bridges << QString::fromLatin1(bridge.data(), qsizetype(bridge.size()));
            if (bridges.isEmpty())
                longBridge = longBridgeOf(question);
        } catch (const std::bad_alloc&) {
            m_words.reset();
            m_indexedDictionary = nullptr;
            continue; // no answer: the line keeps saying it is searching
        }
        // Handed to the window's thread, where m_asked lives.
        QMetaObject::invokeMethod(
            this,
            [this, serial = question.serial, bridges, longBridge] {
                if (serial == m_asked)
                    emit found(bridges, longBridge);
            },
            Qt::QueuedConnection);
    }
}

} // namespace catena
