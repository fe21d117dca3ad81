/*
 * Declares the order-record page, where a table and its model show the orders that the hosted
 * logic loads; refresh() carries the rows across and restyle() renews the look.
 */
#pragma once

#include <QWidget>

#include "pages/trade/trade_history/history_row.h"
#include "pages/trade/trade_history/order_record_history_logic.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

class HistoryTable;

// One list of the history tab: a thin divider, the column header and the rows.
class OrderRecordHistoryPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderRecordHistoryPage)
public:
    explicit OrderRecordHistoryPage(QWidget* parent = nullptr);
    ~OrderRecordHistoryPage() override;

    OrderRecordHistoryLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Row = HistoryRow<StockOrderRecordInfo>;
    using Model = RowTableModel<Row, int>;

    void refresh(const QString& part);
    void restyle();

    HistoryTable* m_table = nullptr;
    Model* m_model = nullptr;
    // Bound to refresh() and declared last: it is torn down before the other members, and before
    // the page's child widgets.
    ScreenHost<OrderRecordHistoryLogic> m_host{this, &OrderRecordHistoryPage::refresh};
};
