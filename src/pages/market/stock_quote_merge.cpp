/*
 * Copies one quote into a StockInfo, from either of two sources: a TickInfo or a HqMsg::YsHqInfo
 * message. Both functions overwrite the same set of fields without looking at the old values, so
 * anything else in the StockInfo stays as it was. They differ in how the price and quantity lists
 * are treated when empty.
 */
#include "pages/market/stock_quote_merge.h"

namespace {

template <class T>
QList<double> levels(const QList<T>& list)
{
    // An empty list is replaced by StockInfo::oneZero(), whereas received() below hands back an
    // empty list.
    if (list.isEmpty())
        return StockInfo::oneZero();
    QList<double> out;
    out.reserve(list.size());
    for (const T& v : list)
        out.append(double(v));
    return out;
}

template <class Repeated>
QList<double> received(const Repeated& list, bool whole)
{
    QList<double> out;
    out.reserve(list.size());
    // With `whole` set, the cast through qint64 cuts off any fraction, so 3.9 becomes 3; fromLive
    // asks for this on quantities and keeps prices unchanged.
    for (const auto& v : list)
        out.append(whole ? double(qint64(v)) : double(v));
    return out;
}

}  // namespace

namespace StockQuoteMerge {

void fromTick(StockInfo& stock, const TickInfo& tick)
{
    stock.lastPrice = tick.qLastPrice;
    stock.riseNum = tick.qChangeValue;
    stock.risePercent = tick.qChangeRate;
    stock.bidPrices = levels(tick.qBidPrice);
    stock.bidQtys = levels(tick.qBidQty);
    stock.askPrices = levels(tick.qAskPrice);
    stock.askQtys = levels(tick.qAskQty);
    // The total is optional in a tick; a missing one is stored as 0, not left at the previous
    // value.
    stock.totalQty = tick.qTotalQty.value_or(0);
    stock.preClosePrice = tick.qPreClosingPrice;
    stock.openPrice = tick.qOpeningPrice;
    stock.highPrice = tick.qHighPrice;
    stock.lowPrice = tick.qLowPrice;
    stock.limitUpPrice = tick.qLimitUpPrice;
    stock.limitDownPrice = tick.qLimitDownPrice;
    stock.quoteTime = tick.tapidtstamp;
}

void fromLive(StockInfo& stock, const HqMsg::YsHqInfo& quote)
{
    stock.lastPrice = quote.qlastprice();
    stock.riseNum = quote.qchangevalue();
    stock.risePercent = quote.qchangerate();
    stock.bidPrices = received(quote.qbidprice(), false);
    stock.bidQtys = received(quote.qbidqty(), true);
    stock.askPrices = received(quote.qaskprice(), false);
    stock.askQtys = received(quote.qaskqty(), true);
    stock.totalQty = double(quote.qtotalqty());
    stock.preClosePrice = quote.qpreclosingprice();
    stock.openPrice = quote.qopeningprice();
    stock.highPrice = quote.qhighprice();
    stock.lowPrice = quote.qlowprice();
    stock.limitUpPrice = quote.qlimitupprice();
    stock.limitDownPrice = quote.qlimitdownprice();
    stock.quoteTime = QString::fromStdString(quote.tapidtstamp());
}

}  // namespace StockQuoteMerge
