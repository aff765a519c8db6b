// The accessible list of a uniform list view and its row items, written on Qt's public QAccessible
// API. Qt's cache owns every interface: the list interface goes with its view, the row items are
// registered with the cache when made and deleted through it when forgotten. Row items have no
// QObject of their own, so that the cache keeps the view mapped to the list interface alone.
#include "uniform_list_accessibility.h"

#include "uniform_list_view.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <utility>

namespace catena {
namespace {

// The validity test comes first: an invalid index has a null model, which would match a view that
// has no model. An index of another model, such as the source behind a proxy, or one under another
// parent is turned down, so its row number is never taken for a row of this list.
bool isListRow(const UniformListView& view, const QModelIndex& index) {
    return index.isValid() && index.model() == view.model() && index.column() == 0 &&
           index.parent() == view.rootIndex();
}

// Keyboard focus may rest on the view or on its viewport, a separate child widget, so either
// counts as the list having it.
bool viewHasFocus(const UniformListView& view) {
    return view.hasFocus() || view.viewport()->hasFocus();
}

// One row of the view, named by its number.
class RowAccessible final : public QAccessibleInterface {
public:
    RowAccessible(UniformListView* view, int row) : m_view(view), m_row(row) {}

    [[nodiscard]] const UniformListView* view() const { return m_view; }
    [[nodiscard]] int row() const { return m_row; }

