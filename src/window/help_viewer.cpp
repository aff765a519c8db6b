#include "help_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace catena {

HelpViewer::HelpViewer(QWidget* parent)
    : QDialog(parent), m_browser(new QTextBrowser(this)), m_back(new QToolButton(this)),
      m_forward(new QToolButton(this)) {
    setObjectName(QStringLiteral("helpViewer"));
    setModal(false);
    resize(760, 560);
    m_browser->setObjectName(QStringLiteral("helpPage"));
    m_browser->setOpenExternalLinks(true); // addresses outside the pages go to the system
    // A long example without spaces (a line of JSON) breaks where it must, as overflow-wrap
    // breaks it in a browser, instead of making the page scroll sideways.
    m_browser->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_back->setObjectName(QStringLiteral("helpBack"));
    m_back->setText(QStringLiteral("\u2190 Indietro"));
    m_back->setToolTip(QStringLiteral("Pagina precedente (Alt+Sinistra)"));
    m_forward->setObjectName(QStringLiteral("helpForward"));
    m_forward->setText(QStringLiteral("Avanti \u2192"));
    m_forward->setToolTip(QStringLiteral("Pagina successiva (Alt+Destra)"));
    for (QToolButton* button : {m_back, m_forward})
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated,
            m_browser, &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated,
            m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::historyChanged, this, &HelpViewer::pageChanged);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::letExamplesWrap);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::pageChanged);
    pageChanged();
}

void HelpViewer::showPage(const QUrl& page) {
    m_browser->setSource(page);
    pageChanged();
    show();
    raise();
    activateWindow();
    m_browser->setFocus(Qt::OtherFocusReason);
}

void HelpViewer::pageChanged() {
    m_back->setEnabled(m_browser->isBackwardAvailable());
    m_forward->setEnabled(m_browser->isForwardAvailable());
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Aiuto \u2013 catena") : title);
}

// Qt keeps every line of a <pre> on one line whatever the page's style says; the pages' examples
// are pre-wrap (their spaces kept, their lines wrapped), which is what the viewer shows.
void HelpViewer::letExamplesWrap() {
    QTextDocument* page = m_browser->document();
    QTextCursor all(page);
    all.select(QTextCursor::Document);
    QTextBlockFormat wrapping;
    wrapping.setNonBreakableLines(false);
    all.mergeBlockFormat(wrapping);
    page->setModified(false);
}

QUrl LocalHelpPage(const QString& address, const QString& installedBase, const QString& page) {
    const QUrl url(address);
    if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
        return url;
    return QUrl(installedBase).resolved(QUrl(page));
}

} // namespace catena
