// The window's controls built from the layout's table, its menus and wiring.
#include "form1.h"

#include "access_keys.h"
#include "chain_mode.h"
#include "default_settings.h"
#include "dictionary_controls.h"
#include "form1_geometry.h"
#include "form1_layout.h"
#include "help_viewer.h"
#include "list_box.h"
#include "setter_tools.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace catena {
namespace {

const QString Caption =
    QStringLiteral("Legge un file  *.txt e lo carica in Lista, poi consente di "
                   "verificare i DOPPI ed il rispetto delle REGOLE della CATENA");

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

QString nameOf(const DrawnControl& control) {
    return QString::fromLatin1(control.name.data(), qsizetype(control.name.size()));
}

QString textOf(const Control& control) {
    return QString::fromLocal8Bit(control.Caption.data(), qsizetype(control.Caption.size()));
}

// The width a counter needs for its caption; a pixel either side for the glyphs' edges.
int captionWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text) + 2;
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

Form1::Form1(SettingsFile settings, FileChooser& chooser, QWidget* parent)
    : QMainWindow(parent), m_platform(chooser), m_settings(std::move(settings)),
      m_program(m_platform, m_settings.Values(), static_cast<const QWidget*>(this)) {
    setWindowTitle(Caption);
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("innerArea"));
    area->setMinimumSize(SmallestArea);
    area->setFont(fontOf(Face::Default));
    setCentralWidget(area);

    buildControls(area);
    buildMenus();
    // The word check: its item after the mode items, its bridge line in the band under List3.
    m_dictionary = std::make_unique<DictionaryControls>(
        m_program, m_platform, m_settings.Values(), findChild<QMenu*>(QStringLiteral("Strumenti")),
        area, DrawnControlNamed("Label10").place());
    connect(m_dictionary.get(), &DictionaryControls::stateChanged, this, &Form1::followWordCheck);
    m_dictionary->rememberChoiceWith(
        [this](bool on) { storeSettings([on](Settings& values) { values.Dictionary = on; }); });
    addReportFolderItem(findChild<QMenu*>(QStringLiteral("Strumenti")));
    m_dictionary->attachErrorList(findChild<ListBox*>(QStringLiteral("List3")));
    // The player's words changed: the file loaded is checked again, up to where it was.
    connect(m_dictionary.get(), &DictionaryControls::recheckWanted, this, [this] {
        if (!m_program.State().ChosenFile.empty())
            reload();
    });
    m_setterTools = new SetterTools(m_program, this, findChild<QMenu*>(QStringLiteral("Strumenti")),
                                    [this] { mirrorState(); });
    rememberDrawnPlaces(area); // the bridge line too
    GiveMenusAccessKeys(*this, m_recentMenu);
    buildStatusBand(area);
    setAcceptDrops(true);
    m_drawnSize = QSize(DrawnArea.width(), menuBar()->sizeHint().height() + DrawnArea.height());
    resize(m_drawnSize);
    area->installEventFilter(this); // its resizing places the controls
    m_platform.attachWindow(this, [this] { mirrorState(); });
    m_platform.onBrowserFailure([this](const QString& address) { showHelpViewer(address); });
    mirrorState();
}

Form1::~Form1() {
    delete m_setterTools; // its worker ends before the lists it reads go
    m_dictionary.reset(); // its threads end, and it leaves the bridge line alone
    // The views read the program's lists, so they go first.
    m_platform.attachWindow(nullptr, {});
    delete takeCentralWidget();
}

