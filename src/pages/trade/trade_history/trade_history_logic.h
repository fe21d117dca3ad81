#pragma once

#include "common/base_logic.h"
#include "common/date_range.h"
#include "common/default_day_range.h"
#include "pages/trade/trade_history/trade_history_state.h"
#include "utils/eventbus/event_bus.h"

// The controller of the history tab's head: the sub-tab switch, the name/code text, the date range
// (at most 30 days apart) and the query and export, which it hands to the list shown (query) or
// last chosen (export). The lists are controllers of their own, found by type.
class TradeHistoryLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeHistoryLogic)
public:
    // The widest accepted range: 30 whole days apart.
    static constexpr int kMaxSpanDays = 30;
    // The picker's range while the tab has none: the seven days ending today.
    static constexpr int kInitialDaysBack = 7;

    explicit TradeHistoryLogic(QObject* parent = nullptr);
    ~TradeHistoryLogic() override;

    const TradeHistoryState& state() const { return m_state; }

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Shows sub-tab `type` (0 deals, 1 summary, 2 orders) and resets the range to the market's
    // day (MarketClock's, not the computer's); the list is not reloaded. Choosing the sub-tab
    // shown does nothing.
    void changeHistoryListType(int type);
    // The name/code field's text as typed.
    void setNameOrCode(const QString& text);
    // "查询": the list shown loads with the head's text and range.
    void query();
    // Opens the date-range picker on the head's range.
    void showDataRangeDialog();
    // Takes a range from the picker, or refuses one more than 30 days apart with a toast.
    void updateTime(const DateRange& range);
    // "导出": the list last chosen opens its export for the head's text and range.
    void exportList();

    // Whether bottom page `page` is the history tab, by the signed-in user's algorithm switch.
    static bool isHistoryPage(double page, bool algorithmShown);

Q_SIGNALS:
    // The tab takes the keyboard focus (the name/code field loses it).
    void focusRequested();

private:
    // The list shown loads with the head's text and range.
    void queryShownList();
    // Today by the market's clock was another day when the head was built: its range and the list
    // shown follow, until the user picks a range.
    void defaultRangeMoved(const QString& day);

    TradeHistoryState m_state;
    EventSubscription m_streamPageView;
    DefaultDayRange m_defaultRange{this, 0, [this](const QString&, const QString& end) { defaultRangeMoved(end); }};
};
