// A list view whose rows all have one height, so that its geometry is plain arithmetic: row i lies
// at i × the row height. Showing, resetting or growing a list of millions of rows costs what a
// list of ten does, and painting reads only the rows in view. For flat models of one column; the
// rows look, scroll and answer keys and clicks as those of a QListView in list mode with uniform
// item sizes. It scrolls vertically only, a row at a time. Assistive technology sees it as a list
// of its rows (uniform_list_accessibility.h).
#pragma once

#include <QAbstractItemView>
#include <QPersistentModelIndex>

namespace catena {

class UniformListView : public QAbstractItemView {
    Q_OBJECT

public:
    explicit UniformListView(QWidget* parent = nullptr);
    ~UniformListView() override;

    // The height of every row, in pixels: the delegate's for a line of text in the view's font.
    [[nodiscard]] int rowHeight() const { return m_rowHeight; }

    [[nodiscard]] QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    [[nodiscard]] QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    [[nodiscard]] int horizontalOffset() const override;
    [[nodiscard]] int verticalOffset() const override;
    [[nodiscard]] bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    [[nodiscard]] QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void updateGeometries() override;

    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    [[nodiscard]] int measureRowHeight() const;
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] QModelIndex indexOfRow(qint64 row) const;
    [[nodiscard]] bool isListRow(const QModelIndex& index) const;
    [[nodiscard]] int firstRowInView() const;
    [[nodiscard]] int fullyVisibleRows() const;
    // The row at viewport height y; it may lie outside the model.
    [[nodiscard]] qint64 rowAtY(int y) const;
    // The rows first .. last, in viewport coordinates, over the viewport's width.
    [[nodiscard]] QRect rowsRect(qint64 first, qint64 last) const;
    [[nodiscard]] int scrollValueFor(int row, ScrollHint hint) const;
    [[nodiscard]] QModelIndex nextEnabledRow(int from, int step) const;
    void paintRow(QPainter& painter, QStyleOptionViewItem option, const QModelIndex& index,
                  bool focus) const;

    int m_rowHeight = 1;
    QPersistentModelIndex m_hover;
};

} // namespace catena
