// What assistive technology sees of the uniform list view, through Qt's QAccessible API alone: a
// list whose items are the rows, with their text, place, states and way back to the list; the
// selected and the current row, and the events that tell of them; row items that go with a reset,
// a removal or the view; and a million rows of which only the items asked for are ever made.
#include "numbered_rows.h"
#include "uniform_list_accessibility.h"
#include "uniform_list_view.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using catena::UniformListView;
using catena::test::NumberedRows;
using catena::test::rowsOf;

namespace {

constexpr int Million = 1'000'000;

// What an accessibility event said, kept after the event is gone.
struct Heard {
    QAccessible::Event type;
    // The row the event is about, or -1 when it is about the list itself.
    int child;
    QString name;
};

// One list shared by the recorder, the sink and the checks. It is built on first use, and the
// tests empty it between steps.
std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

// The view whose events are kept, null while no recorder lives. It stands outside the recorder
// because record is a free function that gets nothing but the event.
const QObject* listened = nullptr;

// The sink itself. It runs while the event is being sent and copies what the checks need, since
// the event does not last beyond the call.
void record(QAccessibleEvent* event) {
    if (event->object() != listened)
        return;
    QString name;
    // An event about the list keeps an empty name, which is what the check after a reset looks
    // for.
    if (event->child() >= 0) {
        // For an event with a child number, Qt gives the interface of that child, so the name is
        // that of the row and not of the list.
        if (QAccessibleInterface* item = event->accessibleInterface())
            name = item->text(QAccessible::Name);
    }
    heard().push_back({event->type(), event->child(), name});
}

// True if one event matches in all three parts. Other events before, after or between do not
// matter, so the checks do not fix an order.
bool wasHeard(QAccessible::Event type, int child, const QString& name) {
    return std::any_of(heard().cbegin(), heard().cend(), [&](const Heard& event) {
        return event.type == type && event.child == child && event.name == name;
    });
}

// Text for a failed check: one line for each event, with its type in hexadecimal as Qt's headers
// write it. A focus event on row 3 reads 0x8005 child 3 'RIGA3'.
QString heardSoFar() {
    QStringList lines;
    for (const Heard& event : heard())
        lines << QStringLiteral("0x%1 child %2 '%3'")
                     .arg(QString::number(event.type, 16))
                     .arg(event.child)
                     .arg(event.name);
    return lines.join('\n');
}

// Records the events about one view while it lives. Qt hands events to an update handler only
// while a platform bridge is active, which the offscreen platform never is; the views' own sink
// takes them from the same place they would go to Qt.
class EventRecorder {
public:
    // Puts the sink in place and remembers the one before. The watched view and the list of events
    // are shared, so one recorder at a time can be in use.
    explicit EventRecorder(const QObject* view)
        : m_previous(catena::setAccessibleEventSink(&record)) {
        listened = view;
        // Events left by an earlier test would otherwise satisfy this one's checks.
        heard().clear();
    }
    ~EventRecorder() {
        // Puts back the earlier sink, so that views used after this recorder do not report to it.
        catena::setAccessibleEventSink(m_previous);
        listened = nullptr;
    }
    // A copy would restore the sink and clear the watched view a second time, at the end of its
    // own life.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

private:
    catena::AccessibleEventSink m_previous;
};

void showOver(UniformListView& view, QAbstractItemModel& model) {
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setModel(&model);
    // About twenty rows tall, less what the frame takes, so a model of 60 rows has rows out of
    // view and one of 10 has none.
    view.resize(240, 20 * view.rowHeight());
    view.show();
    [&view] { QVERIFY(QTest::qWaitForWindowExposed(&view)); }();
}

// Qt keeps the interface and returns the same one on later calls. The caller does not own it and
// must not delete it.
QAccessibleInterface* listOf(UniformListView& view) {
    return QAccessible::queryAccessibleInterface(&view);
}

// The widget's rectangle in screen coordinates, the ones in which accessible items give their
// place.
QRect globalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace

class UniformListViewAccessibilityTest final : public QObject {
    Q_OBJECT

private slots:
    void list_hasTheRowsAsItsItems();
    void items_showTheSelectedAndTheCurrentRow();
    void currentRow_isToldToAssistiveTechnology();
    void items_goWithAResetARemovalAndTheView();
    void millionRows_makeOnlyTheItemsAskedFor();
    void windowLists_areListsOfTheirRows();
};

void UniformListViewAccessibilityTest::list_hasTheRowsAsItsItems() {
    NumberedRows model(60);
    UniformListView view;
    showOver(view, model);
    QAccessibleInterface* list = listOf(view);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->object(), &view);
    QCOMPARE(list->childCount(), 60);

