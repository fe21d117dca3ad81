/*
 * Declares the summary-record page, which pairs a table and model with the logic that loads the
 * summary rows and reaches them through the screen host.
 */
#pragma once

#include <QWidget>

#include "pages/trade/trade_history/history_row.h"
#include "pages/trade/trade_history/order_hz_record_logic.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

class HistoryTable;

// One list of the history tab: a thin divider, the column header and the rows.
class OrderHzRecordPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderHzRecordPage)
public:
    explicit OrderHzRecordPage(QWidget* parent = nullptr);
    ~OrderHzRecordPage() override;

    // Gives out the live controller, not a copy, so a caller's query changes what this page shows.
    OrderHzRecordLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Row = HistoryRow<StockHzInfoModel>;
    using Model = RowTableModel<Row, int>;

    void refresh(const QString& part);
    void restyle();

    HistoryTable* m_table = nullptr;
    Model* m_model = nullptr;
    // As the last member it goes first on destruction, before the pointers above.
    ScreenHost<OrderHzRecordLogic> m_host{this, &OrderHzRecordPage::refresh};
};
