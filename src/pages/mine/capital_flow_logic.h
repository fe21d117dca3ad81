#pragma once

#include <optional>

#include <QStringList>

#include "common/base_logic.h"
#include "common/date_range.h"
#include "common/default_day_range.h"
#include "pages/mine/capital_flow_state.h"
#include "utils/common/param_map.h"
#include "utils/eventbus/event_bus.h"

struct RespFundDetails;
struct BaseResponse;

// The controller of the capital-flow tab: the record-type picker, the date range and the five
// record queries. Replies of a query that a newer one has superseded are dropped, so the rows
// always belong to the type (and layout) and range of the last query sent.
class CapitalFlowLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CapitalFlowLogic)
public:
    // The five record queries.
    enum class Query {
        CashFlow,
        TradeSxf,
        TradeYk,
        Transfer,
        CashFlowEquity,
    };

    struct Request {
        Query query = Query::CashFlow;
        ParamMap body;
    };

    // The widest accepted range: 30 whole days apart (31 calendar days).
    static constexpr int kMaxSpanDays = 30;
    // The range of the first load: the last seven days.
    static constexpr int kInitialDaysBack = 7;

    explicit CapitalFlowLogic(QObject* parent = nullptr);
    ~CapitalFlowLogic() override;

    const CapitalFlowState& state() const { return m_state; }

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // The picker's label keys: ten, or eleven for an institution with its internal transfers at 9.
    static QStringList typeKeys(bool organ);
    // The query and body of the type at `position`.
    static Request requestFor(int position, bool organ, const QString& startDate, const QString& endDate);

    // Opens the record-type picker; closeFlowRecord is a tap outside it.
    void showFlowRecord();
    void closeFlowRecord();
    // A type picked at `position`: remembered for the next query, nothing is sent.
    void chooseFlowType(int position);
    // Opens the date-range picker with the state's range.
    void showDataRangeDialog();
    // Takes a range chosen in the picker, or refuses one wider than 30 days with a toast.
    void updateTime(const DateRange& range);
    // "查询": sends the query of the chosen type for the chosen range.
    void queryFlow();

private:
    // Sends `request`; its reply shows as rows of `type`.
    void send(const Request& request, const QString& type, bool toastEmpty);
    // The default range was read on another day than the market's: the range shown and the last
    // query's follow it.
    void defaultRangeMoved(const QString& start, const QString& end);
    void applyRows(quint64 tag, const QString& type, const RespFundDetails& reply, bool toastEmpty);
    void applyFailure(quint64 tag, const BaseResponse& reply);

    struct Sent {
        Request request;
        QString type;
    };

    CapitalFlowState m_state;
    EventSubscription m_streamLoss;
    EventSubscription m_streamLanguage;
    // The last query sent, asked again when the language changes.
    std::optional<Sent> m_lastSent;
    // Counts the queries sent; a reply carries the count of its query.
    quint64 m_queryTag = 0;
    // Declared after the state and the last query, which its first reading may resend.
    DefaultDayRange m_defaultRange{this, kInitialDaysBack,
                                   [this](const QString& start, const QString& end) { defaultRangeMoved(start, end); }};
};
