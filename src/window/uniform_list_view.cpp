// The list view of uniform rows. The vertical scroll bar counts rows: its value is the first row
// in view, so a row's place follows from its number, the row height and that value alone.
#include "uniform_list_view.h"

#include "uniform_list_accessibility.h"

#include <QEvent>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace catena {
namespace {

// Viewport coordinates of rows far out of view stay well inside int, with room for a height.
constexpr qint64 FarAway = qint64(1) << 28;

// The clamp comes before the narrowing, so even a distance past the range of int stays usable:
// 200,000,000 rows of 20 pixels make 4,000,000,000, which comes back as 268,435,456. The sign
// survives, so a row above the view stays above it.
int clampedToView(qint64 pixels) {
    return static_cast<int>(std::clamp(pixels, -FarAway, FarAway));
}

// Rounds towards minus infinity, where plain C++ division rounds towards zero. With rows of 20
// pixels, y = -1 must fall in the row before the first one shown: -1 / 20 is 0 and the correction
// makes it -1, while the exact -20 / 20 stays -1. The divisor must be positive.
qint64 floorDivision(qint64 value, qint64 divisor) {
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

UniformListView::UniformListView(QWidget* parent) : QAbstractItemView(parent) {
    // Set explicitly, because the default mode comes from the style, and every calculation here
    // takes the scroll value for a row number.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    m_rowHeight = measureRowHeight();
    installUniformListAccessibility();
}

UniformListView::~UniformListView() {
    // While the accessible list is still there to say which row items are the view's.
    forgetAccessibleRows(*this, 0);
}

// Asks the delegate first and falls back to the font and the style's margin. The result is at
// least 1, which rowAtY() and fullyVisibleRows() need, since both divide by it.
int UniformListView::measureRowHeight() const {
    // A line of text without model data, so that the height never depends on the rows.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    const int hint = itemDelegate() ? itemDelegate()->sizeHint(option, {}).height() : 0;
    if (hint > 0)
        return hint;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, &option, this);
    return std::max(1, fontMetrics().lineSpacing() + 2 * margin);
}

// Both the measuring of the row height and the painting start from this option, so the icon size
// allowed for is the one painted with. An icon size set on the view takes precedence over the
// style's.
void UniformListView::initViewItemOption(QStyleOptionViewItem* option) const {
    QAbstractItemView::initViewItemOption(option);
    if (!iconSize().isValid()) {
        const int size = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
        option->decorationSize = QSize(size, size);
    }
}

int UniformListView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

// Takes a 64-bit row so that callers can pass the result of their arithmetic unchecked: a row
// before the first or past the last gives an invalid index, and the narrowing to int happens only
// once the range is known.
QModelIndex UniformListView::indexOfRow(qint64 row) const {
    if (!model() || row < 0 || row >= rowCount())
        return {};
    return model()->index(static_cast<int>(row), 0, rootIndex());
}

// Guards the geometry against indexes that have a row number but no place here: those of another
// model, another column or another parent.
bool UniformListView::isListRow(const QModelIndex& index) const {
    return index.isValid() && index.model() == model() && index.column() == 0 &&
           index.parent() == rootIndex();
}

int UniformListView::firstRowInView() const {
    return verticalScrollBar()->value();
}

// Counts whole rows only: a viewport of 95 pixels with rows of 20 gives 4. The minimum of 1 keeps
// paging and scrolling going in a viewport lower than one row.
int UniformListView::fullyVisibleRows() const {
    return std::max(1, viewport()->height() / m_rowHeight);
}

// With row 100 first in view and rows of 20 pixels, y = 45 gives row 102 and y = -5 gives row 99.
qint64 UniformListView::rowAtY(int y) const {
    return firstRowInView() + floorDivision(y, m_rowHeight);
}

// Works in 64 bits until the clamp. With row 10 first in view and rows of 20 pixels, rows 12 to 14
// give top 40 and height 60.
QRect UniformListView::rowsRect(qint64 first, qint64 last) const {
    const qint64 top = (first - firstRowInView()) * m_rowHeight;
    const qint64 height = (last - first + 1) * m_rowHeight;
    return {0, clampedToView(top), viewport()->width(), clampedToView(height)};
}

// The rectangle isn't cut to the viewport: scrollTo() tells from a negative top or a bottom past
// the edge which way to scroll.
QRect UniformListView::visualRect(const QModelIndex& index) const {
    if (!isListRow(index))
        return {};
    return rowsRect(index.row(), index.row());
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
    if (point.x() < 0 || point.x() >= viewport()->width())
        return {};
    return indexOfRow(rowAtY(point.y()));
}

int UniformListView::horizontalOffset() const {
    return 0;
}

// Stops growing at the clamp in very long lists, so rows are placed by rowsRect() from the scroll
// value and not from this offset.
int UniformListView::verticalOffset() const {
    return clampedToView(qint64(firstRowInView()) * m_rowHeight);
}

bool UniformListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!isListRow(index))
        return;
    // Rows removed since the last layout must have left the scroll range first.
    executeDelayedItemsLayout();
    const QRect place = visualRect(index);
    if (hint == EnsureVisible && viewport()->rect().contains(place)) {
        viewport()->update(place);
        return;
    }
    // A row cut off or hidden above moves to the top edge and one below to the bottom edge, so the
    // view scrolls no further than it must.
    if (hint == EnsureVisible && place.top() < 0)
        hint = PositionAtTop;
    else if (hint == EnsureVisible && place.bottom() > viewport()->rect().bottom())
        hint = PositionAtBottom;
    verticalScrollBar()->setValue(scrollValueFor(index.row(), hint));
}

