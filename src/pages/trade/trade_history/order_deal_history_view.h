/*
 * Declares the deal-record page, which joins a table and its model to the logic that loads the
 * deals; the logic's state is the source of the rows that refresh() builds.
 */
#pragma once

#include <QWidget>

#include "pages/trade/trade_history/history_row.h"
#include "pages/trade/trade_history/order_deal_history_logic.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

class HistoryTable;

// One list of the history tab: a thin divider, the column header and the rows.
class OrderDealHistoryPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderDealHistoryPage)
public:
    explicit OrderDealHistoryPage(QWidget* parent = nullptr);
    ~OrderDealHistoryPage() override;

    OrderDealHistoryLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Row = HistoryRow<StockOrderDealInfo>;
    using Model = RowTableModel<Row, int>;

    void refresh(const QString& part);
    void restyle();

    HistoryTable* m_table = nullptr;
    Model* m_model = nullptr;
    // Declared last, so it is destroyed first, while the table and model, children of the page,
    // still exist.
    ScreenHost<OrderDealHistoryLogic> m_host{this, &OrderDealHistoryPage::refresh};
};
