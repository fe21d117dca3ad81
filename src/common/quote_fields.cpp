/*
 * Two sources fill the same record: a snapshot row, whose lists are built anew, and a live
 * protobuf message, whose lists are written over the stored ones. Both set the last price and the
 * change on the stock itself and put the rest into the part that editQuote() returns. Figures that
 * a source does not carry keep their earlier values.
 */
#include "common/quote_fields.h"

namespace {
namespace quote_fields {

// Builds a fresh list, converting each element to double, so one template serves both prices and
// quantities.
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

// Makes `levels` as long as the repeated field, then overwrites every element, so no level of an
// earlier quote survives. If 5 levels are followed by 3, the list shrinks to 3.
template <class Field, class Convert>
void assignLevels(QList<double>& levels, const Field& field, Convert convert)
{
    const qsizetype count = field.size();
    if (levels.size() != count)
        levels.resize(count);
    // Taken after the resize, which may move the elements; data() also detaches a list shared with
    // a copy of the record, so that copy keeps its values.
    double* out = levels.data();
    for (qsizetype i = 0; i < count; ++i)
        out[i] = convert(field.Get(int(i)));
}

// The identity conversion, so that prices can go through assignLevels as quantities do.
double price(double value)
{
    return value;
}

// Quantities travel as 64-bit integers; whole numbers up to 2^53 are exact as doubles.
double quantity(qint64 value)
{
    return static_cast<double>(value);
}

}  // namespace quote_fields
}  // namespace

namespace QuoteFields {

// Does not touch the panel figures such as averagePrice or turnoverRatio, so those set by
// fromLiveWithPanel stay.
void fromTick(StockInfo& stock, const TickInfo& tick)
{
    stock.lastPrice = tick.qLastPrice;
    stock.riseNum = tick.qChangeValue;
    stock.risePercent = tick.qChangeRate;
    StockInfo::Quote& part = stock.editQuote();
    part.bidPrices = quote_fields::levels(tick.qBidPrice);
    part.bidQtys = quote_fields::levels(tick.qBidQty);
    part.askPrices = quote_fields::levels(tick.qAskPrice);
    part.askQtys = quote_fields::levels(tick.qAskQty);
    part.totalQty = tick.qTotalQty.value_or(0);
    part.preClosePrice = tick.qPreClosingPrice;
    part.openPrice = tick.qOpeningPrice;
    part.highPrice = tick.qHighPrice;
    part.lowPrice = tick.qLowPrice;
    part.limitUpPrice = tick.qLimitUpPrice;
    part.limitDownPrice = tick.qLimitDownPrice;
    part.quoteTime = tick.tapidtstamp;
}

void fromLive(StockInfo& stock, const HqMsg::YsHqInfo& q)
{
    stock.lastPrice = q.qlastprice();
    stock.riseNum = q.qchangevalue();
    stock.risePercent = q.qchangerate();
    StockInfo::Quote& part = stock.editQuote();
    quote_fields::assignLevels(part.bidPrices, q.qbidprice(), quote_fields::price);
    quote_fields::assignLevels(part.bidQtys, q.qbidqty(), quote_fields::quantity);
    quote_fields::assignLevels(part.askPrices, q.qaskprice(), quote_fields::price);
    quote_fields::assignLevels(part.askQtys, q.qaskqty(), quote_fields::quantity);
    part.totalQty = static_cast<double>(q.qtotalqty());
    part.preClosePrice = q.qpreclosingprice();
    part.openPrice = q.qopeningprice();
    part.highPrice = q.qhighprice();
    part.lowPrice = q.qlowprice();
    part.limitUpPrice = q.qlimitupprice();
    part.limitDownPrice = q.qlimitdownprice();
    const std::string& stamp = q.tapidtstamp();
    // The size is passed along because a std::string may contain zero bytes.
    part.quoteTime = QString::fromUtf8(stamp.data(), qsizetype(stamp.size()));
}

void fromLiveWithPanel(StockInfo& stock, const HqMsg::YsHqInfo& q)
{
    // Runs first for the shared fields; the lines below add only the panel's own.
    fromLive(stock, q);
    StockInfo::Quote& part = stock.editQuote();
    part.averagePrice = q.qaverageprice();
    part.entrustRate = q.qentrustrate();
    part.turnoverRatio = q.qturnoverratio();
    part.totalTurnover = q.qtotalturnover();
    part.volRatio = q.qvolratio();
    part.amplitude = q.qamplitude();
    part.circulationAmount = static_cast<double>(q.qcirculationamount());
    const std::string& money = q.qmoneytype();
    // The stored text is compared with the raw bytes first, so a repeated code such as "HKD"
    // builds no new string. The size check comes first as the cheaper test. Text outside ASCII
    // takes more bytes than characters, fails that check and is simply decoded again.
    if (!part.moneyType || part.moneyType->size() != qsizetype(money.size())
        || *part.moneyType != QLatin1StringView(money.data(), qsizetype(money.size())))
        part.moneyType = QString::fromUtf8(money.data(), qsizetype(money.size()));
    part.lastQty = q.qlastqty();
}

}  // namespace QuoteFields
