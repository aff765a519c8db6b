// The uniform list view on its own, over a small and a huge model: its rows are where it says
// they are, it scrolls to any row and moves by keys as QListView does, a click selects the row
// under the pointer, it follows a model that grows and resets, it looks like QListView, and
// painting reads only the rows in view, so that a million rows cost what ten do.
#include "numbered_rows.h"
#include "uniform_list_view.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <limits>

using catena::UniformListView;
using catena::test::NumberedRows;

namespace {

constexpr int Million = 1'000'000;
// The size the window gives its lists.
constexpr QSize ListSize(249, 592);

// One font for both kinds of view, without which their row heights and pixels could not be
// compared. The style hint lets Qt choose another typewriter face where neither family is
// installed.
QFont listFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(14.25);
    return font;
}

// Sets the view, or a QListView as the list boxes once were, over the model.
void setUpOver(QAbstractItemView& view, QAbstractItemModel& model) {
    // These settings apply to the reference alone: rows of one height, no horizontal bar and no
    // dots in place of text that is too long. They bring QListView to the look and the row
    // geometry the uniform view is compared with.
    if (auto* list = qobject_cast<QListView*>(&view)) {
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideNone);
    }
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setModel(&model);
    view.setFont(listFont());
    view.resize(ListSize);
}

// Waits until the window is exposed, so that geometry and scroll bars are settled before a test
// reads them.
void showOver(QAbstractItemView& view, QAbstractItemModel& model) {
    setUpOver(view, model);
    view.show();
    [&view] { QVERIFY(QTest::qWaitForWindowExposed(&view)); }();
}

int fullyVisibleRows(const UniformListView& view) {
    // Rows that fit whole; one cut off at the lower edge is not counted. The tests call this
    // number a page.
    return view.viewport()->height() / view.rowHeight();
}

// The rows at least partly in view.
std::pair<int, int> rowsInView(const QAbstractItemView& view) {
    // The row at the first pixel line of the viewport and the row at the last one. The x of 1 lies
    // inside any row, as rows span the whole width.
    const QModelIndex top = view.indexAt(QPoint(1, 0));
    QModelIndex bottom = view.indexAt(QPoint(1, view.viewport()->height() - 1));
    // When the rows end above the lower edge there is nothing at that point, and the last row of
    // the model is the answer. Callers have at least one row.
    if (!bottom.isValid())
        bottom = view.model()->index(view.model()->rowCount() - 1, 0);
    return {top.row(), bottom.row()};
}

bool wholeRowInView(const QAbstractItemView& view, int row) {
    // The viewport must contain the whole rectangle, so a row cut off at either edge does not
    // count as in view.
    return view.viewport()->rect().contains(view.visualRect(view.model()->index(row, 0)));
}

} // namespace

class UniformListViewTest final : public QObject {
    Q_OBJECT

private slots:
    void geometry_visualRectAndIndexAtAgree_data();
    void geometry_visualRectAndIndexAtAgree();
    void geometry_followsFontAndSize();
    void rows_lookLikeQListViewRows_data();
    void rows_lookLikeQListViewRows();
    void scrollTo_placesTheRowAsQListView_data();
    void scrollTo_placesTheRowAsQListView();
    void scrollTo_bringsAFarRowOfAMillionIntoView_data();
    void scrollTo_bringsAFarRowOfAMillionIntoView();
    void keys_moveTheCurrentRowAsInQListView_data();
    void keys_moveTheCurrentRowAsInQListView();
    void keys_moveThroughAMillionRows();
    void click_selectsTheRowUnderThePointer_data();
    void click_selectsTheRowUnderThePointer();
    void model_isFollowedThroughAppendsAndResets();
    void painting_readsOnlyTheRowsInView_data();
    void painting_readsOnlyTheRowsInView();
    void millionRows_showResetAndGrowAsFastAsAFew();
};

