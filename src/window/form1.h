// Form1, the program's one window: every control at its place, the menus, and each click wired
// to its command. The working state belongs to the program; the window mirrors it after each
// command and whenever a command lets the window repaint or handle its events.
#pragma once

#include "program.h"
#include "qt_platform.h"
#include "settings_file.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QFileSystemWatcher;
class QLabel;
class QPushButton;

namespace catena {

class DictionaryControls;
class SetterTools;
class HelpViewer;
class ListBox;

class Form1 final : public QMainWindow {
    Q_OBJECT

public:
    // The window keeps the settings file: the recent files, the word check's item and the report
    // folder write their keys into it. CARICA's file and the report folder (Strumenti ->
    // "Cartella dei resoconti…") are chosen with `chooser`, which outlives the window.
    Form1(SettingsFile settings, FileChooser& chooser, QWidget* parent = nullptr);
    ~Form1() override;

    // Shows the window at the size the layout was drawn for when the screen's free area holds it
    // with its frame, else at the largest size that fits.
    void showAtFirstSize();
    // Tells the user of a failure found before the window opened, once the window is on the
    // screen, so that the message stands centred over it.
    void showStartupFailure(Failure failure);

    // Loads the named file as CARICA does once the user has chosen it in the dialog.
    void openFile(const QString& path);
    // The same for a path in the system's bytes, which Qt's names cannot always hold.
    void openPath(const std::string& path);

    [[nodiscard]] QtPlatform& platform() { return m_platform; }
    [[nodiscard]] Program& program() { return m_program; }
    [[nodiscard]] const Program& program() const { return m_program; }
    [[nodiscard]] const SettingsFile& settings() const { return m_settings; }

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
        QFont font; // as drawn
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
    // The place, in the inner area as it is now, of the control drawn at `drawn`: the layout
    // followed for the area, scaled down with the content when the area is small.
    [[nodiscard]] QRect placeNow(const QString& name, const QRect& drawn) const;
    // The font drawn as `drawn`, at the content's scale.
    [[nodiscard]] QFont fontNow(const QFont& drawn) const;
    void fitCounters();
    void fitIntoFreeArea();
    QAction* addCommand(QMenu* menu, const char* name, const QString& text,
                        void (Program::*command)());

    void run(void (Program::*command)());
    // The same with the command called as `call` does (a load of a named file).
    void run(void (Program::*command)(), const std::function<void()>& call);
    // The control the keyboard goes on with once the command has run; null when none.
    [[nodiscard]] QWidget* nextStepAfter(void (Program::*command)()) const;
    // The state changed outside a command, by the word check: the checked chain follows it.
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
    struct ListPlace {
        RowIndex selected;
        std::string text; // the selected row's text
        int scroll;
    };
    [[nodiscard]] std::vector<ListPlace> listPlaces() const;
    void restoreListPlaces(const std::vector<ListPlace>& places);
    void saveReports();
    void openRecentFile(const std::string& path);
    void fillRecentMenu();
    // After a load that read its file to the end: the recent list, the watcher and the notices.
    void takeLoadedFile();
    void watchedFileChanged(const QString& path);
    void showStatus();
    void placeStatusBand();
    void clickOnStatusBand(const QPoint& at);
    [[nodiscard]] RowIndex rowAtLine(std::int64_t line) const;
    [[nodiscard]] QString rowNote(const DisplayList& list, int row) const;
    [[nodiscard]] QString unknownWordNote(int row) const;

    // The settings file (form1_settings.cpp): a change of the values goes into it; the first
    // failure to write it is told, the later ones are not.
    void storeSettings(const std::function<void(Settings&)>& change);
    // Strumenti -> "Cartella dei resoconti…".
    void addReportFolderItem(QMenu* tools);
    void chooseReportFolder();
    // Before the first CARICA of a window started in "/" or the home folder: the chooser opens
    // in the folder of the most recent file that still exists, else in the report folder.
    void moveToUsefulFolderOnce();

    QtPlatform m_platform;
    SettingsFile m_settings;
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

    bool m_settingsFailureTold = false;
    bool m_chooserFolderChecked = false;
    QMenu* m_recentMenu = nullptr;
    QLabel* m_statusBand = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QString m_loadedFile;                // as the toolkit names it; "" before any load
    QStringList m_loadNotices;           // of the last load, in Italian
    QStringList m_bandNotices;           // as the band shows them, one a paragraph
    QString m_cutNotice;                 // the notice of the first cut word; "" when none
    std::int64_t m_cutLine = 0;          // the file's line of that word
    QString m_lastSaved;                 // where Salva i resoconti put the reports last
    bool m_fileChanged = false;          // the loaded file changed on disk since it was loaded
    bool m_fileGone = false;             // and is no longer there
    std::optional<bool> m_checkedDouble; // the mode CATENA ? ran in last: true for the double
    std::uint64_t m_loadsTaken = 0;
    std::unique_ptr<DictionaryControls> m_dictionary;
    QPointer<QWidget> m_focusBeforeWordCheck; // where the keyboard was before its wait
    SetterTools* m_setterTools = nullptr;     // a child of the window
    QString m_helpPage; // the page asked for last, as the help folder names it
    QPointer<HelpViewer> m_helpViewer;
};

} // namespace catena
