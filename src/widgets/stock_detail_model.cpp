/*
 * Keeps a list of deals, newest first, in step with the full list handed to it on each update. The
 * running count of additions tells how many rows at the top are new, so an update becomes an
 * insert at the top and a removal at the end, with a full reset where the two lists cannot be
 * joined. Texts are formatted on request from the stored rows, the previous close and the
 * decimals.
 */
#include "widgets/stock_detail_model.h"

#include <algorithm>

StockDetailModel::StockDetailModel(QObject* parent) : QAbstractListModel(parent) {}

void StockDetailModel::take(const QList<StockDetailInfo>& rows, quint64 added, double preClosePrice, int decimals)
{
    const bool restyled = preClosePrice != m_preClose || decimals != m_decimals;
    m_preClose = preClosePrice;
    m_decimals = decimals;
    // A count lower than the last one means the counting began again, so the kept rows cannot be
    // matched. Two empty lists cause no reset.
    if (added < m_seen || rows.isEmpty()) {
        m_seen = added;
        if (!m_rows.isEmpty() || !rows.isEmpty())
            reset(rows);
        return;
    }
    // From 100 seen to 103 added, 3 rows are new; from 100 to 200 with 50 rows given, all 50 are,
    // and the old ones drop off below.
    const qsizetype fresh = qsizetype(std::min<quint64>(added - m_seen, quint64(rows.size())));
    m_seen = added;
    // The rows kept from before must be those that follow the new ones; anything else (a list
    // refilled from elsewhere) is shown anew.
    if (m_rows.size() + fresh < rows.size() || (fresh == 0 && m_rows.size() != rows.size())) {
        reset(rows);
        return;
    }
    if (fresh > 0) {
        beginInsertRows(QModelIndex(), 0, int(fresh) - 1);
        m_rows = rows.mid(0, fresh) + m_rows;
        endInsertRows();
    }
    if (m_rows.size() > rows.size()) {
        // 50 kept and 3 new make 53; for a list of 50, rows 50 to 52 go.
        beginRemoveRows(QModelIndex(), int(rows.size()), int(m_rows.size()) - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
    }
    // Kept rows hold the same deals, but their price text depends on the previous close and the
    // decimals, so views must ask again.
    if (restyled && !m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

void StockDetailModel::reset(const QList<StockDetailInfo>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
    ++m_resets;
}

QuotePanelFormat::Text StockDetailModel::text(int row, Part part) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const StockDetailInfo& deal = m_rows[row];
    switch (part) {
    case Time: return QuotePanelFormat::tickTime(deal.time);
    case Price: return QuotePanelFormat::tickPrice(deal.tickPrice, m_preClose, m_decimals);
    case Quantity: return QuotePanelFormat::tickQuantity(deal.tickQty);
    }
    return {};
}

int StockDetailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StockDetailModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // The row as one line of text, for accessibility and tests; the delegate draws the parts.
    return QString(text(index.row(), Time).text + QLatin1Char(' ') + text(index.row(), Price).text + QLatin1Char(' ')
                   + text(index.row(), Quantity).text);
}
