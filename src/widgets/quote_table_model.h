#pragma once

#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QList>

#include "common/controls/btn_info.h"
#include "common/market_cell_format.h"
#include "common/stock_universe.h"

// The table of a quote list over shared stock records: the market list and the watch lists show
// their rows through it. The records change in place as quotes arrive, so the model holds no
// copy of a value: a cell's text is formatted when it is drawn, and the logic's row part becomes
// one dataChanged for that row, which repaints that row alone.
class QuoteTableModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuoteTableModel)
public:
    enum Role {
        ToneRole = Qt::UserRole + 1,  // MarketCellFormat::Tone as an int
        StockRole,                    // const StockInfo* of the row
    };
    using CellOf = std::function<MarketCellFormat::Cell(const StockInfo&, int column, int row)>;

    // `cellOf` defaults to the market list's columns.
    explicit QuoteTableModel(QObject* parent = nullptr, CellOf cellOf = {});

    void setRows(const QList<StockRef>& rows);
    // The column descriptors: title, width (size) and alignment.
    void setColumns(const std::vector<BtnInfo>& columns);
    // Row `row` was written by a quote, a snapshot or the selection.
    void rowChanged(int row);
    const StockInfo* stockAt(int row) const;
    // The formatted cell at `index` (an empty one outside the table).
    MarketCellFormat::Cell cellAt(const QModelIndex& index) const;
    const std::vector<BtnInfo>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CellOf m_cellOf;
    QList<StockRef> m_rows;
    std::vector<BtnInfo> m_columns;
};
