// The list boxes on their own: the model follows its display list in batches, a million rows open
// and scroll at once, and each user action on the selection is told exactly once while a
// selection mirrored from the state is told not at all.
#include "display_list_model.h"
#include "list_box.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <limits>

using namespace catena;

namespace {

void addRows(DisplayList& list, int count, int from = 0) {
    for (int i = from; i < from + count; ++i)
        list.Add("RIGA" + std::to_string(i));
}

// A shown list box over its own list, the size the window gives its lists.
struct ShownList {
    explicit ShownList(int rows) {
        addRows(list, rows);
        list.Visible = true;
        box.setGeometry(0, 0, 249, 592);
        box.mirror(false);
        box.show();
        [this] { QVERIFY(QTest::qWaitForWindowExposed(&box)); }();
    }
    QPoint centreOf(int row) const { return box.visualRect(box.model()->index(row, 0)).center(); }

    DisplayList list{DisplayList::Order::Appended};
    ListBox box{list, nullptr};
};

struct FollowCost {
    bool exposed = false;
    qint64 nanoseconds = 0;
    int rowCount = 0;
    int topRow = -1; // the first row in view after the scroll
};

// What a shown box costs to follow `rows` rows that arrive in ten slices, as a load hands them
// over, to show the last one selected and to scroll to the middle. Building the rows themselves
// is not counted: that is the list's work, and it grows with the rows.
FollowCost followCost(int rows) {
    DisplayList list;
    list.Visible = true;
    ListBox box(list, nullptr);
    box.setGeometry(0, 0, 249, 592);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return {};
    FollowCost cost{.exposed = true};
    QElapsedTimer clock;
    auto timed = [&](auto step) {
        clock.start();
        step();
        QCoreApplication::processEvents();
        cost.nanoseconds += clock.nsecsElapsed();
    };
    for (int slice = 0; slice < 10; ++slice) {
        addRows(list, rows / 10, slice * rows / 10);
        timed([&] { box.mirror(false); });
    }
    list.SetSelected(rows - 1);
    timed([&] { box.mirror(false); });
    timed([&] { box.verticalScrollBar()->setValue(rows / 2); });
    cost.rowCount = box.model()->rowCount();
    cost.topRow = box.indexAt(QPoint(5, 5)).row();
    return cost;
}

} // namespace

class ListBoxTest final : public QObject {
    Q_OBJECT

private slots:
    void model_followsAppendsInOneBatchAndResetsOnOtherChanges();
    void millionRows_openAndScrollAtOnce();
    void userActions_areToldOnceEach_data();
    void userActions_areToldOnceEach();
    void mirroredSelection_isShownAndScrolledIntoViewWithoutWord();
    void hiddenList_scrollsToItsSelectionWhenShown();
};

