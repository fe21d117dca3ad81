/*
 * Builds a live quote event from a stock's present figures and a new price, stretching the day's
 * high and low to take that price in.
 */
#include "support/whole_quote.h"

#include <algorithm>
#include <cmath>

#include "services/bean/stock_info.h"

EventMarket wholeQuote(const StockInfo& stock, const char* stamp, double price, double qty)
{
    EventMarket e;
    e.quote.set_contractno1(stock.innerCode.toStdString());
    e.quote.set_qlastprice(price);
    const StockInfo::Quote& was = stock.quote();
    e.quote.set_qchangevalue(price - was.preClosePrice);
    // Percent to two decimals: from 400 to 410 the ratio 0.025 becomes 250, then 2.5. The previous
    // close must not be zero.
    e.quote.set_qchangerate(std::round((price - was.preClosePrice) / was.preClosePrice * 10000) / 100);
    e.quote.set_qpreclosingprice(was.preClosePrice);
    e.quote.set_qaverageprice(was.averagePrice.value_or(price));
    e.quote.set_qopeningprice(was.openPrice);
    e.quote.set_qhighprice(std::max(was.highPrice, price));
    e.quote.set_qlowprice(std::min(was.lowPrice, price));
    e.quote.set_qtotalqty(static_cast<qint64>(was.totalQty) + 100);
    e.quote.set_qlastqty(qty);
    e.quote.set_tapidtstamp(stamp);
    return e;
}