void UniformListViewTest::geometry_visualRectAndIndexAtAgree_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("topRow"); // the row scrolled to the top
    QTest::addRow("few rows") << 8 << 0;
    QTest::addRow("some rows, scrolled") << 60 << 20;
    QTest::addRow("million, at the top") << Million << 0;
    QTest::addRow("million, far down") << Million << 900'000;
    // The last row cannot come to the top, because the bar stops at its maximum. The test allows
    // for this by taking the smaller of the two.
    QTest::addRow("million, at the end") << Million << Million - 1;
}

void UniformListViewTest::geometry_visualRectAndIndexAtAgree() {
    QFETCH(int, rows);
    QFETCH(int, topRow);
    NumberedRows model(rows);
    UniformListView view;
    showOver(view, model);
    view.scrollTo(model.index(topRow, 0), QAbstractItemView::PositionAtTop);

    const int height = view.rowHeight();
    const int page = fullyVisibleRows(view);
    QVERIFY(height > 0 && page > 5);
    const QScrollBar* bar = view.verticalScrollBar();
    // The bar counts rows, not pixels, and its greatest value puts the last page in view. With 60
    // rows and a page of 24 it is 36; with 8 rows it is 0 and nothing scrolls.
    QCOMPARE(bar->maximum(), std::max(0, rows - page));
    QCOMPARE(bar->pageStep(), page);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    // The row really at the top after the scroll, from which the places of the other rows are
    // worked out.
    const int first = std::min(topRow, bar->maximum());
    QCOMPARE(bar->value(), first);

    const QRect viewport = view.viewport()->rect();
    int checked = 0;
    for (int row = first; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0);
        const QRect place = view.visualRect(index);
        // Rows follow one another downwards, so the first one outside the viewport ends the walk.
        // This also keeps the test short with a million rows.
        if (!viewport.intersects(place))
            break;
        QCOMPARE(place, QRect(0, (row - first) * height, viewport.width(), height));
        // The bottom right point of a QRect is its last pixel and not the one after it, so it must
        // still give the same row.
        for (const QPoint point : {place.topLeft(), place.center(), place.bottomRight()})
            QCOMPARE(view.indexAt(point), index);
        ++checked;
    }
    // Makes sure that the loop did not stop early. The division rounds up to count a row cut off
    // below: a viewport of 590 pixels with rows of 24 gives (590 + 23) / 24 = 25, that is 24 whole
    // rows and part of another.
    QCOMPARE(checked, std::min(rows - first, (viewport.height() + height - 1) / height));
    QVERIFY(!view.indexAt(QPoint(-1, 1)).isValid());
    // The width is the first x outside the viewport, since its pixels run from 0 to width - 1.
    QVERIFY(!view.indexAt(QPoint(viewport.width(), 1)).isValid());
    if (rows - first < page) // the space below the last row holds no row
        QVERIFY(!view.indexAt(QPoint(1, viewport.height() - 1)).isValid());
}

// The row height comes from the font and the page from the height of the view. A change of either
// must reach the scroll bar, even while a million rows are shown.
void UniformListViewTest::geometry_followsFontAndSize() {
    NumberedRows model(Million);
    UniformListView view;
    showOver(view, model);
    const int height = view.rowHeight();
    const int page = fullyVisibleRows(view);

    QFont bigger = listFont();
    bigger.setPointSizeF(28);
    view.setFont(bigger);
    QVERIFY(view.rowHeight() > height);
    // Row 0 is at the top, so the top of row 1 is the new height. An old height kept somewhere in
    // the view would show here.
    QCOMPARE(view.visualRect(model.index(1, 0)).top(), view.rowHeight());
    QCOMPARE(view.verticalScrollBar()->pageStep(), fullyVisibleRows(view));
    QVERIFY(fullyVisibleRows(view) < page);

    view.resize(ListSize.width(), ListSize.height() * 2);
    // The new size may reach the viewport later than the call to resize, so this waits. The checks
    // after it rely on the new page.
    QTRY_COMPARE(view.verticalScrollBar()->pageStep(), fullyVisibleRows(view));
    QVERIFY(fullyVisibleRows(view) > page);
    // With a larger page the bar must end earlier, or it would scroll past the last row.
    QCOMPARE(view.verticalScrollBar()->maximum(), Million - fullyVisibleRows(view));
}