// With 10 whole rows in view, row 50 gives 50 at the top, 41 at the bottom and 45 at the centre.
// Near the start, rowsShown shrinks to the rows that exist up to this one, so row 3 gives 0 at the
// bottom and 1 at the centre, never a negative value. Values past the end of the range are cut by
// the scroll bar.
int UniformListView::scrollValueFor(int row, ScrollHint hint) const {
    const int rowsShown = std::min(row + 1, fullyVisibleRows());
    switch (hint) {
    case PositionAtTop:
        return row;
    case PositionAtBottom:
        return row - rowsShown + 1;
    case PositionAtCenter:
        return row - rowsShown / 2;
    case EnsureVisible:
        break;
    }
    return firstRowInView();
}

// A start outside the model skips the loop and gives an invalid index, which moveCursor() turns
// into staying on the current row.
QModelIndex UniformListView::nextEnabledRow(int from, int step) const {
    const int rows = rowCount();
    for (int row = from; row >= 0 && row < rows; row += step) {
        const QModelIndex index = indexOfRow(row);
        if (model()->flags(index) & Qt::ItemIsEnabled)
            return index;
    }
    return {};
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const QModelIndex current = currentIndex();
    if (!isListRow(current))
        return nextEnabledRow(0, 1);
    const int row = current.row();
    // A page keeps one row of the old page in view, as in QListView.
    const int page = std::max(1, fullyVisibleRows() - 1);
    QModelIndex next;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        next = nextEnabledRow(row - 1, -1);
        break;
    case MoveDown:
    case MoveNext:
        next = nextEnabledRow(row + 1, 1);
        break;
    case MovePageUp:
        next = indexOfRow(std::max(0, row - page));
        break;
    case MovePageDown:
        // Added in 64 bits, then held to the last row: from row 95 of 100 with a page of 9, 104
        // becomes 99.
        next = indexOfRow(std::min(qint64(rowCount()) - 1, qint64(row) + page));
        break;
    case MoveHome:
        next = indexOfRow(0);
        break;
    case MoveEnd:
        next = indexOfRow(rowCount() - 1);
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return next.isValid() ? next : current;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel())
        return;
    const QRect area = rect.normalized();
    QItemSelection selection;
    const qint64 first = std::max<qint64>(0, rowAtY(area.top()));
    const qint64 last = std::min<qint64>(rowCount() - 1, rowAtY(area.bottom()));
    if (area.right() >= 0 && first <= last) {
        const QModelIndex top = indexOfRow(first);
        // A press selects the one row under the pointer, and only an enabled one.
        const bool point = area.width() == 1 && area.height() == 1;
        if (!point || (model()->flags(top) & Qt::ItemIsEnabled))
            selection.select(top, indexOfRow(last));
    }
    // Runs with an empty selection too, so that a command that clears takes effect on a click
    // below the last row.
    selectionModel()->select(selection, command);
}

// Each range is cut to the rows in view before it becomes a rectangle, so selecting a million rows
// yields a region no larger than the screen needs. Ranges that leave out column 0 are skipped.
QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
    const qint64 firstShown = firstRowInView();
    const qint64 lastShown = rowAtY(viewport()->height() - 1);
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > 0 ||
            range.right() < 0)
            continue;
        const qint64 top = std::max<qint64>(range.top(), firstShown);
        const qint64 bottom = std::min<qint64>(range.bottom(), lastShown);
        if (top <= bottom)
            region += rowsRect(top, bottom);
    }
    return region;
}

