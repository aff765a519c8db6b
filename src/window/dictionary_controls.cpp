#include "dictionary_controls.h"

#include "show_error_source.h"

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>

namespace catena {
namespace {

constexpr int SearchingShownAfterMs = 50;

QString bridgeLineOf(const QStringList& bridges, const QString& longBridge) {
    if (bridges.isEmpty() && !longBridge.isEmpty())
        return longBridge;
    if (bridges.isEmpty())
        return QStringLiteral("Nessun ponte nel dizionario");
    return (bridges.size() == 1 ? QStringLiteral("Ponte: ") : QStringLiteral("Ponti: ")) +
           bridges.join(QStringLiteral(", "));
}

} // namespace

DictionaryControls::DictionaryControls(Program& program, QtPlatform& platform,
                                       const Settings& settings, QMenu* tools, QWidget* area,
                                       const QRect& bridgeLine)
    : QObject(area->window()), m_program(program), m_platform(platform),
      m_dictionaryPath(settings.DictionaryPath) {
    setObjectName(QStringLiteral("dictionaryControls"));
    tools->addSeparator()->setObjectName(QStringLiteral("msp3"));
    m_item = tools->addAction(QStringLiteral("Controlla le parole nel dizionario"));
    m_item->setObjectName(QStringLiteral("mDizionario"));
    m_item->setCheckable(true);
    connect(m_item, &QAction::triggered, this, &DictionaryControls::choose);

    m_line = new QLabel(area);
    m_line->setObjectName(QStringLiteral("Label10"));
    m_line->setGeometry(bridgeLine);
    m_line->setTextFormat(Qt::PlainText);
    m_line->setWordWrap(true);
    m_line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_line->hide();

    m_searching.setSingleShot(true);
    m_searching.setInterval(SearchingShownAfterMs);
    connect(&m_searching, &QTimer::timeout, this,
            [this] { m_line->setText(QStringLiteral("Cerco un ponte\u2026")); });
    connect(&m_bridges, &BridgeWorker::found, this, &DictionaryControls::showBridges);

    if (settings.Dictionary) {
        m_program.SetWordCheck(true);
        startLoading();
    }
}

DictionaryControls::~DictionaryControls() = default;

void DictionaryControls::choose(bool on) {
    if (m_platform.ending())
        return;
    m_program.SetWordCheck(on);
    if (m_remember)
        m_remember(on);
    if (on && !m_program.WordDictionary() && !m_loading)
        startLoading();
    emit stateChanged();
}

void DictionaryControls::startLoading() {
    m_loading = true;
    DictionaryFiles files =
        m_dictionaryPath.empty() ? SystemDictionaryFiles() : DictionaryFilesAt(m_dictionaryPath);
    files.cacheFolder = DefaultCacheFolder();
    m_loader = std::jthread([this, files] {
        auto loaded = std::make_shared<SpellingDictionary::Loaded>(SpellingDictionary::Load(files));
        QMetaObject::invokeMethod(
            this, [this, loaded] { finishLoading(*loaded); }, Qt::QueuedConnection);
    });
}

void DictionaryControls::finishLoading(SpellingDictionary::Loaded& loaded) {
    m_loading = false;
    if (m_waiting)
        m_waiting->quit();
    if (auto* dictionary = std::get_if<std::unique_ptr<SpellingDictionary>>(&loaded)) {
        m_program.SetDictionary(std::shared_ptr<const Dictionary>(std::move(*dictionary)));
    } else {
        // The check stays off; the next time it is chosen the files are read again.
        m_program.SetWordCheck(false);
        m_platform.ShowFailure(std::get<Failure>(loaded));
    }
    emit stateChanged();
}

void DictionaryControls::waitForDictionary() {
    if (!m_loading || !m_program.State().mDizionario.Checked || m_platform.ending())
        return;
    m_program.ShowChainCheckBanner();
    QEventLoop waiting;
    m_waiting = &waiting;
    while (m_loading && !m_platform.ending())
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    m_waiting = nullptr;
}

void DictionaryControls::mirror() {
    const FormState& form = m_program.State();
    m_item->setChecked(form.mDizionario.Checked);
    const std::shared_ptr<const Dictionary>& dictionary = m_program.WordDictionary();
    const Question question{form.List3.Generation(), form.List3.RowCount(), form.List3.Selected(),
                            form.DoubleChain(), dictionary.get()};
    if (m_asked == question)
        return;
    m_asked = question;
    m_searching.stop();
    const std::optional<BrokenStep> step =
        dictionary && form.List3.Visible ? BrokenStepOf(form, question.selected) : std::nullopt;
    if (!step) {
        m_bridges.forget();
        m_line->hide();
        return;
    }
    m_line->clear();
    m_line->show();
    m_searching.start();
    m_bridges.ask(std::string(step->previous), std::string(step->failing), question.doubleChain,
                  dictionary);
}

void DictionaryControls::showBridges(const QStringList& bridges, const QString& longBridge) {
    m_searching.stop();
    m_line->setText(bridgeLineOf(bridges, longBridge));
}

} // namespace catena
