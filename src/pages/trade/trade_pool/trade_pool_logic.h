#pragma once

#include <QString>

#include "common/base_logic.h"
#include "pages/trade/trade_pool/trade_pool_state.h"
#include "utils/eventbus/event_bus.h"

// The controller of the lending-pool tab: loads the pool (on start, on the refresh button and on
// every lending-change push of the trading server), sorts it by code, and hands a chosen row's
// stock to the trade screen.
class TradePoolLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradePoolLogic)
public:
    // The sort code of the "代码" column.
    static constexpr int kCodeSort = 1;

    explicit TradePoolLogic(QObject* parent = nullptr);
    ~TradePoolLogic() override;

    const TradePoolState& state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // Loads the pool under the loading indicator; an empty pool says "暂无数据", whoever asked
    // (the user, the tab's start or a lending-change push).
    void getPoolList();
    // The tap on the "代码" header: descending, then ascending, then ascending under the neutral icon.
    void sortCode();
    // The tap on row `index`: highlights it alone and offers its stock to the trade screen.
    void onPoolClick(int index);
    // Marks row `index`, and only it, as selected.
    void resetSelected(int index);

Q_SIGNALS:
    // A row's stock was chosen; the trade screen loads it into the form and the chart.
    void stockChosen(const QString& innerCode);

private:
    TradePoolState m_state;
    EventSubscription m_streamOrder;
};
