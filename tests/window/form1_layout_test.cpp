// The window as drawn: every control's place, size, text, font and visibility at start, the
// caption, the inner area, the focus order, the button colours and the menus.
#include "form1_layout.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

using namespace catena;
using namespace catena::test;

namespace {

// A caption as the menu draws it: the access key's "&" is an underline.
QString shownText(QString caption) {
    // The caption comes in by value, so the removal edits a copy and leaves the menu's own text
    // alone. Every "&" goes, so a doubled one would vanish as well.
    return caption.remove(u'&');
}

// The font a control is expected to ask for. The order of families matters, since the tests
// compare it entry by entry with the first two families of the control's font.
struct DrawnFace {
    QStringList families;
    qreal points;
    bool bold;
};

// Turns a face of the layout table into the font the tests expect. A face without a case falls
// through to the empty result, whose family list matches nothing, so the font checks then fail
// instead of passing unnoticed.
DrawnFace drawnFace(Face face) {
    const QStringList sans = {"MS Sans Serif", "Liberation Sans"};
    const QStringList courier = {"Courier New", "Liberation Mono"};
    switch (face) {
    case Face::Default:
        return {sans, 8.25, false};
    case Face::Title:
        return {sans, 9.75, true};
    case Face::Button:
        return {sans, 8.25, true};
    case Face::List:
        return {courier, 14.25, false};
    case Face::Banner:
        return {courier, 20.25, false};
    }
    return {};
}

// The casts pick the widget type at run time. A control that is neither label nor button, such as
// a list, yields an empty text.
QString textOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->text();
    return {};
}

// The control of the window's layout table called `name`; null when there is none.
const DrawnControl* drawnControl(std::string_view name) {
    // A plain linear search by exact, case-sensitive name; if two entries shared a name, the first
    // would be found.
    const auto found =
        std::find_if(std::begin(DrawnControls), std::end(DrawnControls),
                     [name](const DrawnControl& drawn) { return drawn.name == name; });
    // The pointer leads into the table itself, not to a copy, so it does not depend on the
    // lifetime of the name that was searched for.
    return found == std::end(DrawnControls) ? nullptr : &*found;
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot whose name ends in _data
// fills a table first, and the slot without that ending then runs once for each row. Each run
// builds its own WindowUnderTest, so no window state passes from one row to the next; the
// application's style is shared and has to be put back by the test that changes it.
class Form1LayoutTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the others, so the writable locations of QStandardPaths
    // already point to test folders when the first window is built.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void controls_matchTheLayout_data();
    void controls_matchTheLayout();
    void wellKnownPlaces_areTheDrawnOnes_data();
    void wellKnownPlaces_areTheDrawnOnes();
    void caption_isExact();
    void innerArea_isBelowTheMenuBar();
    void resizing_followsTheArea_data();
    void resizing_followsTheArea();
    void scaledDown_drawsTheLayoutSmallerAsOne_data();
    void scaledDown_drawsTheLayoutSmallerAsOne();
    void focusOrder_followsTheTabColumn();
    void buttons_showTheirColourUnderEveryStyle_data();
    void buttons_showTheirColourUnderEveryStyle();
    void menus_matchTheMenuTable();
    void buttonsHaveNoAccessKey_menusHaveOneEach();
};

