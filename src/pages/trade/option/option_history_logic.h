#pragma once

#include <optional>

#include "common/base_logic.h"
#include "common/date_range.h"
#include "common/default_day_range.h"
#include "pages/trade/option/option_history_state.h"
#include "utils/common/param_map.h"
#include "utils/eventbus/event_bus.h"

class TextEditingController;

// The controller of the ended OTC option contracts: contract-number and name/code filters, the
// trade-date range (at most 30 whole days) and the query, which keeps its rows here.
class OptionHistoryLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionHistoryLogic)
public:
    static constexpr int kMaxSpanDays = 30;
    static constexpr int kInitialDaysBack = 6;

    explicit OptionHistoryLogic(QObject* parent = nullptr);
    ~OptionHistoryLogic() override;

    const OptionHistoryState& state() const { return m_state; }
    TextEditingController* nameTextController() const { return m_contractNo; }
    TextEditingController* bdController() const { return m_name; }

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Today minus 6 days to today.
    void initTime();
    // The query as it would go now: {"status": 5, "startDate", "endDate", "name", "codeOrName"}.
    ParamMap query() const;
    // "查询".
    void queryHistoryOptionList();
    // "重置": empties both fields, resets the dates and queries.
    void resetCondition();
    // Opens the date-range picker with the state's range.
    void showDataRangeDialog();
    // A range chosen in the picker; one over 30 whole days is refused with a toast.
    void updateTime(const DateRange& range);
    // "详情": fetches the contract and opens its ended-contract detail.
    void optionDetail(qint64 id);

private:
    void defaultRangeMoved();
    // Sends `query`; in the background (`withLoading` false) without the indicator and "暂无数据".
    void load(const ParamMap& query, bool withLoading);

    OptionHistoryState m_state;
    TextEditingController* m_contractNo = nullptr;
    TextEditingController* m_name = nullptr;
    // Counts the queries sent; only the newest one's reply sets the rows.
    quint64 m_queryTag = 0;
    // The query the rows shown answered.
    std::optional<ParamMap> m_shownQuery;
    EventSubscription m_streamLanguage;
    // Until the user picks a range, the range follows the market's day (and reloads).
    DefaultDayRange m_defaultRange{this, kInitialDaysBack, [this](const QString&, const QString&) { defaultRangeMoved(); }};
};