void ListBoxTest::model_followsAppendsInOneBatchAndResetsOnOtherChanges() {
    DisplayList list{DisplayList::Order::Sorted};
    DisplayListModel model(list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    list.Add("B");
    list.Add("D");
    list.Add("F");                 // in order: appended
    QCOMPARE(model.rowCount(), 0); // the views hear of them at the catch-up
    QVERIFY(!model.catchUp());
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    QCOMPARE(inserted.first().at(2).toInt(), 2);
    QCOMPARE(model.rowCount(), 3);

    QVERIFY(!model.catchUp()); // nothing new
    QCOMPARE(inserted.count(), 1);

    list.Add("C"); // in front of "D": not an append
    QVERIFY(model.catchUp());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString();
    QCOMPARE(rows, QStringList({"B", "C", "D", "F"}));

    list.Clear();
    QVERIFY(model.catchUp());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(reset.count(), 2);
}

void ListBoxTest::millionRows_openAndScrollAtOnce() {
    // A box that copied or laid out every row would take hundreds of times longer on a million
    // rows than on a thousand; this one costs about the same, bar some noise. The best of three
    // runs of each size, taken in turn, keeps a busy machine from deciding.
    constexpr int Few = 1'000;
    constexpr int Million = 1'000'000;
    qint64 few = std::numeric_limits<qint64>::max();
    qint64 million = few;
    for (int round = 0; round < 3; ++round) {
        const FollowCost small = followCost(Few);
        const FollowCost large = followCost(Million);
        QVERIFY(small.exposed && large.exposed);
        QCOMPARE(small.rowCount, Few);
        QCOMPARE(large.rowCount, Million);
        QVERIFY2(large.topRow >= Million / 2 - 1, qPrintable(QString::number(large.topRow)));
        few = std::min(few, small.nanoseconds);
        million = std::min(million, large.nanoseconds);
    }
    QVERIFY2(million <= 10 * few, qPrintable(QStringLiteral("%1 ms against %2 ms")
                                                 .arg(million / 1e6, 0, 'f', 1)
                                                 .arg(few / 1e6, 0, 'f', 1)));
}

void ListBoxTest::userActions_areToldOnceEach_data() {
    QTest::addColumn<int>("startRow"); // the selected row before the action
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("told");
    QTest::addRow("click on a new row") << 1 << "click 4" << QList<int>{4};
    QTest::addRow("click on the selected row") << 4 << "click 4" << QList<int>{4};
    QTest::addRow("click when none is selected") << -1 << "click 2" << QList<int>{2};
    QTest::addRow("two clicks on one row") << 1 << "click 4,click 4" << QList<int>{4, 4};
    QTest::addRow("double click") << 1 << "double 4" << QList<int>{4};
    QTest::addRow("arrow down") << 1 << "key down" << QList<int>{2};
    QTest::addRow("arrow up at the top") << 0 << "key up" << QList<int>{};
    QTest::addRow("drag from one row to another") << 1 << "drag 2 5" << QList<int>{5};
    QTest::addRow("right button") << 1 << "right 4" << QList<int>{};
    QTest::addRow("click below the rows") << 1 << "below" << QList<int>{};
}

void ListBoxTest::userActions_areToldOnceEach() {
    QFETCH(int, startRow);
    QFETCH(QString, action);
    QFETCH(QList<int>, told);
    ShownList shown(8);
    shown.list.SetSelected(startRow);
    shown.box.mirror(true);
    QSignalSpy chosen(&shown.box, &ListBox::rowChosen);
    QWidget* viewport = shown.box.viewport();

    for (const QString& step : action.split(u',')) {
        const QStringList words = step.split(u' ');
        const QString& verb = words[0];
        const int row = words.value(1).toInt();
        if (verb == "click") {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, shown.centreOf(row));
        } else if (verb == "double") {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, shown.centreOf(row));
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, shown.centreOf(row));
        } else if (verb == "key") {
            QTest::keyClick(&shown.box, words[1] == "down" ? Qt::Key_Down : Qt::Key_Up);
        } else if (verb == "drag") {
            QTest::mousePress(viewport, Qt::LeftButton, {}, shown.centreOf(row));
            const QPoint end = shown.centreOf(words[2].toInt());
            QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton,
                             Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &move);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
        } else if (verb == "right") {
            QTest::mouseClick(viewport, Qt::RightButton, {}, shown.centreOf(row));
        } else if (verb == "below") {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
        }
    }

    QList<int> rows;
    for (const QList<QVariant>& signal : chosen)
        rows << signal.at(0).toInt();
    QCOMPARE(rows, told);
    if (told.isEmpty() && startRow >= 0)
        QCOMPARE(shown.box.currentIndex().row(), startRow); // the highlight stayed
}

void ListBoxTest::mirroredSelection_isShownAndScrolledIntoViewWithoutWord() {
    ShownList shown(500);
    QSignalSpy chosen(&shown.box, &ListBox::rowChosen);
    int calls = 0;
    shown.list.SetSelectionHandler([&calls] { ++calls; });

    shown.list.SetSelected(400);
    calls = 0;
    shown.box.mirror(false);
    QCOMPARE(shown.box.currentIndex().row(), 400);
    QVERIFY(shown.box.selectionModel()->isSelected(shown.box.model()->index(400, 0)));
    QVERIFY(shown.box.viewport()->rect().contains(
        shown.box.visualRect(shown.box.model()->index(400, 0))));

    // The same row again after the user scrolled away: shown again only when asked to.
    shown.box.scrollToTop();
    shown.box.mirror(false);
    QCOMPARE(shown.box.verticalScrollBar()->value(), 0);
    shown.box.mirror(true);
    QVERIFY(shown.box.verticalScrollBar()->value() > 0);

    shown.list.SetSelected(NoRow);
    calls = 0;
    shown.box.mirror(false);
    QVERIFY(!shown.box.selectionModel()->hasSelection());
    QVERIFY(!shown.box.currentIndex().isValid());

    QCOMPARE(chosen.count(), 0);
    QCOMPARE(calls, 0); // mirroring never selects in the list itself
}

void ListBoxTest::hiddenList_scrollsToItsSelectionWhenShown() {
    DisplayList list;
    addRows(list, 300);
    ListBox box(list, nullptr);
    box.setGeometry(0, 0, 249, 592);
    list.SetSelected(250);
    box.mirror(false); // hidden: nothing to scroll in yet
    list.Visible = true;
    box.mirror(false);
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(box.viewport()->rect().contains(box.visualRect(box.model()->index(250, 0))));
}

QTEST_MAIN(ListBoxTest)
#include "list_box_test.moc"