// Before adding a row, this checks that the layout table, controlNames() and the start table name
// the same controls. A control added in one place has to be added in the others.
void Form1LayoutTest::controls_matchTheLayout_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");

    // What each control of the layout shows at start: its caption, and whether it is shown.
    const std::map<std::string_view, std::pair<const char*, bool>> atStart = {
        {"nuinput", {"RigheT=", true}},
        {"nuoutput", {"RigheQui=", true}},
        {"nuLett", {"RigheQui=", false}},
        {"nuDoppi", {"ErrDoppi=", false}},
        {"nuErrori", {"ErrRegole=", false}},
        {"nuSconosciute", {"Sconosciute=", false}},
        {"Label1", {"ORIGINALE PULITO", true}},
        {"Label2", {"ALFABETICO", false}},
        {"Label4", {"VERIFICA  REGOLE.", false}},
        {"Label3", {"ERRORI", false}},
        {"Label5", {"MOSTRA ERR. CATENA", false}},
        {"List1", {"", true}},
        {"List2", {"", false}},
        {"List4", {"", false}},
        {"List3", {"", false}},
        {"List5", {"", false}},
        {"Label8(3)", {"#   Modifica", false}},
        {"Label8(2)", {"+    Aggiunta", false}},
        {"Label8(1)", {"-     Cancellazione", false}},
        {"Label8(0)", {"@   Anagramma", false}},
        {"CmdVai", {"CARICA", true}},
        {"CmdDoppi", {"DOPPI ?", false}},
        {"CmdCatena", {"CATENA ?", false}},
        {"CmdEsci", {"ESCI", true}},
        {"Label7", {"CREAZIONE LISTA ALFABETICA   ATTENDERE UN ATTIMO !", false}},
        {"Label9", {"CREAZIONE LISTA REGOLE   ATTENDERE UN ATTIMO !", false}},
        {"Label10", {"", false}},
    };
    // The equal count catches a start entry that has no control in the layout table; the loop over
    // DrawnControls below catches the opposite case.
    QCOMPARE(std::size(DrawnControls), atStart.size());
    // The temporary string lives until the end of the statement, which is long enough for the
    // search that views it.
    for (const QString& name : controlNames())
        QVERIFY2(drawnControl(name.toStdString()), qPrintable(name));
    for (const DrawnControl& drawn : DrawnControls) {
        // The pointer from data() is also used as a C string in the message and the row name, so
        // the names in the layout table must end with a null character, as string literals do.
        const auto start = atStart.find(drawn.name);
        QVERIFY2(start != atStart.end(), drawn.name.data());
        // The row's tag is the control's name, and the test reads it back to find both the table
        // entry and the widget. A changed tag would therefore break the lookup, not just the
        // report.
        QTest::addRow("%s", drawn.name.data())
            << QString::fromLatin1(start->second.first) << start->second.second;
    }
}

