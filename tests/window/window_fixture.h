// What the window tests share: the word file most of them load, and ways to find, click and
// read the controls of a live Form1.
#pragma once

#include "form1.h"
#include "scripted_chooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace catena::test {

// The chain most tests load: one comment line, then 80 words. "CASA" stands at rows 3, 10 and 25
// of List1; a restart at row 12 puts a separator into List4, so the rule errors SOLITARIO, TRE
// and X (List1 rows 14, 16, 79) have their steps at List4 rows 15, 17 and 80.
QByteArray chainFile();
inline constexpr int ChainLines = 81;
inline constexpr int ChainWords = 80;

// Every control of the window, by its name.
QStringList controlNames();
// The names of the controls that are shown.
QSet<QString> shownControls(const Form1& window);

QAbstractItemView* listNamed(const Form1& window, const QString& name);
QStringList rowsOf(const QAbstractItemView* view);
// The row the view highlights, -1 when none; fails the test when it is not also the current row.
int highlightedRow(const QAbstractItemView* view);
// True when the row is wholly inside the view's visible area.
bool rowInView(const QAbstractItemView* view, int row);

// Runs `act` on the modal widget of the given kind once it is up.
template <class Modal>
void whenModal(std::function<void(Modal*)> act) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start(10);
}

// A left click on the row, where the user would click it.
void clickRow(QAbstractItemView* view, int row);
void clickButton(const Form1& window, const QString& name);
// Opens the menu from the menu bar and clicks the item, as the user would.
void clickMenuItem(Form1& window, const QString& menu, const QString& item);

// A window over a temporary report folder, with the chooser answered by the test and messages
// and addresses kept instead of shown.
class WindowUnderTest {
public:
    explicit WindowUnderTest(const QString& reportFolder = {});
    // The same with the settings changed by `adjust` before the window is made, and then read
    // from the settings file at `settingsFile`, when one is named, as the program reads it.
    WindowUnderTest(const QString& reportFolder, const std::function<void(Settings&)>& adjust,
                    const QString& settingsFile = {});

    Form1& window() { return *m_window; }
    // The window's chooser: CARICA and the report folder's item take its answers.
    ScriptedChooser& chooser() { return m_chooser; }
    const QTemporaryDir& files() const { return m_files; }
    QString reportFolder() const { return m_reportFolder; }
    // Writes the file into the temporary folder and returns its full path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;

    // CARICA with the chooser answering this path; DOPPI ?; CATENA ?.
    void load(const QString& path);
    void loadChain() { load(writeFile(QStringLiteral("parole.txt"), chainFile())); }
    void checkDoubles();
    void checkChain();

private:
    QTemporaryDir m_files;
    QString m_reportFolder;
    ScriptedChooser m_chooser;
    std::unique_ptr<Form1> m_window;
};

} // namespace catena::test
