#include "pages/stock/stock_quote_merge.h"

#include "common/quote_fields.h"
#include "kline_chart/quote_stamp.h"
#include "pages/stock/stock_state.h"
#include "services/protobuf/hq_msg.pb.h"

bool StockQuoteMerge::addDetail(StockState& state, const HqMsg::YsHqInfo& q)
{
    if (!(q.qlastqty() > 0))
        return false;
    QList<StockDetailInfo>& rows = state.detailList;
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
    result.detailAdded = addDetail(state, quote);
    const std::optional<qint64> time = QuoteStamp::toMillis(stock.quote().quoteTime, feed.zone());
    result.unreadableTime = !time;
    if (time)
        feed.followSession(state, *time);
    result.minute = feed.updateMinuteData(state, stock, time);
    if (result.minute != StockChartFeed::ChartUpdate::NextDay)
        result.kLine = feed.updateKLineData(state, stock, time);
    return result;
}