void UniformListViewTest::rows_lookLikeQListViewRows_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected"); // -1 for none
    QTest::addColumn<int>("topRow");
    QTest::addColumn<bool>("focused");
    // The rows with few items leave empty space below the last one, and the scrolled ones show a
    // bar that is not at its start, so both are part of the comparison.
    QTest::addRow("few rows, none selected") << 8 << -1 << 0 << false;
    QTest::addRow("few rows, one selected") << 8 << 3 << 0 << false;
    QTest::addRow("few rows, one selected, focused") << 8 << 3 << 0 << true;
    QTest::addRow("scrolled, selection in view") << 500 << 230 << 220 << false;
    QTest::addRow("scrolled, focused") << 500 << 230 << 220 << true;
    QTest::addRow("scrolled to the end") << 500 << 499 << 499 << false;
}

void UniformListViewTest::rows_lookLikeQListViewRows() {
    QFETCH(int, rows);
    QFETCH(int, selected);
    QFETCH(int, topRow);
    QFETCH(bool, focused);
    NumberedRows model(rows);
    // Side by side in one window, so that both are drawn as active or inactive alike.
    QWidget window;
    window.resize(2 * ListSize.width() + 30, ListSize.height() + 20);
    UniformListView view(&window);
    QListView reference(&window);
    // The reference stands 20 pixels to the right of the view, so the two do not overlap.
    reference.move(ListSize.width() + 20, 0);
    setUpOver(view, model);
    setUpOver(reference, model);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (QAbstractItemView* each :
         {static_cast<QAbstractItemView*>(&view), static_cast<QAbstractItemView*>(&reference)}) {
        if (selected >= 0)
            each->setCurrentIndex(model.index(selected, 0));
        // Scrolling comes after the current row is set, because setting it can scroll the view as
        // well. The last call decides the row at the top.
        each->scrollTo(model.index(topRow, 0), QAbstractItemView::PositionAtTop);
    }
    QCOMPARE(view.verticalScrollBar()->value(), reference.verticalScrollBar()->value());
    QCOMPARE(view.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
    // About fifty rows spread over the model, and each row when there are few: 500 rows go in
    // steps of 10, and 8 rows in steps of 1. Rows out of view are compared too.
    for (int row = 0; row < rows; row += std::max(1, rows / 50))
        QCOMPARE(view.visualRect(model.index(row, 0)), reference.visualRect(model.index(row, 0)));

    // Frame, rows, highlight, focus and scroll bar, pixel for pixel; each has the focus in turn.
    QImage looks[2];
    // One widget at a time can have the focus. Each view is therefore given it and grabbed before
    // the other has its turn.
    QAbstractItemView* views[2] = {&view, &reference};
    for (int i = 0; i < 2; ++i) {
        if (focused) {
            views[i]->setFocus();
            QTRY_VERIFY(views[i]->hasFocus());
        } else {
            // A view can have taken the focus when the window was activated, so it is cleared
            // explicitly.
            views[i]->clearFocus();
            QVERIFY(!views[i]->hasFocus());
        }
        looks[i] = views[i]->grab().toImage();
    }
    // The pictures are saved before the comparison, since a failed QCOMPARE leaves the test at
    // once and they would be lost with it.
    if (looks[0] != looks[1]) {
        looks[0].save(QDir::temp().filePath(QStringLiteral("uniform_list_view.png")));
        looks[1].save(QDir::temp().filePath(QStringLiteral("qlistview.png")));
    }
    QCOMPARE(looks[0], looks[1]);
}

// Five starting situations for each of the four hints, twenty rows in all, over a model of 2000
// rows.
void UniformListViewTest::scrollTo_placesTheRowAsQListView_data() {
    QTest::addColumn<int>("startRow"); // the row at the top before
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("hint");
    // The hints travel through the table as int and are cast back in the test, which needs no
    // registered type for the column.
    const std::pair<const char*, QAbstractItemView::ScrollHint> hints[] = {
        {"ensure visible", QAbstractItemView::EnsureVisible},
        {"at top", QAbstractItemView::PositionAtTop},
        {"at bottom", QAbstractItemView::PositionAtBottom},
        {"at centre", QAbstractItemView::PositionAtCenter},
    };
    for (const auto& [name, hint] : hints) {
        QTest::addRow("%s, below", name) << 0 << 1500 << int(hint);
        QTest::addRow("%s, above", name) << 1800 << 1500 << int(hint);
        // Row 1500 is ten rows below the top, already in view. Ensuring visibility must leave the
        // view where it is, while the other hints still move the row to their place.
        QTest::addRow("%s, in view", name) << 1490 << 1500 << int(hint);
        QTest::addRow("%s, first row", name) << 1000 << 0 << int(hint);
        QTest::addRow("%s, last row", name) << 0 << 1999 << int(hint);
    }
}

void UniformListViewTest::scrollTo_placesTheRowAsQListView() {
    QFETCH(int, startRow);
    QFETCH(int, row);
    QFETCH(int, hint);
    NumberedRows model(2000);
    UniformListView view;
    QListView reference;
    showOver(view, model);
    showOver(reference, model);
    for (QAbstractItemView* each :
         {static_cast<QAbstractItemView*>(&view), static_cast<QAbstractItemView*>(&reference)}) {
        // Brings both views to the same starting row, since where the second scroll ends can
        // depend on where it begins.
        each->scrollTo(model.index(startRow, 0), QAbstractItemView::PositionAtTop);
        each->scrollTo(model.index(row, 0), QAbstractItemView::ScrollHint(hint));
    }
    // Both bars count rows, so equal values mean that the same row is at the top.
    QCOMPARE(view.verticalScrollBar()->value(), reference.verticalScrollBar()->value());
    QVERIFY(wholeRowInView(view, row));
}

void UniformListViewTest::scrollTo_bringsAFarRowOfAMillionIntoView_data() {
    QTest::addColumn<int>("hint");
    QTest::addColumn<QString>("landing"); // where in the view the row lands
    // The view starts at row 0, far above the target. The shortest scroll that shows the whole row
    // leaves it as the last whole row, hence the bottom.
    QTest::addRow("ensure visible") << int(QAbstractItemView::EnsureVisible) << "bottom";
    QTest::addRow("at top") << int(QAbstractItemView::PositionAtTop) << "top";
    QTest::addRow("at bottom") << int(QAbstractItemView::PositionAtBottom) << "bottom";
    QTest::addRow("at centre") << int(QAbstractItemView::PositionAtCenter) << "centre";
}

void UniformListViewTest::scrollTo_bringsAFarRowOfAMillionIntoView() {
    QFETCH(int, hint);
    QFETCH(QString, landing);
    constexpr int Far = 900'000;
    NumberedRows model(Million);
    UniformListView view;
    showOver(view, model);
    const int page = fullyVisibleRows(view);
    // In rows from the top of the view; the bottom is the last whole row.
    const int expectedTop = landing == "top" ? 0 : landing == "bottom" ? page - 1 : page / 2;

    view.scrollTo(model.index(Far, 0), QAbstractItemView::ScrollHint(hint));
    QVERIFY(wholeRowInView(view, Far));
    // With a page of 24 the row lands 0, 23 or 12 rows below the top for top, bottom and centre.
    // An exact multiple of the row height also shows that no rounding creeps in this far down.
    QCOMPARE(view.visualRect(model.index(Far, 0)).top(), expectedTop * view.rowHeight());
    // Takes the way back, from the place on the screen to the row, where a slip in the arithmetic
    // on large row numbers would show.
    QCOMPARE(view.indexAt(view.visualRect(model.index(Far, 0)).center()).row(), Far);

    // Once in view, making sure it is does not scroll.
    const int value = view.verticalScrollBar()->value();
    view.scrollTo(model.index(Far, 0), QAbstractItemView::EnsureVisible);
    QCOMPARE(view.verticalScrollBar()->value(), value);
}

// Each of the eight keys is tried from six places. The rows 5 and 995 are close enough to the ends
// that a page key cannot go its full distance.
void UniformListViewTest::keys_moveTheCurrentRowAsInQListView_data() {
    QTest::addColumn<int>("startRow"); // the current row before, -1 for none
    QTest::addColumn<int>("key");
    const std::pair<const char*, Qt::Key> keys[] = {
        {"down", Qt::Key_Down},      {"up", Qt::Key_Up},       {"page down", Qt::Key_PageDown},
        {"page up", Qt::Key_PageUp}, {"home", Qt::Key_Home},   {"end", Qt::Key_End},
        {"left", Qt::Key_Left},      {"right", Qt::Key_Right},
    };
    for (const auto& [name, key] : keys) {
        QTest::addRow("%s, none current", name) << -1 << int(key);
        QTest::addRow("%s, first row", name) << 0 << int(key);
        QTest::addRow("%s, middle", name) << 700 << int(key);
        QTest::addRow("%s, near the top", name) << 5 << int(key);
        QTest::addRow("%s, near the end", name) << 995 << int(key);
        QTest::addRow("%s, last row", name) << 999 << int(key);
    }
}

void UniformListViewTest::keys_moveTheCurrentRowAsInQListView() {
    QFETCH(int, startRow);
    QFETCH(int, key);
    NumberedRows model(1000);
    UniformListView view;
    QListView reference;
    showOver(view, model);
    showOver(reference, model);
    for (QAbstractItemView* each :
         {static_cast<QAbstractItemView*>(&view), static_cast<QAbstractItemView*>(&reference)}) {
        // A view can take a current row by itself once it has the focus, so for -1 it is cleared
        // explicitly rather than assumed to be unset.
        if (startRow >= 0)
            each->setCurrentIndex(model.index(startRow, 0));
        else
            each->selectionModel()->clearCurrentIndex();
        QTest::keyClick(each, Qt::Key(key));
    }
    // With no row current, both the row reached and the scroll position must be what QListView
    // makes of the key. The reference supplies the expected values in all cases, so none are
    // written out here.
    QCOMPARE(view.currentIndex().row(), reference.currentIndex().row());
    QCOMPARE(view.verticalScrollBar()->value(), reference.verticalScrollBar()->value());
    // The key must leave its row selected as well as current, as the two can differ in a selection
    // model.
    QVERIFY(view.selectionModel()->isSelected(view.currentIndex()));
}

void UniformListViewTest::keys_moveThroughAMillionRows() {
    NumberedRows model(Million);
    UniformListView view;
    showOver(view, model);
    const int page = fullyVisibleRows(view);
    view.setCurrentIndex(model.index(0, 0));

    // A page key moves by a page less one row, so that one row stays in sight. With a page of 24
    // the current rows are 1, 24, 47, 999999, 999976, 999975, 0 and 0. The last Up finds no row
    // above and stays.
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Down, 1},
        {Qt::Key_PageDown, page},
        {Qt::Key_PageDown, 2 * page - 1},
        {Qt::Key_End, Million - 1},
        {Qt::Key_PageUp, Million - page},
        {Qt::Key_Up, Million - page - 1},
        {Qt::Key_Home, 0},
        {Qt::Key_Up, 0},
    };
    for (const auto& [key, row] : steps) {
        QTest::keyClick(&view, key);
        QCOMPARE(view.currentIndex().row(), row);
        // The view must follow the current row by itself, as the test does not scroll.
        QVERIFY(wholeRowInView(view, row));
    }
}

