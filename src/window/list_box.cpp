// The list box. A click on a new row changes the current row on the press and ends with a click
// on the release; a click on the current row only ends with the click; a key only changes the
// current row. So a change of the current row under the pointer waits for the release, and the
// release tells of it once, together with a click on the current row.
#include "list_box.h"

#include "display_list_model.h"

#include <QFontInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <cmath>

namespace catena {
namespace {

// Draws a row as the standard delegate does, from only the start of the row that can show.
class RowStartDelegate final : public QStyledItemDelegate {
public:
    explicit RowStartDelegate(ListBox& box) : QStyledItemDelegate(&box), m_box(box) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        if (index.model() != &m_box.rows()) {
            QStyledItemDelegate::initStyleOption(option, index);
            return;
        }
        // The rows have a text and nothing else.
        option->index = index;
        option->features |= QStyleOptionViewItem::HasDisplay;
        option->text = m_box.rows().rowStart(index.row(), m_box.charactersShown());
    }

private:
    ListBox& m_box;
};

bool isChooseKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

} // namespace

ListBox::ListBox(const DisplayList& rows, QWidget* parent)
    : UniformListView(parent), m_list(rows), m_model(new DisplayListModel(rows, this)) {
    setModel(m_model);
    setItemDelegate(new RowStartDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setVisible(rows.Visible);
}

int ListBox::charactersShown() const {
    // In a fixed-pitch font every character is as wide as the others; in any other font none is
    // narrower than a pixel. One more for the character cut at the edge.
    const qreal narrowest =
        QFontInfo(font()).fixedPitch() ? QFontMetricsF(font()).horizontalAdvance(u'M') : 1.0;
    return static_cast<int>(std::ceil(viewport()->width() / std::max<qreal>(narrowest, 1.0))) + 1;
}

QString ListBox::toolTipOf(int row) const {
    // A tooltip shows no more than this of a row; a row of millions of letters is cut there.
    constexpr qsizetype LongestShown = 1000;
    QStringList parts;
    if (m_rowNote) {
        if (const QString note = m_rowNote(row); !note.isEmpty())
            parts << note;
    }
    const QModelIndex index = m_model->index(row, 0);
    const int textRoom =
        visualRect(index).width() -
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const QString start = m_model->rowStart(row, LongestShown + 1);
    if (QFontMetrics(font()).horizontalAdvance(start) > textRoom)
        parts << (start.size() > LongestShown ? start.first(LongestShown) + QChar(0x2026) : start);
    return parts.join(u'\n');
}

bool ListBox::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return UniformListView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString tip = index.isValid() ? toolTipOf(index.row()) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    }
    return true;
}

void ListBox::mirror(bool reveal) {
    const QScopedValueRollback guard(m_fromState, true);
    const bool reset = m_model->catchUp();
    if (isHidden() == m_list.Visible)
        setVisible(m_list.Visible);
    const RowIndex row = m_list.Selected();
    showSelected(row, reveal || reset || row != m_shownRow);
    m_shownRow = row;
}

void ListBox::showSelected(RowIndex row, bool scroll) {
    QItemSelectionModel* selection = selectionModel();
    if (row < 0 || row >= m_model->rowCount()) {
        if (selection->hasSelection())
            selection->clearSelection();
        if (currentIndex().isValid())
            selection->clearCurrentIndex();
        return;
    }
    const QModelIndex index = m_model->index(static_cast<int>(row));
    if (currentIndex() != index || !selection->isSelected(index))
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (!scroll)
        return;
    // A hidden view has no size to scroll in yet; it scrolls when it is shown.
    if (isVisible())
        scrollTo(index, QAbstractItemView::EnsureVisible);
    else
        m_scrollOnShow = true;
}

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    UniformListView::currentChanged(current, previous);
    if (m_fromState)
        return;
    if (m_pointerDown)
        m_movedByPointer = true;
    else if (current.isValid())
        emit rowChosen(current.row());
}

void ListBox::focusInEvent(QFocusEvent* event) {
    // The view makes a row current when it gets the focus. Only the user and the state choose
    // rows here, so what it shows goes back to what the state last gave it.
    const QScopedValueRollback guard(m_fromState, true);
    UniformListView::focusInEvent(event);
    showSelected(m_shownRow, false);
    viewport()->update();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
    UniformListView::focusOutEvent(event);
    viewport()->update();
}

void ListBox::paintEvent(QPaintEvent* event) {
    UniformListView::paintEvent(event);
    if (!hasFocus())
        return;
    constexpr int FrameWidth = 2;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::WindowText), FrameWidth));
    painter.setBrush(Qt::NoBrush);
    const int inset = FrameWidth / 2;
    painter.drawRect(viewport()->rect().adjusted(inset, inset, -inset, -inset));
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    if (!isChooseKey(*event) || !currentIndex().isValid()) {
        UniformListView::keyPressEvent(event);
        return;
    }
    // As a click on the current row; a key held down clicks once.
    event->accept();
    if (!event->isAutoRepeat())
        emit rowChosen(currentIndex().row());
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    // Only the left button clicks; the others leave the selection alone.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_pointerDown = true;
    m_movedByPointer = false;
    UniformListView::mousePressEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    UniformListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_pointerDown)
        return;
    m_pointerDown = false;
    const QModelIndex current = currentIndex();
    const bool onCurrent = indexAt(event->position().toPoint()) == current;
    if (current.isValid() && (m_movedByPointer || onCurrent))
        emit rowChosen(current.row());
}

void ListBox::showEvent(QShowEvent* event) {
    UniformListView::showEvent(event);
    if (m_scrollOnShow && currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
    m_scrollOnShow = false;
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent*) const {
    // Like a list box of one selected row: a modifier key never deselects or adds.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

} // namespace catena
