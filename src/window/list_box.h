// A list box of the window: a uniform list view over one display list of the working state, with
// one selected row. It tells of each user action on its selection exactly once: a click on a row
// (also on the row already selected), Space or Enter on the current row, or a keyboard move.
// Selections mirrored from the state are shown without a word, and taking the focus selects
// nothing.
#pragma once

#include "display_list.h"
#include "uniform_list_view.h"

#include <QString>
#include <functional>

namespace catena {

class DisplayListModel;

class ListBox final : public UniformListView {
    Q_OBJECT

public:
    ListBox(const DisplayList& rows, QWidget* parent);

    // Catches up with the list: its rows, its visible flag and its selected row. A selected row
    // that changed is scrolled into view; with `reveal` it is also when it stayed the same.
    void mirror(bool reveal);

    [[nodiscard]] DisplayListModel& rows() const { return *m_model; }
    [[nodiscard]] const DisplayList& list() const { return m_list; }
    // The row the state has selected, as last mirrored.
    [[nodiscard]] RowIndex selectedRow() const { return m_list.Selected(); }
    // How many characters of a row the list's width can show, at most: no more of a row is read
    // or laid out, so a row of millions of letters draws as fast as a word.
    [[nodiscard]] int charactersShown() const;

    // What a tooltip tells of a row besides its whole text ("riga 12 del file"); "" for nothing.
    void setRowNote(std::function<QString(int row)> note) { m_rowNote = std::move(note); }
    // The tooltip of a row: its note, then the whole row when the list's width cuts it.
    [[nodiscard]] QString toolTipOf(int row) const;

signals:
    // The user clicked a row, pressed Space or Enter on it, or moved the selection to it with the
    // keyboard.
    void rowChosen(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A list with the focus draws a frame inside its edge, as the buttons do.
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    [[nodiscard]] QItemSelectionModel::SelectionFlags
    selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    void showSelected(RowIndex row, bool scroll);

    const DisplayList& m_list;
    std::function<QString(int)> m_rowNote;
    DisplayListModel* m_model;
    RowIndex m_shownRow = NoRow;
    bool m_fromState = false;      // the selection is being mirrored, not changed by the user
    bool m_pointerDown = false;    // between a left press and its release
    bool m_movedByPointer = false; // the press or a drag changed the current row
    bool m_scrollOnShow = false;
};

} // namespace catena
