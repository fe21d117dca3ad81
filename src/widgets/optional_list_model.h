#pragma once

#include <QAbstractListModel>
#include <QList>

#include "common/stock_universe.h"

// The rows of the compact watch list: the watch list's own records of every market, in the
// controller's sort order. The records change in place as quotes arrive; the model holds the
// references only, so a repaint shows the values of that moment.
class OptionalListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalListModel)
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(const QList<StockRef>& rows);
    const StockInfo* stockAt(int row) const;
    // The row of the record `stock`, or -1.
    int rowOf(const StockInfo* stock) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<StockRef> m_rows;
};