void UniformListViewTest::click_selectsTheRowUnderThePointer_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("rowsDown"); // the clicked row, from the top of the view
    QTest::addRow("few rows, first") << 8 << 0 << 0;
    QTest::addRow("few rows, last") << 8 << 0 << 7;
    QTest::addRow("million, at the top") << Million << 0 << 3;
    QTest::addRow("million, far down") << Million << 900'000 << 10;
    // The number of rows in view depends on the font, so the last one is marked with -1 instead of
    // being counted from the top.
    QTest::addRow("million, last row") << Million << Million - 1 << -1; // -1: the last in view
}

void UniformListViewTest::click_selectsTheRowUnderThePointer() {
    QFETCH(int, rows);
    QFETCH(int, topRow);
    QFETCH(int, rowsDown);
    NumberedRows model(rows);
    UniformListView view;
    showOver(view, model);
    view.scrollTo(model.index(topRow, 0), QAbstractItemView::PositionAtTop);
    // Read back after the scroll, because the bar may have stopped before the row asked for.
    const int first = view.verticalScrollBar()->value();
    const int row = rowsDown >= 0 ? first + rowsDown : rows - 1;
    // Connected before the click, so that the signal is counted.
    QSignalSpy clicked(&view, &QAbstractItemView::clicked);

    const QRect place = view.visualRect(model.index(row, 0));
    // The click must land on a whole row; one cut off at the edge could make the view scroll, and
    // the last check would not hold.
    QVERIFY(view.viewport()->rect().contains(place));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, place.center() + QPoint(0, 2));

    QCOMPARE(view.currentIndex().row(), row);
    // Exactly the clicked row, so in single selection nothing else remains selected.
    QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{model.index(row, 0)});
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toModelIndex().row(), row);
    // Clicking a row already wholly in view must not move the view under the pointer.
    QCOMPARE(view.verticalScrollBar()->value(), first);
}

