// Form1, the program's one window: every control at its place, the menus, and each click wired
// to its command. The working state belongs to the program; the window mirrors it after each
// command and whenever a command lets the window repaint or handle its events.
#pragma once

#include "program.h"
#include "qt_platform.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QAction;
class QFileSystemWatcher;
class QLabel;
class QPushButton;

namespace catena {

class DictionaryControls;
class HelpViewer;
class ListBox;

class Form1 final : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(Settings settings, QWidget* parent = nullptr);
    ~Form1() override;

    // Shows the window at the size the layout was drawn for when the screen's free area holds it
    // with its frame, else at the largest size that fits.
    void showAtFirstSize();
    // Tells the user of a failure found before the window opened, once the window is on the
    // screen, so that the message stands centred over it.
    void showStartupFailure(Failure failure);

    // Loads the file as CARICA does once the user has chosen it in the dialog.
    void openFile(const QString& path);
    // The settings file that keeps the recent files; without one they last for this run only.
    void useSettingsFile(const QString& path);

    [[nodiscard]] QtPlatform& platform() { return m_platform; }
    [[nodiscard]] Program& program() { return m_program; }
    [[nodiscard]] const Program& program() const { return m_program; }
    // The settings file where the word check's item remembers its check mark.
    void setSettingsFile(const QString& path);

protected:
    // Closing the window ends the program at once, without reports.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct LabelBinding {
        QLabel* label;
        const Control* control;
    };
    struct ButtonBinding {
        QPushButton* button;
        const Control* control;
    };
    struct FocusPlace {
        int tab;
        QWidget* widget;
    };
    struct PlacedControl {
        QWidget* widget;
        QRect drawn;
    };
    struct Counter {
        QLabel* label;
        QRect drawn;
        QFont font; // as drawn
    };

    void buildControls(QWidget* area);
    void buildMenus();
    void setFocusOrder(std::vector<FocusPlace> places);
    void rememberDrawnPlaces(QWidget* area);
    // Every control at its place for the inner area's present size.
    void placeControls();
    void fitCounters();
    void fitIntoFreeArea();
    QAction* addCommand(QMenu* menu, const char* name, const QString& text,
                        void (Program::*command)());

    void run(void (Program::*command)());
    // The control the keyboard goes on with once the command has run; null when none.
    [[nodiscard]] QWidget* nextStepAfter(void (Program::*command)()) const;
    void followWordCheck();
    void openHelp(std::string_view page);
    // The help page in the program's own viewer, when the browser could not open its address.
    void showHelpViewer(const QString& address);
    void chooseList3Row(int row);
    void highlightRow(const DisplayList& list, int row);
    // Brings every control, list and check mark up to the working state; `reveal` scrolls every
    // selected row into view, also one that did not change.
    void mirrorState(bool reveal = false);
    void queueStartupFailures();

    // The File menu's own commands (form1_files.cpp).
    void addFileCommands(QMenu* file);
    void buildStatusBand(QWidget* area);
    void reload();
    void saveReports();
    void openRecentFile(const QString& path);
    void fillRecentMenu();
    // After a load that read its file to the end: the recent list, the watcher, the notices and
    // the line of each row.
    void takeLoadedFile();
    void watchedFileChanged(const QString& path);
    void showStatus();
    void placeStatusBand();
    void clickOnStatusBand(const QPoint& at);
    [[nodiscard]] QString rowNote(const DisplayList& list, int row) const;

    QtPlatform m_platform;
    Program m_program;
    std::vector<LabelBinding> m_labels;
    std::vector<ButtonBinding> m_buttons;
    std::vector<ListBox*> m_lists;
    QAction* m_mCatenaSemplice = nullptr;
    QAction* m_mCatenaDoppia = nullptr;
    std::vector<Failure> m_startupFailures;
    std::vector<PlacedControl> m_placed;
    std::vector<Counter> m_counters; // along their row, left to right
    QSize m_drawnSize;               // the window as drawn, menu bar and inner area
    bool m_fitOnExpose = false;

    QString m_settingsFile;
    QStringList m_recentFiles;
    QMenu* m_recentMenu = nullptr;
    QLabel* m_statusBand = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QString m_loadedFile;                 // as the toolkit names it; "" before any load
    QStringList m_loadNotices;            // of the last load, in Italian
    QStringList m_bandNotices;            // as the band shows them, one a paragraph
    QString m_cutNotice;                  // the notice of the first cut word; "" when none
    std::int64_t m_cutLine = 0;           // the file's line of that word
    QString m_lastSaved;                  // where Salva i resoconti put the reports last
    bool m_fileChanged = false;           // the loaded file changed on disk since it was loaded
    std::optional<bool> m_checkedDouble;  // the mode CATENA ? ran in last: true for the double
    std::vector<std::int64_t> m_rowLines; // the file's line of each row of List1
    std::uint64_t m_loadsTaken = 0;
    std::unique_ptr<DictionaryControls> m_dictionary;
    QString m_helpPage; // the page asked for last, as the help folder names it
    QPointer<HelpViewer> m_helpViewer;
};

} // namespace catena
