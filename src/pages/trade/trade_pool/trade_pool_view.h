#pragma once

#include <QWidget>

#include "pages/trade/trade_history/history_row.h"
#include "pages/trade/trade_pool/trade_pool_logic.h"
#include "widgets/low_window.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

class HistoryTable;
class OBIconButton;
class QLabel;

// The lending-pool tab of the trade screen: the notice line, the refresh bar and the pool table,
// whose "代码" header sorts by code and whose rows load their stock into the trade screen's form.
class TradePoolPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradePoolPage)
public:
    explicit TradePoolPage(QWidget* parent = nullptr);
    ~TradePoolPage() override;

    TradePoolLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Row = HistoryRow<TradePoolList>;
    using Model = RowTableModel<Row, int>;

    // Where the refresh button stands at the window's density.
    void fitDensity(Density density);
    void refresh(const QString& part);
    void restyle();

    QLabel* m_banner = nullptr;
    QWidget* m_bar = nullptr;
    OBIconButton* m_refresh = nullptr;
    HistoryTable* m_table = nullptr;
    Model* m_model = nullptr;
    ScreenHost<TradePoolLogic> m_host{this, &TradePoolPage::refresh};
};
