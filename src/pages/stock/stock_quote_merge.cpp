#include "pages/stock/stock_quote_merge.h"

#include "pages/stock/quote_stamp.h"
#include "pages/stock/stock_state.h"
#include "services/protobuf/hq_msg.pb.h"

namespace {

// The book's lists are written in place when their length holds, so a quote allocates nothing.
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

void StockQuoteMerge::copyFields(StockInfo& stock, const HqMsg::YsHqInfo& q)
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
    stock.averagePrice = q.qaverageprice();
    stock.entrustRate = q.qentrustrate();
    stock.turnoverRatio = q.qturnoverratio();
    stock.totalTurnover = q.qtotalturnover();
    stock.volRatio = q.qvolratio();
    stock.amplitude = q.qamplitude();
    stock.circulationAmount = static_cast<double>(q.qcirculationamount());
    const std::string& money = q.qmoneytype();
    if (!stock.moneyType || stock.moneyType->size() != qsizetype(money.size())
        || *stock.moneyType != QLatin1StringView(money.data(), qsizetype(money.size())))
        stock.moneyType = QString::fromUtf8(money.data(), qsizetype(money.size()));
    stock.lastQty = q.qlastqty();
}

bool StockQuoteMerge::addDetail(StockState& state, const HqMsg::YsHqInfo& q)
{
    if (!(q.qlastqty() > 0))
        return false;
    QList<StockDetailInfo>& rows = state.detailList;
    if (rows.size() >= StockState::kMaxDetailRows)
        rows.resize(StockState::kMaxDetailRows - 1);
    rows.prepend(StockDetailInfo{state.stock->quoteTime, q.qlastqty(), q.qlastprice()});
    ++state.detailAdded;
    return true;
}

StockQuoteMerge::Result StockQuoteMerge::apply(StockState& state, const HqMsg::YsHqInfo& quote, StockChartFeed& feed)
{
    Result result;
    StockInfo& stock = *state.stock;
    copyFields(stock, quote);
    result.detailAdded = addDetail(state, quote);
    const std::optional<qint64> time = QuoteStamp::toMillis(stock.quoteTime, feed.zone());
    result.unreadableTime = !time;
    result.minute = feed.updateMinuteData(state, stock, time);
    if (result.minute != StockChartFeed::MinuteUpdate::NextDay)
        result.kLineChanged = feed.updateKLineData(state, stock, time);
    return result;
}
