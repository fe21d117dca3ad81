/*
 * Applies one admitted quote to the stock's figures, then the tick list, then the charts, and
 * reports what changed so that the caller redraws only that.
 */
#include "pages/stock/stock_quote_merge.h"

#include "common/quote_fields.h"
#include "pages/stock/stock_state.h"
#include "services/protobuf/hq_msg.pb.h"

bool StockQuoteMerge::addDetail(StockState& state, const HqMsg::YsHqInfo& q, const QDate& day)
{
    QList<StockDetailInfo>& rows = state.detailList;
    bool changed = false;
    if (state.detailDay != day) {
        changed = !rows.isEmpty();
        rows.clear();
        state.detailDay = day;
    }
    // Without a deal no row is added, but a list just emptied for a new day still counts as
    // changed.
    if (!(q.qlastqty() > 0))
        return changed;
    // A full list of 500 is cut to 499, so the new row brings it back to 500.
    if (rows.size() >= StockState::kMaxDetailRows)
        rows.resize(StockState::kMaxDetailRows - 1);
    rows.prepend(StockDetailInfo{state.stock->quote().quoteTime, q.qlastqty(), q.qlastprice()});
    ++state.detailAdded;
    return true;
}

StockQuoteMerge::Result StockQuoteMerge::apply(StockState& state, const HqMsg::YsHqInfo& quote, StockChartFeed& feed,
                                               const QDate& day, std::optional<qint64> time)
{
    Result result;
    StockInfo& stock = *state.stock;
    // Must come first: the tick row takes its time from the stock's updated quote.
    QuoteFields::fromLiveWithPanel(stock, quote);
    result.unreadableTime = !time;
    result.detailChanged = addDetail(state, quote, day);
    result.minute = feed.updateMinuteData(state, stock, time);
    if (result.minute != StockChartFeed::ChartUpdate::NextDay)
        result.kLine = feed.updateKLineData(state, stock, time);
    return result;
}
