// A display list of the working state as a Qt list model. The model keeps the row count it last
// told its views, so rows the commands append only reach the views at the next catch-up, in one
// batch; rows changed in any other way reset the model.
#pragma once

#include "display_list.h"

#include <QAbstractListModel>
#include <cstdint>

namespace catena {

class DisplayListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit DisplayListModel(const DisplayList& rows, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    // The first `characters` characters of the row at most: a list that shows only a row's start
    // reads no more of it.
    [[nodiscard]] QString rowStart(int row, qsizetype characters) const;

    // Brings the model up to the list: one reset when its generation changed, else one insertion
    // of the appended rows. True when the model was reset.
    bool catchUp();

private:
    [[nodiscard]] int listRows() const;

    const DisplayList& m_rows;
    int m_count;
    std::uint64_t m_generation;
};

} // namespace catena
