/*
 * Serves shared stock records to the list view by row; stockAt does the range check that data
 * relies on, and setRows resets the whole model.
 */
#include "widgets/optional_list_model.h"

#include "services/bean/stock_info.h"

void OptionalListModel::setRows(const QList<StockRef>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

const StockInfo* OptionalListModel::stockAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].get() : nullptr;
}

// Compares addresses, not codes, so a copy of a record is not found.
int OptionalListModel::rowOf(const StockInfo* stock) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == stock)
            return i;
    return -1;
}

int OptionalListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OptionalListModel::data(const QModelIndex& index, int role) const
{
    const StockInfo* stock = stockAt(index.row());
    if (!stock || role != Qt::DisplayRole)
        return {};
    return stock->name;
}
