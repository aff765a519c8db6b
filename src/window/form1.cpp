// The window's layout, menus and wiring. Places are given in twips, as the layout was drawn, and
// taken at 15 twips a pixel.
#include "form1.h"

#include "chain_mode.h"
#include "dictionary_controls.h"
#include "list_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

namespace catena {
namespace {

const QString Caption =
    QStringLiteral("Legge un file  *.txt e lo carica in Lista, poi consente di "
                   "verificare i DOPPI ed il rispetto delle REGOLE della CATENA");

constexpr QRect fromTwips(int left, int top, int width, int height) {
    constexpr int TwipsPerPixel = 15;
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}

enum class Face { Default, Title, Button, List, Banner };
enum class Align { Left, Centred };
enum class Background { Opaque, Transparent };

QFont sansFont(qreal points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The lists keep the step codes in one column, so their font must stay fixed-pitch.
QFont courierFont(qreal points) {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

QFont fontOf(Face face) {
    switch (face) {
    case Face::Default:
        return sansFont(8.25, false);
    case Face::Title:
        return sansFont(9.75, true);
    case Face::Button:
        return sansFont(8.25, true);
    case Face::List:
        return courierFont(14.25);
    case Face::Banner:
        return courierFont(20.25);
    }
    return {};
}

// A style sheet colour shows under every style only together with a border rule of its own.
QString buttonStyle(const QColor& colour) {
    return QStringLiteral("QPushButton { background-color: %1; color: black;"
                          " border: 1px solid #5a5a5a; padding: 0px; }"
                          " QPushButton:focus { border: 2px solid black; }"
                          " QPushButton:pressed { background-color: %2; }")
        .arg(colour.name(), colour.darker(115).name());
}

// Texts are shown as they are: "&" marks no access key.
QString withoutAccessKeys(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

QString textOf(const Control& control) {
    return QString::fromLocal8Bit(control.Caption.data(), qsizetype(control.Caption.size()));
}

void showIf(QWidget* widget, bool visible) {
    if (widget->isHidden() != visible)
        return;
    widget->setVisible(visible);
    // Qt marks a shown child for repainting only once the event loop runs; a repaint in the
    // middle of a command would leave it unpainted where it covers what was not dirty.
    if (visible)
        widget->update();
}

} // namespace

Form1::Form1(Settings settings, QWidget* parent)
    : QMainWindow(parent), m_program(m_platform, settings, static_cast<const QWidget*>(this)) {
    setWindowTitle(Caption);
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("innerArea"));
    area->setFixedSize(InnerWidth, InnerHeight);
    area->setFont(fontOf(Face::Default));
    setCentralWidget(area);

    buildControls(area);
    buildMenus();
    // The word check: its item after the mode items, its bridge line in the band under List3.
    m_dictionary = std::make_unique<DictionaryControls>(
        m_program, m_platform, settings, findChild<QMenu*>(QStringLiteral("Strumenti")), area,
        fromTwips(8520, 9780, 3735, 480));
    connect(m_dictionary.get(), &DictionaryControls::stateChanged, this, [this] { mirrorState(); });
    m_platform.attachWindow(this, [this] { mirrorState(); });
    mirrorState();
}

Form1::~Form1() {
    m_dictionary.reset(); // its threads end, and it leaves the bridge line alone
    // The views read the program's lists, so they go first.
    m_platform.attachWindow(nullptr, {});
    delete takeCentralWidget();
}

void Form1::buildControls(QWidget* area) {
    FormState& s = m_program.State();
    std::vector<FocusPlace> focus;

    struct LabelRow {
        const char* name;
        const Control& control;
        QRect place;
        Face face;
        Align align;
        Background background;
        int tab;
    };
    using enum Align;
    using enum Background;
    const LabelRow labels[] = {
        {"nuinput", s.nuinput, fromTwips(360, 240, 1095, 255), Face::Default, Left, Transparent, 0},
        {"nuoutput", s.nuoutput, fromTwips(2520, 240, 1215, 255), Face::Default, Left, Transparent,
         6},
        {"nuLett", s.nuLett, fromTwips(5520, 240, 1455, 255), Face::Default, Left, Opaque, 7},
        {"nuDoppi", s.nuDoppi, fromTwips(8640, 240, 855, 255), Face::Default, Left, Opaque, 18},
        {"nuErrori", s.nuErrori, fromTwips(10680, 240, 1095, 255), Face::Default, Left, Opaque, 5},
        // The word check's counter, in the gap between nuoutput and nuLett, above the titles.
        {"nuSconosciute", s.nuSconosciute, fromTwips(3810, 240, 1680, 240), Face::Default, Left,
         Opaque, 25},
        {"Label1", s.Label1, fromTwips(960, 480, 2415, 255), Face::Title, Centred, Opaque, 12},
        {"Label2", s.Label2, fromTwips(5280, 480, 1815, 255), Face::Title, Centred, Opaque, 13},
        {"Label4", s.Label4, fromTwips(5160, 480, 2415, 255), Face::Title, Centred, Opaque, 15},
        {"Label3", s.Label3, fromTwips(9240, 480, 1815, 255), Face::Title, Centred, Opaque, 14},
        {"Label5", s.Label5, fromTwips(9240, 480, 2655, 255), Face::Title, Centred, Opaque, 16},
        {"Label8(3)", s.Label8[3], fromTwips(6840, 9960, 1335, 255), Face::Default, Left, Opaque,
         23},
        {"Label8(2)", s.Label8[2], fromTwips(6840, 10200, 1335, 255), Face::Default, Left, Opaque,
         22},
        {"Label8(1)", s.Label8[1], fromTwips(6840, 10440, 1335, 255), Face::Default, Left, Opaque,
         21},
        {"Label8(0)", s.Label8[0], fromTwips(6840, 10680, 1335, 255), Face::Default, Left, Opaque,
         20},
        {"Label7", s.Label7, fromTwips(4680, 4560, 7095, 1095), Face::Banner, Centred, Opaque, 19},
        {"Label9", s.Label9, fromTwips(4680, 4560, 7095, 1095), Face::Banner, Centred, Opaque, 24},
    };
    for (const LabelRow& row : labels) {
        auto* label = new QLabel(area);
        label->setObjectName(QString::fromLatin1(row.name));
        label->setGeometry(row.place);
        label->setFont(fontOf(row.face));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment((row.align == Centred ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignTop);
        label->setAutoFillBackground(row.background == Opaque);
        m_labels.push_back({label, &row.control});
    }

    struct ListRow {
        const char* name;
        DisplayList& list;
        QRect place;
        int tab;
    };
    const ListRow lists[] = {
        {"List1", s.List1, fromTwips(360, 840, 3735, 8880), 2},
        {"List2", s.List2, fromTwips(4440, 840, 3735, 8880), 10},
        {"List4", s.List4, fromTwips(4440, 840, 3615, 8880), 4},
        {"List3", s.List3, fromTwips(8520, 840, 3735, 8880), 11},
        {"List5", s.List5, fromTwips(8520, 840, 3615, 8880), 8},
    };
    for (const ListRow& row : lists) {
        auto* list = new ListBox(row.list, area);
        list->setObjectName(QString::fromLatin1(row.name));
        list->setGeometry(row.place);
        list->setFont(fontOf(Face::List));
        m_lists.push_back(list);
        focus.push_back({row.tab, list});
        if (&row.list == &s.List3)
            connect(list, &ListBox::rowChosen, this, &Form1::chooseList3Row);
        else
            connect(list, &ListBox::rowChosen, this,
                    [this, &list = row.list](int chosen) { highlightRow(list, chosen); });
    }

    struct ButtonRow {
        const char* name;
        const Control& control;
        QRect place;
        QColor colour;
        int tab;
        void (Program::*command)();
    };
    const ButtonRow buttons[] = {
        {"CmdVai", s.CmdVai, fromTwips(360, 10320, 1095, 525), QColor(255, 192, 192), 1,
         &Program::LoadWordFile},
        {"CmdDoppi", s.CmdDoppi, fromTwips(4440, 10320, 1095, 525), QColor(128, 255, 128), 17,
         &Program::CheckDoubles},
        {"CmdCatena", s.CmdCatena, fromTwips(8640, 10320, 1095, 525), QColor(192, 192, 255), 3,
         &Program::CheckChain},
        {"CmdEsci", s.CmdEsci, fromTwips(10920, 10320, 1095, 525), QColor(255, 255, 128), 9,
         &Program::WriteReportsAndQuit},
    };
    for (const ButtonRow& row : buttons) {
        auto* button = new QPushButton(area);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(row.place);
        button->setFont(fontOf(Face::Button));
        button->setStyleSheet(buttonStyle(row.colour));
        button->setFocusPolicy(Qt::StrongFocus);
        m_buttons.push_back({button, &row.control});
        focus.push_back({row.tab, button});
        connect(button, &QPushButton::clicked, this,
                [this, command = row.command] { run(command); });
    }

    // The wait banners stand over the columns they replace.
    for (const char* banner : {"Label7", "Label9"})
        area->findChild<QLabel*>(QString::fromLatin1(banner))->raise();
    setFocusOrder(std::move(focus));
}

void Form1::setFocusOrder(std::vector<FocusPlace> places) {
    std::sort(places.begin(), places.end(),
              [](const FocusPlace& a, const FocusPlace& b) { return a.tab < b.tab; });
    for (std::size_t i = 1; i < places.size(); ++i)
        QWidget::setTabOrder(places[i - 1].widget, places[i].widget);
    places.front().widget->setFocus(Qt::OtherFocusReason);
}

QAction* Form1::addCommand(QMenu* menu, const char* name, const QString& text,
                           void (Program::*command)()) {
    QAction* action = menu->addAction(withoutAccessKeys(text));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    return action;
}

void Form1::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mFile"));
    addCommand(file, "mCarica", QStringLiteral("Carica"), &Program::LoadWordFile);
    file->addSeparator()->setObjectName(QStringLiteral("msp1"));
    addCommand(file, "mEsci", QStringLiteral("Esci"), &Program::WriteReportsAndQuit);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Strumenti"));
    tools->setObjectName(QStringLiteral("Strumenti"));
    m_mCatenaSemplice = addCommand(tools, "mCatenaSemplice", QStringLiteral("Catena semplice"),
                                   &Program::SelectSimpleChain);
    m_mCatenaDoppia = addCommand(tools, "mCatenaDoppia", QStringLiteral("Catena doppia"),
                                 &Program::SelectDoubleChain);
    m_mCatenaSemplice->setCheckable(true);
    m_mCatenaDoppia->setCheckable(true);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Aiuto"));
    help->setObjectName(QStringLiteral("Aiuto"));
    QAction* instructions = help->addAction(QStringLiteral("Istruzioni del programma"));
    instructions->setObjectName(QStringLiteral("mAiutoF1"));
    instructions->setShortcut(QKeySequence(Qt::Key_F1));
    connect(instructions, &QAction::triggered, this, [this] { openHelp(InstructionsPage); });
    help->addSeparator()->setObjectName(QStringLiteral("msp2"));
    QAction* game = help->addAction(QStringLiteral("Descrizione del gioco"));
    game->setObjectName(QStringLiteral("mDesGioco"));
    connect(game, &QAction::triggered, this, [this] { openHelp(GameDescriptionPage); });
}

void Form1::run(void (Program::*command)()) {
    if (command == &Program::CheckChain)
        m_dictionary->waitForDictionary();
    if (!m_platform.ending())
        (m_program.*command)();
    mirrorState();
}

void Form1::setSettingsFile(const QString& path) {
    m_dictionary->setSettingsFile(path);
}

void Form1::openHelp(std::string_view page) {
    if (!m_platform.ending())
        m_program.OpenHelpPage(page);
    mirrorState();
}

void Form1::chooseList3Row(int row) {
    if (!m_platform.ending())
        m_program.SelectList3Row(row);
    mirrorState(true);
}

// Rows of List1, List2 and List4 are only highlighted; the state keeps the highlight.
void Form1::highlightRow(DisplayList& list, int row) {
    list.SetSelected(row);
}

void Form1::mirrorState(bool reveal) {
    for (const LabelBinding& binding : m_labels) {
        const QString text = textOf(*binding.control);
        if (binding.label->text() != text)
            binding.label->setText(text);
        showIf(binding.label, binding.control->Visible);
    }
    for (const ButtonBinding& binding : m_buttons) {
        const QString text = withoutAccessKeys(textOf(*binding.control));
        if (binding.button->text() != text)
            binding.button->setText(text);
        showIf(binding.button, binding.control->Visible);
    }
    for (ListBox* list : m_lists)
        list->mirror(reveal);
    const FormState& state = m_program.State();
    m_mCatenaSemplice->setChecked(state.mCatenaSemplice.Checked);
    m_mCatenaDoppia->setChecked(state.mCatenaDoppia.Checked);
    if (m_dictionary)
        m_dictionary->mirror();
}

void Form1::closeEvent(QCloseEvent* event) {
    m_platform.EndProgram();
    event->accept();
}

} // namespace catena