    // Division drops a row cut off at the lower edge, so this counts whole rows.
    const int shown = view.viewport()->height() / view.rowHeight();
    // The first two rows, the last whole one, one well below the view and the very last. The row
    // numbered shown is left out because part of it may be in view.
    for (int row : {0, 1, shown - 1, shown + 5, 59}) {
        QAccessibleInterface* item = list->child(row);
        QVERIFY(item);
        QVERIFY(item->isValid());
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("RIGA%1").arg(row));
        // Asking again must give the same object: an item is made once and kept, and assistive
        // technology may hold on to it.
        QCOMPARE(list->child(row), item);
        QCOMPARE(list->indexOfChild(item), row);
        QCOMPARE(item->parent(), list);
        QCOMPARE(item->childCount(), 0);

        const QAccessible::State state = item->state();
        QVERIFY(state.selectable);
        QVERIFY(state.focusable);
        QVERIFY(!state.selected);
        // The states are bit fields of an integer type. The cast gives both sides the type bool,
        // which QCOMPARE needs.
        QCOMPARE(bool(state.invisible), row >= shown);
        QCOMPARE(bool(state.offscreen), row >= shown);
        // Holds for rows out of view too, whose place is worked out in the same way.
        QCOMPARE(item->rect().height(), view.rowHeight());
    }

    // A row in view lies where the list says, and the list finds it there.
    QAccessibleInterface* third = list->child(2);
    QVERIFY(globalRect(view.viewport()).contains(third->rect()));
    // The view is not scrolled, so row 2 starts two row heights below the top of the viewport.
    QCOMPARE(third->rect().topLeft(),
             view.viewport()->mapToGlobal(QPoint(0, 2 * view.rowHeight())));
    QCOMPARE(list->childAt(third->rect().center().x(), third->rect().center().y()), third);

    // One below the first row and one past the last: both give null rather than an item for a row
    // that does not exist.
    QVERIFY(!list->child(-1));
    QVERIFY(!list->child(60));
}

void UniformListViewAccessibilityTest::items_showTheSelectedAndTheCurrentRow() {
    NumberedRows model(10);
    UniformListView view;
    showOver(view, model);
    view.activateWindow();
    // A widget has the focus only in an active window, so the window is activated and awaited
    // before the focus is set. Without this the focused state below would stay off.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    QAccessibleInterface* list = listOf(view);

    // Makes row 2 current and selects it in one call. The focused state follows the current row,
    // the selected state follows the selection.
    view.selectionModel()->setCurrentIndex(model.index(2), QItemSelectionModel::ClearAndSelect);
    QVERIFY(list->child(2)->state().selected);
    QVERIFY(list->child(2)->state().focused);
    QVERIFY(!list->child(1)->state().selected);
    QCOMPARE(list->focusChild(), list->child(2));

    const QRect fifth = view.visualRect(model.index(4));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, fifth.center());
    QCOMPARE(view.currentIndex().row(), 4);
    QVERIFY(list->child(4)->state().selected);
    QVERIFY(list->child(4)->state().focused);
    // The row left behind must lose both states, or two rows would be announced as selected or
    // focused.
    QVERIFY(!list->child(2)->state().selected);
    QVERIFY(!list->child(2)->state().focused);
    QCOMPARE(list->focusChild(), list->child(4));

    // Without the focus the current row is no longer the focused item.
    view.clearFocus();
    // Losing the focus leaves the selection alone: row 4 stays selected, while the focused state
    // goes and the list has no focused child.
    QVERIFY(list->child(4)->state().selected);
    QVERIFY(!list->child(4)->state().focused);
    QVERIFY(!list->focusChild());
}

void UniformListViewAccessibilityTest::currentRow_isToldToAssistiveTechnology() {
    NumberedRows model(10);
    UniformListView view;
    showOver(view, model);
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    // Made after the view is shown and focused, so the events of those steps are not recorded.
    const EventRecorder recorder(&view);

    view.selectionModel()->setCurrentIndex(model.index(3), QItemSelectionModel::ClearAndSelect);
    QVERIFY2(wasHeard(QAccessible::Focus, 3, "RIGA3"), qPrintable(heardSoFar()));
    QVERIFY2(wasHeard(QAccessible::Selection, 3, "RIGA3"), qPrintable(heardSoFar()));

    // Emptied so that what was heard of row 3 cannot stand in for what must be heard of row 4.
    heard().clear();
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.currentIndex().row(), 4);
    QVERIFY2(wasHeard(QAccessible::Focus, 4, "RIGA4"), qPrintable(heardSoFar()));
    QVERIFY2(wasHeard(QAccessible::Selection, 4, "RIGA4"), qPrintable(heardSoFar()));

    heard().clear();
    model.resetTo(5);
    // A reset is told as one event about the list itself, hence the child -1 and the empty name.
    QVERIFY2(wasHeard(QAccessible::ObjectReorder, -1, ""), qPrintable(heardSoFar()));
    QCOMPARE(listOf(view)->childCount(), 5);
}