    // False once the view is destroyed, its model is taken away or the list has shrunk: item 7 is
    // valid with 8 rows and not with 7. There is no lower check, because ListAccessible::child()
    // makes items for numbers from 0 up only.
    bool isValid() const override {
        return m_view && m_view->model() && m_row < m_view->model()->rowCount(m_view->rootIndex());
    }
    QObject* object() const override { return nullptr; }
    // Null also while the top-level widget has no native window yet.
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Goes through Qt's cache, which gives back the list interface already mapped to the view or
    // has one made by the factory.
    QAccessibleInterface* parent() const override {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    // An invalid index stands for every way a row can be gone, so text(), rect() and state() need
    // to test only this result before they use m_view.
    [[nodiscard]] QModelIndex index() const {
        return isValid() ? m_view->model()->index(m_row, 0, m_view->rootIndex()) : QModelIndex();
    }
    // Both rectangles are in viewport coordinates. A row that is cut by the edge still counts as
    // shown, since one shared pixel is enough to intersect.
    [[nodiscard]] bool isShown(const QModelIndex& index) const {
        return m_view->isVisible() &&
               m_view->viewport()->rect().intersects(m_view->visualRect(index));
    }

    QPointer<UniformListView> m_view;
    int m_row;
};

QString RowAccessible::text(QAccessible::Text kind) const {
    const QModelIndex index = this->index();
    if (!index.isValid())
        return {};
    switch (kind) {
    case QAccessible::Name: {
        // A model may give a spoken name that differs from the painted text; without one the
        // displayed text serves.
        const QString name = index.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
    }
    case QAccessible::Description:
        return index.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

QRect RowAccessible::rect() const {
    const QModelIndex index = this->index();
    if (!index.isValid())
        return {};
    const QRect place = m_view->visualRect(index);
    // visualRect() is relative to the viewport, while accessibility wants screen coordinates, so
    // the corner is mapped and the size kept. A row scrolled out of sight still gets a rectangle,
    // one that lies outside the viewport.
    return {m_view->viewport()->mapToGlobal(place.topLeft()), place.size()};
}

QAccessible::State RowAccessible::state() const {
    QAccessible::State state;
    const QModelIndex index = this->index();
    if (!index.isValid()) {
        // Nothing else is filled in for a row that is gone, since the lines below use the view and
        // its model freely.
        state.invalid = true;
        return state;
    }
    const Qt::ItemFlags flags = m_view->model()->flags(index);
    const QItemSelectionModel* selection = m_view->selectionModel();
    // Both the view and the item must allow it: a selectable item in a view set to NoSelection is
    // not reported as selectable.
    state.selectable = m_view->selectionMode() != QAbstractItemView::NoSelection &&
                       flags.testFlag(Qt::ItemIsSelectable);
    state.selected = selection && selection->isSelected(index);
    state.focusable = m_view->focusPolicy() != Qt::NoFocus;
    // The current row stays current when focus moves elsewhere, so it counts as focused only while
    // the list itself has the focus.
    state.focused = viewHasFocus(*m_view) && m_view->currentIndex() == index;
    state.disabled = !m_view->isEnabled() || !flags.testFlag(Qt::ItemIsEnabled);
    const bool shown = isShown(index);
    state.invisible = !shown;
    state.offscreen = !shown;
    return state;
}

class ListAccessible;

// The list interface of each view that has one, so that the view can reach it without making one.
// Never destroyed, since Qt's cache may delete interfaces as late as its own destruction.
QHash<const QObject*, ListAccessible*>& listInterfaces() {
    static auto* lists = new QHash<const QObject*, ListAccessible*>;
    return *lists;
}

// The view as a list whose children are its rows, and nothing else.
class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(UniformListView* view)
        : QAccessibleWidget(view, QAccessible::List), m_key(view) {
        listInterfaces().insert(m_key, this);
    }
    // The row items stay with the cache: the view forgets them before it goes.
    ~ListAccessible() override { listInterfaces().remove(m_key); }

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessible::State state() const override;

    void forgetRowsFrom(int first);
    [[nodiscard]] int rowsKept() const { return static_cast<int>(m_rows.size()); }

private:
    // The cast holds because the constructor accepts nothing but a UniformListView, which becomes
    // widget().
    [[nodiscard]] UniformListView* view() const { return static_cast<UniformListView*>(widget()); }
    [[nodiscard]] QAccessibleInterface* keptRow(int row) const;

    // The view, also once it is gone and object() no longer names it.
    const QObject* m_key;
    // Row number to cache id, not pointer: an id whose interface has left the cache looks up as
    // null instead of dangling. Mutable because child(), which is const, fills it on demand.
    mutable QHash<int, QAccessible::Id> m_rows;
};

int ListAccessible::childCount() const {
    const UniformListView* list = view();
    return list->model() ? list->model()->rowCount(list->rootIndex()) : 0;
}

QAccessibleInterface* ListAccessible::keptRow(int row) const {
    const auto kept = m_rows.constFind(row);
    return kept == m_rows.cend() ? nullptr : QAccessible::accessibleInterface(*kept);
}

// Items are made only when asked for, so a long list costs nothing until a client reads it, and
// asking again for a row gives the same interface. Registering hands ownership to Qt's cache. If a
// kept id no longer resolves, a new item is made and insert() replaces the old entry.
QAccessibleInterface* ListAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    if (QAccessibleInterface* kept = keptRow(index))
        return kept;
    auto* row = new RowAccessible(view(), index);
    m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

// A null pointer or an interface of another class fails the cast and gives -1, as does a row of
// another list or one now past the end.
int ListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const RowAccessible*>(child);
    return row && row->view() == view() && row->isValid() ? row->row() : -1;
}

QAccessibleInterface* ListAccessible::childAt(int x, int y) const {
    const QWidget* viewport = view()->viewport();
    // The point arrives in screen coordinates. Testing it against the viewport leaves out the
    // frame and scroll bars, which are not children of this list.
    const QPoint point = viewport->mapFromGlobal(QPoint(x, y));
    if (!viewport->rect().contains(point))
        return nullptr;
    const QModelIndex index = view()->indexAt(point);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* ListAccessible::focusChild() const {
    const QModelIndex current = view()->currentIndex();
    // Without focus there is no focus child, even though the view may still have a current row.
    if (!viewHasFocus(*view()) || !isListRow(*view(), current))
        return nullptr;
    return child(current.row());
}

QAccessible::State ListAccessible::state() const {
    // Adds to the flags the base class works out for any widget. MultiSelection sets only
    // multiSelectable; ExtendedSelection and ContiguousSelection set both flags; SingleSelection
    // and NoSelection set neither.
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractItemView::SelectionMode mode = view()->selectionMode();
    state.multiSelectable = mode == QAbstractItemView::MultiSelection ||
                            mode == QAbstractItemView::ExtendedSelection ||
                            mode == QAbstractItemView::ContiguousSelection;
    state.extSelectable = mode == QAbstractItemView::ExtendedSelection ||
                          mode == QAbstractItemView::ContiguousSelection;
    return state;
}

// Drops the items numbered `first` and above: with rows 0 to 9 kept, 4 leaves 0 to 3, and 0 clears
// them all. The hash has no order, so every entry is looked at.
void ListAccessible::forgetRowsFrom(int first) {
    for (auto kept = m_rows.begin(); kept != m_rows.end();) {
        if (kept.key() < first) {
            ++kept;
            continue;
        }
        // An id the cache no longer knows has nothing left to delete; its entry still goes.
        if (QAccessible::accessibleInterface(kept.value()))
            QAccessible::deleteAccessibleInterface(kept.value());
        // erase() returns the next entry, so the iterator is not advanced again here.
        kept = m_rows.erase(kept);
    }
}

// The class name is ignored and the cast decides, so subclasses of the view are served too. Null
// tells Qt that this factory does not handle the object, and it goes on to others.
QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    if (auto* view = qobject_cast<UniformListView*>(object))
        return new ListAccessible(view);
    return nullptr;
}

// When set, it receives the events in place of Qt's accessibility bridge, even if accessibility is
// not active.
AccessibleEventSink eventSink = nullptr;

// Without anyone to hear them, events are not even made: making one makes the interfaces it names.
bool anyoneListens() {
    return eventSink || QAccessible::isActive();
}

// A row of -1 names no child, so the event concerns the list itself. The event lives on the stack
// and is valid only during the call, so a sink must not keep the pointer.
void send(UniformListView& view, QAccessible::Event type, int row) {
    QAccessibleEvent event(&view, type);
    event.setChild(row);
    if (eventSink)
        eventSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

// Beyond this many rows selected or deselected at once, one event tells of them all.
constexpr int MostRowEvents = 16;

// Counts rows, not cells: a range over rows 2 to 5 adds 4 however many columns it spans. Ranges
// that start past column 0 or lie under another parent are left out, by the same test as in
// sendForRows(), so the count matches the events that would be sent.
int rowsIn(const UniformListView& view, const QItemSelection& selection) {
    int rows = 0;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() == view.rootIndex() && range.left() == 0)
            rows += range.height();
    }
    return rows;
}

void sendForRows(UniformListView& view, const QItemSelection& selection, QAccessible::Event type) {
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != view.rootIndex() || range.left() != 0)
            continue;
        // bottom() is the last row of the range, not one past it.
        for (int row = range.top(); row <= range.bottom(); ++row)
            send(view, type, row);
    }
}

} // namespace