// Each control as the window's layout table draws it: its place, its face, and a label's
// alignment and background; and its caption and visibility at start.
void Form1LayoutTest::controls_matchTheLayout() {
    QFETCH(QString, text);
    QFETCH(bool, shown);
    const DrawnControl* drawn = drawnControl(QTest::currentDataTag());
    QVERIFY(drawn);

    WindowUnderTest test;
    const Form1& window = test.window();
    const auto* control = window.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    // geometry() is relative to the parent. The comparison with the drawn place holds only if the
    // control sits directly in the central area and not in a nested widget.
    QCOMPARE(control->parentWidget(), window.centralWidget());

    QCOMPARE(control->geometry(), drawn->place());
    QCOMPARE(textOf(control), text);
    // isVisible() is true only when the window is showing too, so the rows marked as shown also
    // need WindowUnderTest to have shown the window.
    QCOMPARE(control->isVisible(), shown);

    const DrawnFace wanted = drawnFace(drawn->face);
    const QFont font = control->font();
    // Only the first two families are compared, so the font may name further fallbacks after them.
    QCOMPARE(font.families().mid(0, 2), wanted.families);
    QCOMPARE(font.pointSizeF(), wanted.points);
    QCOMPARE(font.bold(), wanted.bold);
    // font() tells what was asked for, QFontInfo what the system really supplied. A machine with
    // neither family fails here and the message names the substitute.
    QVERIFY2(wanted.families.contains(QFontInfo(font).family()),
             qPrintable("resolved to " + QFontInfo(font).family()));
    if (drawn->face == Face::List)
        QVERIFY(QFontInfo(font).fixedPitch());

    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // The mask drops the vertical flags, so the vertical alignment is left unchecked. A label
        // that is not Centred must be exactly left aligned.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                 drawn->align == Align::Centred ? Qt::AlignHCenter : Qt::AlignLeft);
        // A label fills its own background only when the table calls it Opaque; otherwise what
        // lies behind it shows through.
        QCOMPARE(label->autoFillBackground(), drawn->background == Background::Opaque);
        QVERIFY(label->wordWrap());
        // With plain text a caption is drawn as the characters it holds, whereas the automatic
        // format could take some texts for markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

// A few places and faces as the layout gives them, in twips, read off the controls: a wrong
// entry of the table shows here.
void Form1LayoutTest::wellKnownPlaces_areTheDrawnOnes_data() {
    // The rectangle holds x, y, width and height in twips. At 1440 twips to an inch and 96 pixels
    // to an inch, 15 twips make one pixel.
    QTest::addColumn<QRect>("twips");
    // The face travels as an int and is cast back to Face in the test.
    QTest::addColumn<int>("face");
    QTest::addRow("List1") << QRect(360, 840, 3735, 8880) << int(Face::List);
    QTest::addRow("List4") << QRect(4440, 840, 3615, 8880) << int(Face::List);
    QTest::addRow("nuErrori") << QRect(10680, 240, 1095, 255) << int(Face::Default);
    QTest::addRow("Label5") << QRect(9240, 480, 2655, 255) << int(Face::Title);
    QTest::addRow("Label8(0)") << QRect(6840, 10680, 1335, 255) << int(Face::Default);
    QTest::addRow("CmdEsci") << QRect(10920, 10320, 1095, 525) << int(Face::Button);
    QTest::addRow("Label9") << QRect(4680, 4560, 7095, 1095) << int(Face::Banner);
}

void Form1LayoutTest::wellKnownPlaces_areTheDrawnOnes() {
    QFETCH(QRect, twips);
    QFETCH(int, face);
    WindowUnderTest test;
    const auto* control =
        test.window().findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    // Each number in the rows is a multiple of 15, so the integer division loses nothing. List1,
    // for example, becomes left 360 / 15 = 24, top 56, width 249 and height 592.
    QCOMPARE(control->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    const DrawnFace wanted = drawnFace(Face(face));
    QCOMPARE(control->font().pointSizeF(), wanted.points);
    QCOMPARE(control->font().bold(), wanted.bold);
    QCOMPARE(control->font().families().mid(0, 2), wanted.families);
}

void Form1LayoutTest::caption_isExact() {
    WindowUnderTest test;
    const QString caption = test.window().windowTitle();
    // The two literals join into one string. Both the double space after "file" and the space at
    // the end of the first part belong to the caption.
    QCOMPARE(caption,
             QStringLiteral("Legge un file  *.txt e lo carica in Lista, poi consente di "
                            "verificare i DOPPI ed il rispetto delle REGOLE della CATENA"));
    // Each of the two parts has 59 characters, which gives 118; the count shows a lost or added
    // space that is hard to see in the text.
    QCOMPARE(caption.size(), 118);
}

void Form1LayoutTest::innerArea_isBelowTheMenuBar() {
    WindowUnderTest test;
    Form1& window = test.window();
    const QWidget* area = window.centralWidget();
    // The drawn inner size, 838 x 733, is the base for the resizing tests as well.
    QCOMPARE(area->size(), QSize(838, 733));
    // The menu bar's height depends on the style and the font, so it is read from the window
    // rather than written as a number.
    QCOMPARE(area->mapTo(&window, QPoint(0, 0)), QPoint(0, window.menuBar()->height()));
    // The window's height is the menu bar plus the area and nothing more, so a status bar or tool
    // bar taking up room would fail here.
    QCOMPARE(window.size(), QSize(838, window.menuBar()->height() + 733));
}

void Form1LayoutTest::resizing_followsTheArea_data() {
    QTest::addColumn<QSize>("asked"); // the window, menu bar included, less its height
    QTest::addColumn<QSize>("inner"); // the inner area it gets
    QTest::addRow("as drawn") << QSize(838, 733) << QSize(838, 733);
    QTest::addRow("taller") << QSize(838, 1000) << QSize(838, 1000);
    QTest::addRow("one pixel wider") << QSize(839, 733) << QSize(839, 733);
    QTest::addRow("wider by an odd number") << QSize(1501, 733) << QSize(1501, 733);
    QTest::addRow("maximised on 1920 x 1080") << QSize(1920, 1030) << QSize(1920, 1030);
    QTest::addRow("smallest before 440") << QSize(838, 560) << QSize(838, 560);
    QTest::addRow("smallest unscaled") << QSize(838, 440) << QSize(838, 440);
    // The request is raised to the window's minimum, half of 838 x 440 in each direction. For this
    // row the test checks the size alone.
    QTest::addRow("below the smallest") << QSize(300, 150) << QSize(419, 220);
}

void Form1LayoutTest::scaledDown_drawsTheLayoutSmallerAsOne_data() {
    QTest::addColumn<QSize>("inner");
    // It is the inner size divided by the scale, cut to whole pixels. For 849 x 400 the scale is
    // 400 / 440 = 0.909, and 849 / 0.909 gives 933 beside the height of 440. For 629 x 600 the
    // width decides: 629 / 838 = 0.7506, and 600 / 0.7506 gives 799.
    QTest::addColumn<QSize>("layout"); // the area whose layout is drawn smaller
    // Inner areas of screens with scaling (logical pixels), less a panel, a frame and the menus.
    QTest::addRow("factor 1.5 on 1280 x 700") << QSize(849, 400) << QSize(933, 440);
    QTest::addRow("free area of 840 x 440") << QSize(836, 386) << QSize(952, 440);
    QTest::addRow("narrow") << QSize(629, 600) << QSize(838, 799);
    QTest::addRow("smallest") << QSize(419, 220) << QSize(838, 440);
}

// Below 838 x 440 the window shows the layout of a larger area drawn smaller as one: every place
// and every font at the same scale, all inside the area.
void Form1LayoutTest::scaledDown_drawsTheLayoutSmallerAsOne() {
    QFETCH(QSize, inner);
    QFETCH(QSize, layout);
    WindowUnderTest test;
    Form1& window = test.window();
    // The chain is loaded and both checks are run before the first measurement, so the large and
    // the small layout are compared in the same state of the window.
    test.loadChain();
    test.checkDoubles();
    test.checkChain();
    // resize() takes the size of the whole window, so the menu bar's height is added. The
    // comparison is retried while events run, because the central area may get its new size only
    // later.
    auto resizeArea = [&window](const QSize& size) {
        window.resize(size.width(), size.height() + window.menuBar()->height());
        QTRY_COMPARE(window.centralWidget()->size(), size);
    };
    // The snapshot holds copies of the places and font sizes, so the first one stays valid after
    // the window is resized again.
    auto placesAndFonts = [&window] {
        QMap<QString, QPair<QRect, qreal>> shown;
        for (const QString& name : controlNames()) {
            const auto* control = window.findChild<QWidget*>(name);
            shown[name] = qMakePair(control->geometry(), control->font().pointSizeF());
        }
        return shown;
    };
    // The larger layout is measured first and serves as the reference. Each of these sizes is at
    // least 838 x 440, so it is drawn at full scale.
    resizeArea(layout);
    const auto large = placesAndFonts();
    resizeArea(inner);
    const auto small = placesAndFonts();
    // The tighter side sets the scale for both directions. For 836 x 386 the width gives 0.998 and
    // the height 0.877, so 0.877 applies.
    const double scale = std::min(inner.width() / 838.0, inner.height() / 440.0);
    // Guards the rows: an inner area of at least 838 x 440 would not be scaled down and would
    // prove nothing here.
    QVERIFY(scale < 1.0);
    const QRect area(QPoint(0, 0), inner);
    for (const QString& name : controlNames()) {
        const QRect was = large[name].first;
        const QRect now = small[name].first;
        // A counter is as wide as its caption, at one smaller font of its own where a caption
        // needs it.
        const bool counter = name.startsWith("nu");
        // Each edge may be off by up to 1.5 pixels, which leaves room for rounding and for right()
        // and bottom() naming the last pixel inside. A right edge of 272 at scale 0.5 asks for
        // 136, and 135 to 137 pass. For counters the right edge is replaced by 0 on both sides,
        // which leaves it out.
        for (const auto& [from, to] : {std::pair{was.left(), now.left()},
                                       {was.top(), now.top()},
                                       {counter ? 0 : was.right(), counter ? 0 : now.right()},
                                       {was.bottom(), now.bottom()}})
            QVERIFY2(std::abs(from * scale - to) <= 1.5, qPrintable(name));
        QVERIFY2(area.contains(now), qPrintable(name));
        // A label's text on one line as drawn stays on one: its font may be a little smaller.
        const double scaledFont = large[name].second * scale;
        // The font may not exceed the scaled size, apart from a rounding margin, and may fall at
        // most one point below it. A font of 8.25 at scale 0.5 gives 4.125, so sizes from 3.125 to
        // 4.135 pass.
        if (!counter)
            QVERIFY2(small[name].second <= scaledFont + 0.01 &&
                         small[name].second >= scaledFont - 1.0,
                     qPrintable(name));
        if (const auto* label = window.findChild<QLabel*>(name); label && !counter) {
            // The window is already small at this point, so the large font is rebuilt from the
            // label's present font and the recorded size.
            QFont asLarge = label->font();
            asLarge.setPointSizeF(large[name].second);
            // A label whose text is already wider than its place in the large layout is exempt,
            // since it wraps there too.
            if (QFontMetrics(asLarge).horizontalAdvance(label->text()) <= was.width())
                QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                             now.width(),
                         qPrintable(name));
        }
    }
}

// What stays where, said through the controls themselves: the lists fill their columns, whose
// margins and gaps stay as drawn; every other control keeps its relation to a list's edges and,
// at the bottom, its distance to the bottom.
void Form1LayoutTest::resizing_followsTheArea() {
    QFETCH(QSize, asked);
    QFETCH(QSize, inner);
    WindowUnderTest test;
    Form1& window = test.window();
    auto placesNow = [&window] {
        QMap<QString, QRect> places;
        for (const QString& name : controlNames())
            places[name] = window.findChild<QWidget*>(name)->geometry();
        return places;
    };
    // Taken before the resize, this is the layout at 838 x 733 that the later distances and shares
    // are compared with.
    const QMap<QString, QRect> drawn = placesNow();

    window.resize(asked.width(), asked.height() + window.menuBar()->height());
    QTRY_COMPARE(window.centralWidget()->size(), inner);
    // The size has been checked by now; the column rules below hold for the unscaled layout only.
    if (inner.width() < 838 || inner.height() < 440)
        return; // drawn smaller as one: scaledDown_drawsTheLayoutSmallerAsOne
    const QMap<QString, QRect> now = placesNow();
    // Negative when the area is lower than drawn: at a height of 440 it is -293, and the lists
    // shrink from 592 to 299.
    const int grownDown = inner.height() - 733;

    const QStringList columns = {"List1", "List2", "List3"};
    for (const QString& list : columns) {
        QCOMPARE(now[list].top(), 56);
        QCOMPARE(now[list].height(), 592 + grownDown);
        // The columns share what the margins and gaps leave, 24 + 23 + 23 + 21 = 91 pixels. At a
        // width of 839 that is 748, which three does not divide, so widths may differ by a pixel.
        QVERIFY(std::abs(now[list].width() - now["List1"].width()) <= 1);
    }
    QCOMPARE(now["List1"].left(), 24);
    // right() is the last pixel inside, hence the extra 1. As drawn, List1 ends at 272 and List2
    // starts at 296, which leaves 23 pixels between them.
    QCOMPARE(now["List2"].left() - now["List1"].right() - 1, 23);
    QCOMPARE(now["List3"].left() - now["List2"].right() - 1, 23);
    QCOMPARE(inner.width() - now["List3"].right() - 1, 21);
    // List4 lies over List2 with the same left, top and bottom, but its right edge is 8 pixels
    // further in: 241 wide instead of 249 as drawn. List5 and List3 are paired the same way.
    QCOMPARE(now["List4"], now["List2"].adjusted(0, 0, -8, 0));
    QCOMPARE(now["List5"], now["List3"].adjusted(0, 0, -8, 0));

    // A point of the control at the same share of its column (or columns) as drawn.
    struct Share {
        const char* name;
        const char* first; // the column, or the first of two
        const char* last;
        bool centre; // the control's centre, else its left edge
        bool bottom; // it keeps its distance to the bottom, else its top
    };
    const Share shares[] = {
        {"Label1", "List1", "List1", true, false},    {"Label2", "List2", "List2", true, false},
        {"Label4", "List2", "List2", true, false},    {"Label3", "List3", "List3", true, false},
        {"Label5", "List3", "List3", true, false},    {"nuinput", "List1", "List1", false, false},
        {"nuoutput", "List1", "List1", false, false}, {"nuLett", "List2", "List2", false, false},
        {"nuDoppi", "List3", "List3", false, false},  {"nuErrori", "List3", "List3", false, false},
        {"Label7", "List2", "List3", true, true},     {"Label9", "List2", "List3", true, true},
    };
    for (const Share& share : shares) {
        auto point = [&share](const QRect& place) {
            // Dividing by 2.0 keeps the half pixel of an odd width, which integer division would
            // drop.
            return share.centre ? place.left() + place.width() / 2.0 : double(place.left());
        };
        // Gives the point's position as a fraction of the column's width. As drawn, nuErrori
        // starts at 712 in List3, which runs from 568 to 817, so its share is 144 / 249 = 0.578.
        // With two columns the gap between them counts as part of the width.
        auto shareIn = [&](const QMap<QString, QRect>& places) {
            const int left = places[share.first].left();
            const int right = places[share.last].right() + 1;
            return (point(places[share.name]) - left) / (right - left);
        };
        const double span = now[share.last].right() + 1 - now[share.first].left();
        // Multiplying by the present width turns the difference of shares back into pixels, so the
        // tolerance is one pixel at each window size.
        QVERIFY2(std::abs(shareIn(now) - shareIn(drawn)) * span <= 1.0, share.name);
        // A control tied to the bottom moves by the whole change in height; the others keep their
        // top.
        QCOMPARE(now[share.name].top() - drawn[share.name].top(), share.bottom ? grownDown : 0);
        QCOMPARE(now[share.name].height(), drawn[share.name].height());
    }

    // Buttons and legend: their size, their distance to the bottom and to a list's edge.
    struct Edge {
        const char* name;
        const char* list;
        bool right; // the distance between the right edges, else between the left ones
    };
    const Edge edges[] = {
        {"CmdVai", "List1", false},   {"CmdDoppi", "List2", false}, {"CmdCatena", "List3", false},
        {"CmdEsci", "List3", true},   {"Label8(0)", "List2", true}, {"Label8(1)", "List2", true},
        {"Label8(2)", "List2", true}, {"Label8(3)", "List2", true},
    };
    for (const Edge& edge : edges) {
        // Both edges are taken on the same side, so the inclusive right() needs no correction.
        // CmdEsci as drawn ends at 800 and List3 at 816, a distance of 16.
        auto distance = [&edge](const QMap<QString, QRect>& places) {
            const QRect& control = places[edge.name];
            const QRect& list = places[edge.list];
            return edge.right ? list.right() - control.right() : control.left() - list.left();
        };
        QCOMPARE(now[edge.name].size(), drawn[edge.name].size());
        // The size has just been found unchanged, so measuring from the top edge is enough.
        // CmdEsci as drawn is 733 - 688 = 45 above the bottom, and at a height of 1030 its top
        // must be at 985.
        QCOMPARE(inner.height() - now[edge.name].top(), 733 - drawn[edge.name].top());
        QCOMPARE(distance(now), distance(drawn));
    }
}

void Form1LayoutTest::focusOrder_followsTheTabColumn() {
    WindowUnderTest test;
    Form1& window = test.window();
    window.activateWindow();
    // Activation is asynchronous, and focusWidget() is null while no window of the application is
    // active, so the wait must come before the focus is read.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CmdVai"));

    // The whole chain, hidden controls included, by the Tab column.
    const QStringList order = {"CmdVai",  "List1", "CmdCatena", "List4",   "List5",
                               "CmdEsci", "List2", "List3",     "CmdDoppi"};
    QStringList chain;
    QWidget* widget = window.findChild<QWidget*>(QStringLiteral("CmdVai"));
    // The focus chain is a ring, so the walk starts at CmdVai and ends when it comes back there.
    // It also passes through widgets outside the list, such as the window's own parts, and these
    // are filtered out.
    do {
        if (order.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget->objectName() != QStringLiteral("CmdVai"));
    QCOMPARE(chain, order);

    // The keyboard goes through the shown ones.
    QStringList visited;
    // Three controls of the order are shown at start, so the third Tab returns to CmdVai. Each key
    // goes to the widget that has the focus at that moment.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"List1", "CmdEsci", "CmdVai"}));
}

void Form1LayoutTest::buttons_showTheirColourUnderEveryStyle_data() {
    QTest::addColumn<QString>("style");
    // The rows depend on the platform and its plugins, since each installed style gets one.
    for (const QString& style : QStyleFactory::keys())
        QTest::addRow("%s", qPrintable(style)) << style;
}

void Form1LayoutTest::buttons_showTheirColourUnderEveryStyle() {
    QFETCH(QString, style);
    // The name is kept rather than the pointer, because setStyle() deletes the style object it
    // replaces.
    const QString before = QApplication::style()->name();
    // Set before the window is built, so the buttons are created under the style being tested.
    QApplication::setStyle(style);
    WindowUnderTest test;
    Form1& window = test.window();
    const std::pair<const char*, QColor> buttons[] = {
        {"CmdVai", QColor(255, 192, 192)},
        {"CmdDoppi", QColor(128, 255, 128)},
        {"CmdCatena", QColor(192, 192, 255)},
        {"CmdEsci", QColor(255, 255, 128)},
    };
    for (const auto& [name, colour] : buttons) {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        button->show(); // the hidden ones too
        const QImage face = button->grab().toImage();
        // Inside the border, left of the caption.
        QCOMPARE(face.pixelColor(6, face.height() / 2), colour);
        // The mirrored distance from the right edge, near the top: the second sample shows that
        // the colour fills the face and not just its left side.
        QCOMPARE(face.pixelColor(face.width() - 7, 6), colour);
    }
    // The style belongs to the whole application, so the tests that follow would otherwise run
    // under the one from this row.
    QApplication::setStyle(before);
}

void Form1LayoutTest::menus_matchTheMenuTable() {
    WindowUnderTest test;
    Form1& window = test.window();
    struct Item {
        const char* name;
        const char* text; // "" for a separator
        bool checkable;
        bool checked;
    };
    struct Menu {
        const char* name;
        const char* title;
        std::vector<Item> items;
    };
    const Menu menus[] = {
        {"mFile",
         "File",
         {{"mCarica", "Carica", false, false},
          {"mRicarica", "Ricarica", false, false},
          {"mSalva", "Salva i resoconti", false, false},
          {"mFileRecenti", "File recenti", false, false},
          {"msp1", "", false, false},
          {"mEsci", "Esci", false, false}}},
        {"Strumenti",
         "Strumenti",
         {{"mCatenaSemplice", "Catena semplice", true, false},
          {"mCatenaDoppia", "Catena doppia", true, true},
          {"msp3", "", false, false},
          {"mDizionario", "Controlla le parole nel dizionario", true, false},
          {"mParoleMie", "Le mie parole\u2026", false, false},
          {"mCartellaResoconti", "Cartella dei resoconti\u2026", false, false},
          {"msp4", "", false, false},
          {"mTrovaCatena", "Trova una catena…", false, false},
          {"mLunghezzaMinima", "Lunghezza minima delle catene", false, false}}},
        {"Aiuto",
         "Aiuto",
         {{"mAiutoF1", "Istruzioni del programma", false, false},
          {"msp2", "", false, false},
          {"mDesGioco", "Descrizione del gioco", false, false}}},
    };
    const QList<QAction*> bar = window.menuBar()->actions();
    // The count comes first because the loop uses the same index for the menu bar and the expected
    // table; the items of each menu are handled alike.
    QCOMPARE(bar.size(), qsizetype(std::size(menus)));
    for (qsizetype m = 0; m < bar.size(); ++m) {
        QMenu* menu = bar[m]->menu();
        QCOMPARE(menu->objectName(), QString::fromLatin1(menus[m].name));
        QCOMPARE(shownText(menu->title()), QString::fromLatin1(menus[m].title));
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), qsizetype(menus[m].items.size()));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const Item& item = menus[m].items[std::size_t(i)];
            QCOMPARE(actions[i]->objectName(), QString::fromLatin1(item.name));
            // A separator is told by its empty text in the table, so an ordinary item needs a text
            // there.
            QCOMPARE(actions[i]->isSeparator(), *item.text == '\0');
            // The item texts contain an ellipsis beyond Latin-1, so they are read as UTF-8, unlike
            // the plain object names.
            QCOMPARE(shownText(actions[i]->text()), QString::fromUtf8(item.text));
            QCOMPARE(actions[i]->isCheckable(), item.checkable);
            QCOMPARE(actions[i]->isChecked(), item.checked);
            QVERIFY(actions[i]->isEnabled() && actions[i]->isVisible());
        }
    }
    const auto* instructions = window.findChild<QAction*>(QStringLiteral("mAiutoF1"));
    QCOMPARE(instructions->shortcut(), QKeySequence(Qt::Key_F1));
}

