// What assistive technology sees of a uniform list view: a list whose items are the model's rows,
// each with its text, place and states. The row items are made only when asked for and kept by
// row, so that a list of a million rows costs nothing until a screen reader looks at some of them.
#pragma once

#include <QItemSelection>
#include <QModelIndex>

class QAccessibleEvent;

namespace catena {

class UniformListView;

// Makes every UniformListView answer to QAccessible::queryAccessibleInterface with its list
// interface. Installing more than once does nothing.
void installUniformListAccessibility();

// The row items from `first` on no longer stand for what they did: they are dropped, and asking
// for those rows makes new ones. Does nothing for a view without an accessible interface.
void forgetAccessibleRows(const UniformListView& view, int first);

// Tells assistive technology that the rows changed as a whole, that the current row moved, or
// that rows were selected or deselected.
void notifyAccessibleReorder(UniformListView& view);
void notifyAccessibleCurrentRow(UniformListView& view, const QModelIndex& current);
void notifyAccessibleSelection(UniformListView& view, const QItemSelection& selected,
                               const QItemSelection& deselected);

// Where the views' accessibility events go instead of QAccessible::updateAccessibility; for tests,
// since Qt hands events on only while a platform bridge such as AT-SPI is active. Returns the sink
// it replaces; nullptr gives the events back to Qt.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
AccessibleEventSink setAccessibleEventSink(AccessibleEventSink sink);

// How many row items the view's accessible interface keeps at present; for tests.
[[nodiscard]] int accessibleRowsKept(const UniformListView& view);

} // namespace catena
