#pragma once

#include <QString>

#include "common/base_logic.h"
#include "common/default_day_range.h"
#include "pages/trade/trade_history/history_list_state.h"
#include "services/bean/deal_history_models.h"
#include "utils/eventbus/event_bus.h"

// The controller of the deal records: the deals of the signed-in trade account over a date range
// and an optional name/code text, reloaded quietly when the positions change.
class OrderDealHistoryLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderDealHistoryLogic)
public:
    explicit OrderDealHistoryLogic(QObject* parent = nullptr);
    ~OrderDealHistoryLogic() override;

    const HistoryListState<StockOrderDealInfo>& state() const { return m_state; }

    void onInit() override;
    // A list built before the servers' time was known shows their day once shown, unless the
    // user picked a range.
    void onReady() override;
    void onClose() override;

    // Loads with the stored conditions. withLoading shows the loading indicator and lets an empty
    // result say "暂无数据"; a reload after a push passes false.
    void getOrderDealList(bool withLoading = false);
    // "查询": stores the conditions and loads under the loading indicator.
    void query(const QString& nameOrCode, const QString& startDate, const QString& endDate);
    // "导出": opens the export page for these conditions in the browser.
    void exportRecords(const QString& nameOrCode, const QString& startDate, const QString& endDate) const;

private:
    void defaultRangeMoved(const QString& day);

    HistoryListState<StockOrderDealInfo> m_state;
    DefaultDayRange m_defaultRange{this, 0, [this](const QString&, const QString& end) { defaultRangeMoved(end); }};
    EventSubscription m_stream;
    EventSubscription m_streamLanguage;
};
