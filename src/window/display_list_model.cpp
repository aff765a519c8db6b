// The list model over a display list.
#include "display_list_model.h"

#include <algorithm>
#include <limits>

namespace catena {

DisplayListModel::DisplayListModel(const DisplayList& rows, QObject* parent)
    : QAbstractListModel(parent), m_rows(rows), m_count(listRows()),
      m_generation(rows.Generation()) {}

int DisplayListModel::listRows() const {
    // Qt counts rows in int, so a longer list is cut at the largest int instead of wrapping to a
    // negative count.
    return static_cast<int>(std::min<RowIndex>(m_rows.RowCount(), std::numeric_limits<int>::max()));
}

int DisplayListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a row has no rows under it.
    return parent.isValid() ? 0 : m_count;
}

QVariant DisplayListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return rowStart(index.row(), std::numeric_limits<qsizetype>::max());
}

QString DisplayListModel::rowStart(int row, qsizetype characters) const {
    // Checked against the list as it is now, not m_count: when the list has shrunk, a view may
    // still ask for a row that is gone until catchUp runs.
    if (row < 0 || row >= listRows())
        return {};
    // The rows are in an 8-bit code page: a character is a byte.
    const std::string_view text =
        m_rows.Row(row).substr(0, std::size_t(std::max<qsizetype>(0, characters)));
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

bool DisplayListModel::catchUp() {
    const int rows = listRows();
    // The count is compared too, because fewer rows cannot be told to the views as an insertion.
    if (m_rows.Generation() != m_generation || rows < m_count) {
        beginResetModel();
        m_generation = m_rows.Generation();
        m_count = rows;
        endResetModel();
        return true;
    }
    if (rows > m_count) {
        // The last row is included: going from 10 rows to 14 announces rows 10 to 13. m_count
        // changes only between the two calls, as Qt requires.
        beginInsertRows({}, m_count, rows - 1);
        m_count = rows;
        endInsertRows();
    }
    return false;
}

} // namespace catena
