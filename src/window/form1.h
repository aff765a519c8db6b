// Form1, the program's one window: every control at its place, the menus, and each click wired
// to its command. The working state belongs to the program; the window mirrors it after each
// command and whenever a command lets the window repaint or handle its events.
#pragma once

#include "program.h"
#include "qt_platform.h"

#include <QMainWindow>
#include <memory>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QPushButton;

namespace catena {

class DictionaryControls;
class ListBox;

class Form1 final : public QMainWindow {
    Q_OBJECT

public:
    // The inner area below the menu bar, in pixels (12570 x 10995 twips).
    static constexpr int InnerWidth = 838;
    static constexpr int InnerHeight = 733;

    explicit Form1(Settings settings, QWidget* parent = nullptr);
    ~Form1() override;

    [[nodiscard]] QtPlatform& platform() { return m_platform; }
    [[nodiscard]] Program& program() { return m_program; }
    [[nodiscard]] const Program& program() const { return m_program; }
    // The settings file where the word check's item remembers its check mark.
    void setSettingsFile(const QString& path);

protected:
    // Closing the window ends the program at once, without reports.
    void closeEvent(QCloseEvent* event) override;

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

    void buildControls(QWidget* area);
    void buildMenus();
    void setFocusOrder(std::vector<FocusPlace> places);
    QAction* addCommand(QMenu* menu, const char* name, const QString& text,
                        void (Program::*command)());

    void run(void (Program::*command)());
    void openHelp(std::string_view page);
    void chooseList3Row(int row);
    void highlightRow(DisplayList& list, int row);
    // Brings every control, list and check mark up to the working state; `reveal` scrolls every
    // selected row into view, also one that did not change.
    void mirrorState(bool reveal = false);

    QtPlatform m_platform;
    Program m_program;
    std::vector<LabelBinding> m_labels;
    std::vector<ButtonBinding> m_buttons;
    std::vector<ListBox*> m_lists;
    QAction* m_mCatenaSemplice = nullptr;
    QAction* m_mCatenaDoppia = nullptr;
    std::unique_ptr<DictionaryControls> m_dictionary;
};

} // namespace catena
