// The program's own viewer of the installed help pages, for when no browser can open them: the
// links between the pages and their anchors work, Indietro and Avanti (or Alt+Left and
// Alt+Right) go back and forward, Esc closes it.
#pragma once

#include <QDialog>
#include <QUrl>

class QTextBrowser;
class QToolButton;

namespace catena {

class HelpViewer final : public QDialog {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the page (a local file, with or without an anchor) and brings the viewer up.
    void showPage(const QUrl& page);
    [[nodiscard]] QTextBrowser* browser() const { return m_browser; }

private:
    void pageChanged();
    void letExamplesWrap();

    QTextBrowser* m_browser;
    QToolButton* m_back;
    QToolButton* m_forward;
};

// The installed page for a help address: the address itself when it names a local file that is
// there, else `page` under `installedBase` (a folder's file address ending in "/").
[[nodiscard]] QUrl LocalHelpPage(const QString& address, const QString& installedBase,
                                 const QString& page);

} // namespace catena