void installUniformListAccessibility() {
    // The static's initialiser runs once, so repeated calls install the factory a single time.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        return true;
    }();
}

// Looks the list up without creating it; a view that no client has asked about has nothing to
// forget.
void forgetAccessibleRows(const UniformListView& view, int first) {
    if (ListAccessible* list = listInterfaces().value(&view))
        list->forgetRowsFrom(first);
}

// Returns the sink that was set before, so a caller can put it back; null sends events to Qt
// again.
AccessibleEventSink setAccessibleEventSink(AccessibleEventSink sink) {
    return std::exchange(eventSink, sink);
}

int accessibleRowsKept(const UniformListView& view) {
    const ListAccessible* list = listInterfaces().value(&view);
    return list ? list->rowsKept() : 0;
}

void notifyAccessibleReorder(UniformListView& view) {
    if (anyoneListens())
        send(view, QAccessible::ObjectReorder, -1);
}

// Moving the current row in a list without focus stays silent, since a Focus event would claim
// that focus had moved there.
void notifyAccessibleCurrentRow(UniformListView& view, const QModelIndex& current) {
    if (anyoneListens() && viewHasFocus(view) && isListRow(view, current))
        send(view, QAccessible::Focus, current.row());
}

void notifyAccessibleSelection(UniformListView& view, const QItemSelection& selected,
                               const QItemSelection& deselected) {
    if (!anyoneListens())
        return;
    const int added = rowsIn(view, selected);
    const int removed = rowsIn(view, deselected);
    // Both directions count together: 10 rows added and 7 removed make 17, so one event for the
    // list goes out, while 10 and 6 make 16 and are still told row by row.
    if (added + removed > MostRowEvents) {
        send(view, QAccessible::SelectionWithin, -1);
    } else if (view.selectionMode() == QAbstractItemView::SingleSelection && added == 1) {
        // The one selected row replaces any other: a single event says so.
        sendForRows(view, selected, QAccessible::Selection);
    } else {
        sendForRows(view, deselected, QAccessible::SelectionRemove);
        sendForRows(view, selected, QAccessible::SelectionAdd);
    }
}

} // namespace catena