void Form1::buildControls(QWidget* area) {
    const FormState& s = m_program.State();
    std::vector<FocusPlace> focus;

    struct LabelRow {
        const DrawnControl& drawn;
        const Control& control;
    };
    const LabelRow labels[] = {
        {DrawnControlNamed("nuinput"), s.nuinput},
        {DrawnControlNamed("nuoutput"), s.nuoutput},
        {DrawnControlNamed("nuLett"), s.nuLett},
        {DrawnControlNamed("nuDoppi"), s.nuDoppi},
        {DrawnControlNamed("nuErrori"), s.nuErrori},
        {DrawnControlNamed("nuSconosciute"), s.nuSconosciute},
        {DrawnControlNamed("Label1"), s.Label1},
        {DrawnControlNamed("Label2"), s.Label2},
        {DrawnControlNamed("Label4"), s.Label4},
        {DrawnControlNamed("Label3"), s.Label3},
        {DrawnControlNamed("Label5"), s.Label5},
        {DrawnControlNamed("Label8(3)"), s.Label8[3]},
        {DrawnControlNamed("Label8(2)"), s.Label8[2]},
        {DrawnControlNamed("Label8(1)"), s.Label8[1]},
        {DrawnControlNamed("Label8(0)"), s.Label8[0]},
        {DrawnControlNamed("Label7"), s.Label7},
        {DrawnControlNamed("Label9"), s.Label9},
    };
    for (const LabelRow& row : labels) {
        auto* label = new QLabel(area);
        label->setObjectName(nameOf(row.drawn));
        label->setGeometry(row.drawn.place());
        label->setFont(fontOf(row.drawn.face));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment((row.drawn.align == Align::Centred ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignTop);
        label->setAutoFillBackground(row.drawn.background == Background::Opaque);
        m_labels.push_back({label, &row.control});
    }

    struct ListRow {
        const DrawnControl& drawn;
        const DisplayList& list;
    };
    const ListRow lists[] = {
        {DrawnControlNamed("List1"), s.List1}, {DrawnControlNamed("List2"), s.List2},
        {DrawnControlNamed("List4"), s.List4}, {DrawnControlNamed("List3"), s.List3},
        {DrawnControlNamed("List5"), s.List5},
    };
    for (const ListRow& row : lists) {
        auto* list = new ListBox(row.list, area);
        list->setObjectName(nameOf(row.drawn));
        list->setGeometry(row.drawn.place());
        list->setFont(fontOf(row.drawn.face));
        m_lists.push_back(list);
        if (&row.list == &s.List1 || &row.list == &s.List3 || &row.list == &s.List4)
            list->setRowNote([this, &list = row.list](int shown) { return rowNote(list, shown); });
        focus.push_back({row.drawn.tab, list});
        if (&row.list == &s.List3)
            connect(list, &ListBox::rowChosen, this, &Form1::chooseList3Row);
        else
            connect(list, &ListBox::rowChosen, this,
                    [this, &list = row.list](int chosen) { highlightRow(list, chosen); });
    }

    struct ButtonRow {
        const DrawnControl& drawn;
        const Control& control;
        QColor colour;
        void (Program::*command)();
    };
    const ButtonRow buttons[] = {
        {DrawnControlNamed("CmdVai"), s.CmdVai, QColor(255, 192, 192), &Program::LoadWordFile},
        {DrawnControlNamed("CmdDoppi"), s.CmdDoppi, QColor(128, 255, 128), &Program::CheckDoubles},
        {DrawnControlNamed("CmdCatena"), s.CmdCatena, QColor(192, 192, 255), &Program::CheckChain},
        {DrawnControlNamed("CmdEsci"), s.CmdEsci, QColor(255, 255, 128),
         &Program::WriteReportsAndQuit},
    };
    for (const ButtonRow& row : buttons) {
        auto* button = new QPushButton(area);
        button->setObjectName(nameOf(row.drawn));
        button->setGeometry(row.drawn.place());
        button->setFont(fontOf(row.drawn.face));
        button->setStyleSheet(buttonStyle(row.colour));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(true); // Enter presses the focused button, as Space does
        m_buttons.push_back({button, &row.control});
        focus.push_back({row.drawn.tab, button});
        connect(button, &QPushButton::clicked, this,
                [this, command = row.command] { run(command); });
    }

    // The wait banners stand over the columns they replace.
    for (const char* banner : {"Label7", "Label9"})
        area->findChild<QLabel*>(QString::fromLatin1(banner))->raise();
    setFocusOrder(std::move(focus));
}

void Form1::rememberDrawnPlaces(QWidget* area) {
    for (QWidget* control : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        m_placed.push_back({control, control->geometry(), control->font()});
    for (const char* name :
         {"nuinput", "nuoutput", "nuSconosciute", "nuLett", "nuDoppi", "nuErrori"}) {
        auto* label = area->findChild<QLabel*>(QString::fromLatin1(name));
        m_counters.push_back({label, label->geometry(), label->font()});
    }
}

QRect Form1::placeNow(const QString& name, const QRect& drawn) const {
    const QSize area = centralWidget()->size();
    return ScaledPlace(followedPlace(name, drawn, LayoutArea(area)), ContentScale(area));
}

QFont Form1::fontNow(const QFont& drawn) const {
    const double scale = ContentScale(centralWidget()->size());
    if (scale >= 1.0)
        return drawn;
    QFont font = drawn;
    font.setPointSizeF(drawn.pointSizeF() * scale);
    return font;
}

void Form1::placeControls() {
    for (const PlacedControl& control : m_placed) {
        const QRect place = placeNow(control.widget->objectName(), control.drawn);
        control.widget->setGeometry(place);
        QFont font = fontNow(control.font);
        // Glyphs do not shrink in step with their point size: a label whose text fits its line
        // as drawn keeps it on one line when drawn smaller.
        if (const auto* label = qobject_cast<QLabel*>(control.widget);
            label && font != control.font) {
            const QString text = label->text();
            auto width = [&text](const QFont& of) {
                return QFontMetrics(of).horizontalAdvance(text);
            };
            if (width(control.font) <= control.drawn.width()) {
                while (width(font) > place.width() && font.pointSizeF() > 1)
                    font.setPointSizeF(font.pointSizeF() - 0.25);
            }
        }
        if (control.widget->font() != font)
            control.widget->setFont(font);
    }
    fitCounters();
    placeStatusBand();
}

// Each counter, from its followed place, is as wide as its caption and never narrower than drawn,
// up to the next counter on its row (the area's edge for the last one). When a caption does not
// fit there, the counters shown all take the smaller font it needs, so that the row reads at one
// size.
void Form1::fitCounters() {
    constexpr qreal SmallestPoints = 3;
    constexpr qreal PointStep = 0.25;
    const QSize area = centralWidget()->size();
    auto placeOf = [this](const Counter& counter) {
        return placeNow(counter.label->objectName(), counter.drawn);
    };
    // Up to the next counter shown (Sconosciute= stands between two others only with the word
    // check on).
    auto roomOf = [&](std::size_t i) {
        std::size_t next = i + 1;
        while (next < m_counters.size() && m_counters[next].label->isHidden())
            ++next;
        const int end = next < m_counters.size() ? placeOf(m_counters[next]).left() : area.width();
        return end - placeOf(m_counters[i]).left();
    };
    qreal points = fontNow(m_counters.front().font).pointSizeF();
    for (std::size_t i = 0; i < m_counters.size(); ++i) {
        const Counter& counter = m_counters[i];
        if (counter.label->isHidden())
            continue;
        QFont font = fontNow(counter.font);
        font.setPointSizeF(points);
        while (captionWidth(font, counter.label->text()) > roomOf(i) &&
               font.pointSizeF() > SmallestPoints)
            font.setPointSizeF(font.pointSizeF() - PointStep);
        points = std::min(points, font.pointSizeF());
    }
    for (std::size_t i = 0; i < m_counters.size(); ++i) {
        const Counter& counter = m_counters[i];
        QFont font = fontNow(counter.font);
        font.setPointSizeF(std::min(points, font.pointSizeF()));
        if (counter.label->font() != font)
            counter.label->setFont(font);
        const QRect place = placeOf(counter);
        const int room = roomOf(i);
        const int width =
            std::min(room, std::max(place.width(), captionWidth(font, counter.label->text())));
        counter.label->setGeometry(place.left(), place.top(), width, place.height());
    }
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
    addCommand(file, "mCarica", QStringLiteral("Carica"), &Program::LoadWordFile)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addFileCommands(file);
    file->addSeparator()->setObjectName(QStringLiteral("msp1"));
    addCommand(file, "mEsci", QStringLiteral("Esci"), &Program::WriteReportsAndQuit)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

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
    run(command, [this, command] { (m_program.*command)(); });
}

void Form1::run(void (Program::*command)(), const std::function<void()>& call) {
    if (command == &Program::CheckChain)
        m_dictionary->waitForDictionary();
    if (command == static_cast<void (Program::*)()>(&Program::LoadWordFile))
        moveToUsefulFolderOnce();
    QWidget* next = nextStepAfter(command);
    const bool nextWasShown = next && next->isVisible();
    const QPointer<QWidget> focused = focusWidget();
    const bool doubleChain = m_program.State().DoubleChain();
    if (!m_platform.ending())
        call();
    if (command == &Program::CheckChain && m_program.State().List4.Visible)
        m_checkedDouble = doubleChain;
    if (m_program.LoadsCompleted() != m_loadsTaken)
        takeLoadedFile();
    mirrorState();
    if (m_platform.ending())
        return;
    // A command that reveals the next step hands it the keyboard. One that hid the focused
    // control while it ran gives the focus back to it, or to the next step, once it is shown.
    const bool parked = focusWidget() == centralWidget();
    if (next && next->isVisible() && (!nextWasShown || parked))
        next->setFocus(Qt::OtherFocusReason);
    else if (parked && focused && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
}

QWidget* Form1::nextStepAfter(void (Program::*command)()) const {
    const char* next = nullptr;
    if (command == static_cast<void (Program::*)()>(&Program::LoadWordFile))
        next = "CmdDoppi";
    else if (command == &Program::CheckDoubles)
        next = "CmdCatena";
    else if (command == &Program::CheckChain)
        next = "List3";
    return next ? centralWidget()->findChild<QWidget*>(QString::fromLatin1(next)) : nullptr;
}

// The word check turned on or off after CATENA ?: the checked chain gains or loses its unknown
// words at once, under CATENA ?'s wait banner from the moment the check is turned on while its
// dictionary is still being read; the window goes on handling its events meanwhile.
void Form1::followWordCheck() {
    // The lists hidden under the banner hand the keyboard to the inner area; it goes back to
    // where it was once the lists are shown again.
    if (!m_program.State().WordCheckWaiting)
        m_focusBeforeWordCheck = focusWidget();
    if (!m_platform.ending())
        m_program.FollowWordCheck();
    mirrorState();
    if (!m_program.State().WordCheckWaiting && focusWidget() == centralWidget() &&
        m_focusBeforeWordCheck && m_focusBeforeWordCheck->isVisible())
        m_focusBeforeWordCheck->setFocus(Qt::OtherFocusReason);
}

void Form1::openHelp(std::string_view page) {
    m_helpPage = QString::fromUtf8(page.data(), qsizetype(page.size()));
    if (!m_platform.ending())
        m_program.OpenHelpPage(page);
    mirrorState();
}

void Form1::showHelpViewer(const QString& address) {
    if (m_platform.ending())
        return;
    const QString installed = QString::fromStdString(
        DefaultSettings(QCoreApplication::applicationDirPath()).HelpSiteBase);
    const QUrl page = LocalHelpPage(address, installed, m_helpPage);
    if (!QFileInfo::exists(page.toLocalFile())) {
        m_platform.ShowMessage(
            QStringLiteral("Il browser non ha aperto la pagina di aiuto, e la pagina non si trova "
                           "nemmeno tra quelle installate: \u00AB%1\u00BB.")
                .arg(page.toLocalFile()));
        return;
    }
    if (!m_helpViewer)
        m_helpViewer = new HelpViewer(this);
    m_helpViewer->showPage(page);
}

void Form1::chooseList3Row(int row) {
    if (!m_platform.ending())
        m_program.SelectList3Row(row);
    mirrorState(true);
}

// Rows of List1, List2 and List4 are only highlighted; the state keeps the highlight.
void Form1::highlightRow(const DisplayList& list, int row) {
    m_program.HighlightRow(list, row);
}

void Form1::mirrorState(bool reveal) {
    const QPointer<QWidget> focused = focusWidget();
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
    fitCounters();
    placeStatusBand();
    // Qt hands the focus of a hidden control to the next one shown, which may be ESCI: while a
    // command runs, the keyboard rests on the inner area, where no key does anything.
    if (focused && focused->isHidden() && centralWidget())
        centralWidget()->setFocus(Qt::OtherFocusReason);
    if (m_dictionary)
        m_dictionary->mirror();
}

void Form1::closeEvent(QCloseEvent* event) {
    m_platform.EndProgram();
    event->accept();
}

void Form1::showStartupFailure(Failure failure) {
    m_startupFailures.push_back(std::move(failure));
    if (windowHandle() && windowHandle()->isExposed())
        queueStartupFailures();
}

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window is on the screen, where the window system placed it, once it is exposed.
    windowHandle()->installEventFilter(this);
}

void Form1::showAtFirstSize() {
    // The frame is known once the window is on the screen; until then it is taken as none.
    resize(
        firstWindowSize(m_drawnSize, minimumSizeHint(), screen()->availableGeometry().size(), {}));
    m_fitOnExpose = true;
    show();
}

void Form1::fitIntoFreeArea() {
    const QRect free = screen()->availableGeometry();
    const QMargins frame = windowHandle()->frameMargins();
    const QSize fitted = firstWindowSize(m_drawnSize, minimumSizeHint(), free.size(), frame);
    if (size() != fitted)
        resize(fitted);
    const QRect outer(frameGeometry().topLeft(), fitted.grownBy(frame));
    if (free.contains(outer))
        return;
    const int left = std::clamp(outer.left(), free.left(),
                                std::max(free.left(), free.right() + 1 - outer.width()));
    const int top = std::clamp(outer.top(), free.top(),
                               std::max(free.top(), free.bottom() + 1 - outer.height()));
    move(left, top);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_statusBand && event->type() == QEvent::MouseButtonPress)
        clickOnStatusBand(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        placeControls();
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        if (std::exchange(m_fitOnExpose, false))
            fitIntoFreeArea();
        queueStartupFailures();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::queueStartupFailures() {
    if (m_startupFailures.empty())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (const Failure& failure : std::exchange(m_startupFailures, {}))
                m_platform.ShowFailure(failure);
        },
        Qt::QueuedConnection);
}

} // namespace catena
