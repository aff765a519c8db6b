// A model of numbered rows ("RIGA0", "RIGA1", ...) for the list view's tests, which grows,
// shrinks and resets on demand and remembers which rows their data was read for.
#pragma once

#include <QAbstractListModel>
#include <limits>
#include <set>

namespace catena::test {

class NumberedRows final : public QAbstractListModel {
public:
    explicit NumberedRows(int rows = 0) : m_rows(rows) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        ++m_reads;
        m_read.insert(index.row());
        if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        return QStringLiteral("RIGA%1").arg(index.row());
    }

    void append(int rows) {
        beginInsertRows({}, m_rows, m_rows + rows - 1);
        m_rows += rows;
        endInsertRows();
    }
    void removeFrom(int first, int count) {
        beginRemoveRows({}, first, first + count - 1);
        m_rows -= count;
        endRemoveRows();
    }
    void resetTo(int rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    // From here on, reads are counted afresh.
    void forgetReads() {
        m_reads = 0;
        m_read.clear();
    }
    // How many times data was asked for, and for which rows.
    int reads() const { return m_reads; }
    const std::set<int>& rowsRead() const { return m_read; }
    int lowestRead() const {
        return m_read.empty() ? std::numeric_limits<int>::max() : *m_read.begin();
    }
    int highestRead() const { return m_read.empty() ? -1 : *m_read.rbegin(); }

private:
    int m_rows;
    mutable int m_reads = 0;
    mutable std::set<int> m_read;
};

} // namespace catena::test