void UniformListViewAccessibilityTest::items_goWithAResetARemovalAndTheView() {
    NumberedRows model(10);
    auto view = std::make_unique<UniformListView>();
    showOver(*view, model);
    QAccessibleInterface* list = listOf(*view);
    // The test keeps ids rather than pointers. Qt gives null for the id of an interface that is
    // gone, whereas a kept pointer would dangle.
    const auto idOfRow = [list](int row) { return QAccessible::uniqueId(list->child(row)); };

    const QAccessible::Id first = idOfRow(0);
    const QAccessible::Id sixth = idOfRow(5);
    // Two rows have been asked for, so two items exist although the model has ten rows.
    QCOMPARE(catena::accessibleRowsKept(*view), 2);
    model.removeFrom(3, 2);
    // Row 0 lies above the removed rows and keeps its item. Row 5 lies below their start, so its
    // old item is gone and the next request for row 5 makes a new one.
    QCOMPARE(QAccessible::accessibleInterface(first), list->child(0));
    QVERIFY(!QAccessible::accessibleInterface(sixth));
    QCOMPARE(list->child(5)->text(QAccessible::Name), QStringLiteral("RIGA5"));

    const QAccessible::Id second = idOfRow(1);
    model.resetTo(4);
    // A reset drops the items of all rows, even that of row 0, which outlived the removal.
    QVERIFY(!QAccessible::accessibleInterface(first));
    QVERIFY(!QAccessible::accessibleInterface(second));
    // Counted before the next request, which makes an item again.
    QCOMPARE(catena::accessibleRowsKept(*view), 0);
    QCOMPARE(list->childCount(), 4);

    const QAccessible::Id last = idOfRow(3);
    const QAccessible::Id ofList = QAccessible::uniqueId(list);
    // Deletes the view while the model still lives. The list pointer must not be used after this,
    // so the checks go by the ids taken before.
    view = nullptr;
    QVERIFY(!QAccessible::accessibleInterface(last));
    QVERIFY(!QAccessible::accessibleInterface(ofList));
}

void UniformListViewAccessibilityTest::millionRows_makeOnlyTheItemsAskedFor() {
    NumberedRows model(Million);
    UniformListView view;
    showOver(view, model);
    // Showing the view painted its first rows and so read them. Forgetting that leaves the reads
    // caused by the accessible items alone.
    model.forgetReads();
    QAccessibleInterface* list = listOf(view);
    QCOMPARE(list->childCount(), Million);
    // The number of children is known without making a single item.
    QCOMPARE(catena::accessibleRowsKept(view), 0);

    QAccessibleInterface* last = list->child(Million - 1);
    QVERIFY(last);
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("RIGA999999"));
    QCOMPARE(list->indexOfChild(last), Million - 1);
    QVERIFY(last->state().offscreen);
    QVERIFY(list->child(0));
    QVERIFY(list->child(Million / 2));
    QCOMPARE(list->child(Million - 1), last);
    QVERIFY(!list->child(Million));
    // The last, first and middle rows. The second request for the last row gave the kept item, and
    // the request past the end added none.
    QCOMPARE(catena::accessibleRowsKept(view), 3);
    // The one name asked for is the one row read, so making an item, finding its number and asking
    // for its state do not touch the model's data. This is checked before the scroll below, which
    // can paint and so read more.
    QCOMPARE(model.rowsRead(), std::set<int>({Million - 1}));

    view.scrollTo(model.index(Million - 1), QAbstractItemView::PositionAtBottom);
    // The same item now reports itself in view: state and place are worked out when asked for, not
    // stored when the item is made.
    QVERIFY(!last->state().offscreen);
    QVERIFY(globalRect(view.viewport()).contains(last->rect()));
}

void UniformListViewAccessibilityTest::windowLists_areListsOfTheirRows() {
    catena::test::WindowUnderTest test;
    test.loadChain();
    QAbstractItemView* words = catena::test::listNamed(test.window(), "List1");
    // The rows as the view's model gives them, against which the accessible names are compared.
    // The chain must have at least four rows, because row 3 is read and clicked below.
    const QStringList rows = rowsOf(words);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(words);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), rows.size());
    for (int row : {0, 3, int(rows.size()) - 1})
        QCOMPARE(list->child(row)->text(QAccessible::Name), rows[row]);

    catena::test::clickRow(words, 3);
    // A real click in the window reaches the accessible state just as it does in a view standing
    // alone.
    QVERIFY(list->child(3)->state().selected);
}

QTEST_MAIN(UniformListViewAccessibilityTest)
#include "uniform_list_view_accessibility_test.moc"