void UniformListView::updateGeometries() {
    // Must come first, as the page and the scroll range depend on it.
    m_rowHeight = measureRowHeight();
    const int page = fullyVisibleRows();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(page);
    // The last value puts the final page in view: 100 rows with a page of 10 give 0 to 90. A list
    // shorter than a page gives 0 to 0.
    bar->setRange(0, std::max(0, rowCount() - page));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void UniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    notifyAccessibleCurrentRow(*this, current);
}

void UniformListView::selectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    notifyAccessibleSelection(*this, selected, deselected);
}

void UniformListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex())
        return;
    // The rows from `start` on moved down; rows appended after the last leave every item as it is.
    forgetAccessibleRows(*this, start);
    updateGeometries();
    // Rows added below the view change nothing in it.
    if (start <= rowAtY(viewport()->height() - 1))
        viewport()->update();
}

void UniformListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    if (parent != rootIndex())
        return;
    // Rows after the removed ones move up, so their items go as well, not just those from start to
    // end.
    forgetAccessibleRows(*this, start);
    // The rows are still there: the scroll range follows once they are gone.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void UniformListView::reset() {
    QAbstractItemView::reset();
    forgetAccessibleRows(*this, 0);
    updateGeometries();
    viewport()->update();
    // Comes last, so that a screen reader that answers by asking for rows finds the old items gone
    // and the new geometry in place.
    notifyAccessibleReorder(*this);
}

// Going from row 10 to row 13 arrives as dy = -3, which is -60 pixels with rows of 20.
void UniformListView::scrollContentsBy(int, int dy) {
    // The scroll bar counts rows; the viewport moves by pixels.
    const qint64 pixels = qint64(dy) * m_rowHeight;
    QAbstractItemView::scrollContentsBy(0, clampedToView(pixels));
}

void UniformListView::changeEvent(QEvent* event) {
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometries();
        viewport()->update();
    }
}

bool UniformListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Stored before the base class handles the event, so that a repaint it causes already
        // finds the new row in paintRow(). Being persistent, the index follows its row when others
        // are inserted above.
        m_hover = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_hover = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QAbstractItemView::viewportEvent(event);
}

void UniformListView::paintEvent(QPaintEvent* event) {
    if (!model())
        return;
    const QRect area = event->rect();
    // Only rows touching the exposed area are read from the model. An empty model makes last -1,
    // and an area below the final row makes first the larger, so both end at the check below.
    const qint64 first = std::max<qint64>(0, rowAtY(area.top()));
    const qint64 last = std::min<qint64>(rowCount() - 1, rowAtY(area.bottom()));
    if (first > last)
        return;
    // Filled once for the whole pass; paintRow() takes it by value, so one row's states don't
    // carry over to the next.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const bool focus = (hasFocus() || viewport()->hasFocus()) && currentIndex().isValid();
    QPainter painter(viewport());
    for (qint64 row = first; row <= last; ++row)
        paintRow(painter, option, indexOfRow(row), focus);
}

// The row's states as QListView gives them to its delegate.
void UniformListView::paintRow(QPainter& painter, QStyleOptionViewItem option,
                               const QModelIndex& index, bool focus) const {
    const bool viewEnabled = option.state & QStyle::State_Enabled;
    option.rect = visualRect(index);
    if (selectionModel() && selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    // In a disabled view the option keeps its disabled state and colours, even for rows the model
    // calls enabled.
    if (viewEnabled) {
        const bool enabled = model()->flags(index) & Qt::ItemIsEnabled;
        option.state.setFlag(QStyle::State_Enabled, enabled);
        option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
    }
    if (focus && index == currentIndex()) {
        option.state |= QStyle::State_HasFocus;
        if (state() == EditingState)
            option.state |= QStyle::State_Editing;
    }
    option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
    if (alternatingRowColors()) {
        option.features.setFlag(QStyleOptionViewItem::Alternate, (index.row() & 1) != 0);
        QStyleOptionViewItem row = option;
        // The striped background is drawn as if unselected; the delegate, painting after it, still
        // gets the selected state in its own option.
        row.state &= ~QStyle::State_Selected;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &row, &painter, this);
    }
    itemDelegateForIndex(index)->paint(&painter, option, index);
}

} // namespace catena