// The buttons' captions have no access key; every menu title and item has one of its own.
void Form1LayoutTest::buttonsHaveNoAccessKey_menusHaveOneEach() {
    WindowUnderTest test;
    Form1& window = test.window();
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    // Without a minimum the loop below would pass even if no button were found; the four are the
    // ones whose colours are tested above.
    QVERIFY(buttons.size() >= 4);
    for (const auto* button : buttons)
        QVERIFY2(QKeySequence::mnemonic(button->text()).isEmpty(), qPrintable(button->text()));

    // Collects the access keys in a set, so a repeated key counts once and a caption without a key
    // adds nothing. In both cases the set is smaller than the list of captions, which is what the
    // callers compare. A missing key is also named in a warning.
    auto keysOf = [](const QStringList& captions) {
        QSet<int> keys;
        for (const QString& caption : captions) {
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (!key.isEmpty())
                keys << key[0].toCombined();
            else
                qWarning("no access key: %s", qPrintable(caption));
        }
        return keys;
    };
    QStringList titles;
    for (const QAction* title : window.menuBar()->actions()) {
        titles << title->menu()->title();
        QStringList items;
        // Separators have no caption to carry a key, so counting them would make the sizes differ.
        for (const QAction* item : title->menu()->actions())
            if (!item->isSeparator())
                items << item->text();
        // Keys must differ within one menu; items of different menus may share one, since each
        // menu is compared by itself.
        QCOMPARE(keysOf(items).size(), items.size());
    }
    QCOMPARE(titles, QStringList({"&File", "&Strumenti", "&Aiuto"}));
    // The titles are checked as a group of their own: F, S and A give three keys for three titles.
    QCOMPARE(keysOf(titles).size(), titles.size());
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"