void UniformListViewTest::model_isFollowedThroughAppendsAndResets() {
    NumberedRows model;
    // Checks the test's own model while it grows and resets, so that a fault in its signals is not
    // taken for one of the view.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    UniformListView view;
    showOver(view, model);
    const int page = fullyVisibleRows(view);

    // Compares the view with the model as it is at the moment of the call: the range of the bar,
    // and the last row once scrolled to the end. An empty model must have no row anywhere.
    auto followsTheModel = [&] {
        const int rows = model.rowCount();
        QCOMPARE(view.verticalScrollBar()->maximum(), std::max(0, rows - page));
        view.scrollToBottom();
        if (rows == 0) {
            QVERIFY(!view.indexAt(QPoint(1, 1)).isValid());
            return;
        }
        QVERIFY(wholeRowInView(view, rows - 1));
        QCOMPARE(rowsInView(view).second, rows - 1);
    };
    for (int batch = 0; batch < 5; ++batch) {
        // Adds 3, 100, 200, 300 and 400 rows, for totals of 3, 103, 303, 603 and 1003. The view
        // thus goes from empty, through a few rows without scrolling, to many pages.
        model.append(batch == 0 ? 3 : 100 * batch);
        followsTheModel();
        // A failed check inside the lambda leaves only the lambda. Without this the test would go
        // on with the next batch and bury the first failure.
        if (QTest::currentTestFailed())
            return;
    }
    // Sets a current row far down, which the reset below must drop.
    view.setCurrentIndex(model.index(model.rowCount() - 1, 0));
    // Shrinks the model to 40 rows, empties it and fills it with 2500. A scroll position or
    // current row kept from the longer model would point past the end.
    for (const int rows : {40, 0, 2500}) {
        model.resetTo(rows);
        QVERIFY(!view.currentIndex().isValid());
        followsTheModel();
        if (QTest::currentTestFailed())
            return;
    }
    // Growth must still be followed after the resets, from 2500 rows to 2501.
    model.append(1);
    followsTheModel();
}

