/*
 * Serves a flat table whose rows are shared stock records and whose columns are descriptors. Each
 * data call finds the record of the row and runs the cell function on it, so a value changed in a
 * record shows at the next repaint once rowChanged has announced it. Replacing the rows resets the
 * model, while replacing the columns does so only when their number changes.
 */
#include "widgets/quote_table_model.h"

#include <QBrush>

// An empty `cellOf` is replaced here, so the later calls of m_cellOf need no check.
QuoteTableModel::QuoteTableModel(QObject* parent, CellOf cellOf)
    : QAbstractTableModel(parent),
      m_cellOf(cellOf ? std::move(cellOf)
                      : CellOf([](const StockInfo& s, int column, int row) {
                            return MarketCellFormat::cell(s, column, row);
                        }))
{
}

void QuoteTableModel::setRows(const QList<StockRef>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void QuoteTableModel::setColumns(const std::vector<BtnInfo>& columns)
{
    // Another number of columns changes the table's shape, which views learn through a reset. With
    // the same number the reset is spared, so selection and scroll position stay, and only the
    // header is announced.
    if (columns.size() != m_columns.size()) {
        beginResetModel();
        m_columns = columns;
        endResetModel();
        return;
    }
    m_columns = columns;
    if (!m_columns.empty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void QuoteTableModel::rowChanged(int row)
{
    // Without columns there is no last index to name: the range would run to column -1.
    if (row < 0 || row >= m_rows.size() || m_columns.empty())
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

const StockInfo* QuoteTableModel::stockAt(int row) const
{
    // Null for a row outside the list. The pointer belongs to the record held in m_rows, so it is
    // not for keeping past setRows.
    return row >= 0 && row < m_rows.size() ? m_rows[row].get() : nullptr;
}

MarketCellFormat::Cell QuoteTableModel::cellAt(const QModelIndex& index) const
{
    const StockInfo* stock = index.isValid() ? stockAt(index.row()) : nullptr;
    if (!stock || index.column() >= int(m_columns.size()))
        return {};
    return m_cellOf(*stock, index.column(), index.row());
}

int QuoteTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QuoteTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QuoteTableModel::data(const QModelIndex& index, int role) const
{
    const StockInfo* stock = index.isValid() ? stockAt(index.row()) : nullptr;
    if (!stock || index.column() >= int(m_columns.size()))
        return {};
    switch (role) {
    case Qt::DisplayRole: return m_cellOf(*stock, index.column(), index.row()).text;
    case ToneRole: return int(m_cellOf(*stock, index.column(), index.row()).tone);
    case Qt::ForegroundRole:
        return QBrush(MarketCellFormat::colorOf(m_cellOf(*stock, index.column(), index.row()).tone).resolve());
    case Qt::TextAlignmentRole: return int(m_columns[size_t(index.column())].alignment);
    // The record travels as a const void pointer, so a reader has to cast it back to const
    // StockInfo*.
    case StockRole: return QVariant::fromValue(static_cast<const void*>(stock));
    default: return {};
    }
}

QVariant QuoteTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return {};
    const BtnInfo& column = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole: return column.title;
    case Qt::TextAlignmentRole: return int(column.alignment);
    case Qt::SizeHintRole:
        return column.size ? QSize(int(column.size->width()), int(column.size->height())) : QVariant();
    default: return {};
    }
}
