#pragma once

#include <QList>
#include <QWidget>

#include "services/bean/quote_models.h"

class QLabel;
class QListView;
class StockDetailModel;

// The tick list: a header (details, price, quantity) over one row per deal, newest first, or
// "暂无明细记录" while there is none. New deals are inserted at the top; the list is not rebuilt.
class OBStockDetailView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBStockDetailView)
public:
    // Ticks the list keeps room for under its header, whatever else the column holds.
    static constexpr int kLeastTicks = 3;

    explicit OBStockDetailView(QWidget* parent = nullptr);

    // `added` counts the rows ever put at the front of `rows` (StockDetailModel::take).
    void setRows(const QList<StockDetailInfo>& rows, quint64 added, double preClosePrice, int decimals);
    // Colours and texts of the theme and language in effect.
    void restyle();

    QListView* list() const { return m_list; }
    StockDetailModel* model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeEmpty();

    QWidget* m_header = nullptr;
    QLabel* m_details = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_quantity = nullptr;
    QListView* m_list = nullptr;
    StockDetailModel* m_model = nullptr;
    QLabel* m_empty = nullptr;
};