void UniformListViewTest::painting_readsOnlyTheRowsInView_data() {
    QTest::addColumn<int>("topRow");
    QTest::addRow("top") << 0;
    QTest::addRow("middle") << Million / 2;
    QTest::addRow("end") << Million - 1;
}

void UniformListViewTest::painting_readsOnlyTheRowsInView() {
    QFETCH(int, topRow);
    NumberedRows model(Million);
    UniformListView view;
    showOver(view, model);
    // The current row is in view and selected, so the cost of drawing the highlight is part of
    // what is counted.
    view.setCurrentIndex(model.index(topRow, 0));
    view.scrollTo(model.index(topRow, 0), QAbstractItemView::PositionAtTop);
    // Lets waiting paints happen now, so that they are not counted with the repaint below.
    QCoreApplication::processEvents();
    const auto [first, last] = rowsInView(view);
    const int shown = last - first + 1;
    QVERIFY(shown >= fullyVisibleRows(view));

    // The count starts here. Finding the rows in view and setting the current row come before it,
    // so whatever they read is left out.
    model.forgetReads();
    // repaint draws before it returns, whereas update would leave the painting for later and the
    // counts would still be zero.
    view.viewport()->repaint();
    QVERIFY(model.reads() > 0);
    // Drawing a row asks the model for several roles, so a few reads for each row are allowed.
    // With 25 rows in view the limit is 300, far below what going through the model would cost.
    QVERIFY2(model.reads() <= 12 * shown, qPrintable(QString::number(model.reads())));
    // Together with the next check this pins the reads to the rows on screen; even one read
    // outside them fails.
    QVERIFY(model.lowestRead() >= first);
    QVERIFY(model.highestRead() <= last);
}

