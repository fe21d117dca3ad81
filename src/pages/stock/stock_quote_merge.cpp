#include "pages/stock/stock_quote_merge.h"

#include "common/quote_fields.h"
#include "pages/stock/stock_state.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/common/quote_stamp.h"

bool StockQuoteMerge::addDetail(StockState& state, const HqMsg::YsHqInfo& q, std::optional<QDate> day)
{
    QList<StockDetailInfo>& rows = state.detailList;
    bool changed = false;
    // The list holds one trading day: a quote of a later one starts it afresh, and a late deal of
    // a day before the list's belongs to none shown. A stamp that does not read is taken as it is.
    if (day && (!state.detailDay.isValid() || *day > state.detailDay)) {
        if (state.detailDay.isValid()) {
            changed = !rows.isEmpty();
            rows.clear();
        }
        state.detailDay = *day;
    }
    if (!(q.qlastqty() > 0) || (day && *day < state.detailDay))
        return changed;
    if (rows.size() >= StockState::kMaxDetailRows)
        rows.resize(StockState::kMaxDetailRows - 1);
    rows.prepend(StockDetailInfo{state.stock->quote().quoteTime, q.qlastqty(), q.qlastprice()});
    ++state.detailAdded;
    return true;
}

StockQuoteMerge::Result StockQuoteMerge::apply(StockState& state, const HqMsg::YsHqInfo& quote, StockChartFeed& feed)
{
    Result result;
    StockInfo& stock = *state.stock;
    QuoteFields::fromLiveWithPanel(stock, quote);
    const std::optional<qint64> time = QuoteStamp::toMillis(stock.quote().quoteTime, feed.zone());
    result.unreadableTime = !time;
    result.detailChanged = addDetail(state, quote, time ? std::optional(feed.tradingDay(stock.type, *time)) : std::nullopt);
    if (time)
        feed.followSession(state, *time);
    result.minute = feed.updateMinuteData(state, stock, time);
    if (result.minute != StockChartFeed::ChartUpdate::NextDay)
        result.kLine = feed.updateKLineData(state, stock, time);
    return result;
}
