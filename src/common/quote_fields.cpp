#include "common/quote_fields.h"

namespace {

template <class T>
QList<double> levels(const QList<T>& list)
{
    if (list.isEmpty())
        return StockInfo::oneZero();
    QList<double> out;
    out.reserve(list.size());
    for (const T& v : list)
        out.append(double(v));
    return out;
}

template <class Field, class Convert>
void assignLevels(QList<double>& levels, const Field& field, Convert convert)
{
    const qsizetype count = field.size();
    if (levels.size() != count)
        levels.resize(count);
    double* out = levels.data();
    for (qsizetype i = 0; i < count; ++i)
        out[i] = convert(field.Get(int(i)));
}

double price(double value)
{
    return value;
}

// Quantities travel as 64-bit integers; whole numbers up to 2^53 are exact as doubles.
double quantity(qint64 value)
{
    return static_cast<double>(value);
}

}  // namespace

namespace QuoteFields {

void fromTick(StockInfo& stock, const TickInfo& tick)
{
    stock.lastPrice = tick.qLastPrice;
    stock.riseNum = tick.qChangeValue;
    stock.risePercent = tick.qChangeRate;
    stock.bidPrices = levels(tick.qBidPrice);
    stock.bidQtys = levels(tick.qBidQty);
    stock.askPrices = levels(tick.qAskPrice);
    stock.askQtys = levels(tick.qAskQty);
    stock.totalQty = tick.qTotalQty.value_or(0);
    stock.preClosePrice = tick.qPreClosingPrice;
    stock.openPrice = tick.qOpeningPrice;
    stock.highPrice = tick.qHighPrice;
    stock.lowPrice = tick.qLowPrice;
    stock.limitUpPrice = tick.qLimitUpPrice;
    stock.limitDownPrice = tick.qLimitDownPrice;
    stock.quoteTime = tick.tapidtstamp;
}

void fromLive(StockInfo& stock, const HqMsg::YsHqInfo& q)
{
    stock.lastPrice = q.qlastprice();
    stock.riseNum = q.qchangevalue();
    stock.risePercent = q.qchangerate();
    assignLevels(stock.bidPrices, q.qbidprice(), price);
    assignLevels(stock.bidQtys, q.qbidqty(), quantity);
    assignLevels(stock.askPrices, q.qaskprice(), price);
    assignLevels(stock.askQtys, q.qaskqty(), quantity);
    stock.totalQty = static_cast<double>(q.qtotalqty());
    stock.preClosePrice = q.qpreclosingprice();
    stock.openPrice = q.qopeningprice();
    stock.highPrice = q.qhighprice();
    stock.lowPrice = q.qlowprice();
    stock.limitUpPrice = q.qlimitupprice();
    stock.limitDownPrice = q.qlimitdownprice();
    const std::string& stamp = q.tapidtstamp();
    stock.quoteTime = QString::fromUtf8(stamp.data(), qsizetype(stamp.size()));
}

}  // namespace QuoteFields
