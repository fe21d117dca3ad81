#pragma once

#include <QAbstractListModel>
#include <QList>

#include "common/quote_panel_format.h"
#include "services/bean/quote_models.h"

// The rows of the tick list, newest first. New deals are inserted at the top and the oldest
// removed at the bottom, so a live quote never rebuilds the list; a list that was emptied or
// replaced resets it.
class StockDetailModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockDetailModel)
public:
    enum Part : int {
        Time,
        Price,
        Quantity,
    };

    explicit StockDetailModel(QObject* parent = nullptr);

    // `added` counts the rows ever put at the front of `rows`, also before it was emptied; a count
    // lower than the one last taken shows the rows anew.
    void take(const QList<StockDetailInfo>& rows, quint64 added, double preClosePrice, int decimals);
    // The text and colour of one part of row `row`.
    QuotePanelFormat::Text text(int row, Part part) const;
    // Rows reset so far (tests: a live quote inserts, it does not reset).
    int resets() const { return m_resets; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void reset(const QList<StockDetailInfo>& rows);

    QList<StockDetailInfo> m_rows;
    quint64 m_seen = 0;
    double m_preClose = 0;
    int m_decimals = 2;
    int m_resets = 0;
};