void UniformListViewTest::millionRows_showResetAndGrowAsFastAsAFew() {
    // A list view that lays out every row takes tens of milliseconds for each of these steps on
    // a million rows; here they cost what they cost on a few rows, bar some noise. The best of
    // three runs of each size, taken in turn, keeps a busy machine from deciding.
    auto costOf = [](int rows) {
        NumberedRows model;
        UniformListView view;
        showOver(view, model);
        // Started after the view is shown, so making the window is not part of the time.
        QElapsedTimer clock;
        clock.start();
        // Each round appends to an empty model, resets a full one, then changes the model while
        // the view is hidden and shows it again. Work put off until the view is shown is paid for
        // inside the measured time.
        for (int round = 0; round < 5; ++round) {
            model.append(rows);
            view.repaint();
            model.resetTo(rows);
            view.repaint();
            view.hide();
            model.resetTo(0);
            model.append(rows);
            view.show();
            view.repaint();
            // Work the view has posted for later is done here, while the clock still runs.
            QCoreApplication::processEvents();
            // Leaves the model empty, so the next round starts as the first did.
            model.resetTo(0);
        }
        return clock.nsecsElapsed();
    };
    // Starting from the greatest value lets the first run replace it whatever it measures.
    qint64 few = std::numeric_limits<qint64>::max();
    qint64 million = few;
    for (int round = 0; round < 3; ++round) {
        few = std::min(few, costOf(100));
        million = std::min(million, costOf(Million));
    }
    // The larger model has 10,000 times the rows of the smaller one, so a limit of five times
    // leaves room for noise but not for work done on each row. The message turns nanoseconds into
    // milliseconds.
    QVERIFY2(million <= 5 * few, qPrintable(QStringLiteral("%1 ms against %2 ms")
                                                .arg(million / 1e6, 0, 'f', 1)
                                                .arg(few / 1e6, 0, 'f', 1)));
}

QTEST_MAIN(UniformListViewTest)
#include "uniform_list_view_test.moc"
