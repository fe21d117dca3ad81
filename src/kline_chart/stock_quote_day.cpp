#include "kline_chart/stock_quote_day.h"

#include <QDateTime>
#include <QTime>

#include "common/market_clock.h"
#include "kline_chart/tz_chart_data_util.h"
#include "services/bean/stock_info.h"

namespace {
namespace stock_quote_day {
constexpr qint64 kHour = 60 * 60 * 1000;
// The continuous session opens at 09:30 in Hong Kong, on the mainland and in New York, each on
// its own clock.
const QTime kOpen(9, 30);
}  // namespace stock_quote_day
}  // namespace

void StockQuoteDay::start(const StockInfo& stock)
{
    m_innerCode = stock.innerCode;
    m_market = TradingDay::ofType(stock.type).value_or(TradingDay::Market::HongKong);
    m_cachedDay = QDate();
    m_day = dayOf(MarketClock::nowMillis());
    m_takenDay = m_day;
    m_newest.reset();
    m_dataReloadedFor = QDate();
}

bool StockQuoteDay::isFor(const StockInfo& stock) const
{
    return m_day.isValid() && m_innerCode == stock.innerCode;
}

QDate StockQuoteDay::dayOf(qint64 time)
{
    const qint64 hour = TZDataUtil::floorDiv(time, stock_quote_day::kHour);
    if (!m_cachedDay.isValid() || hour != m_cachedHour) {
        m_cachedHour = hour;
        m_cachedDay = TradingDay::of(m_market, time);
    }
    return m_cachedDay;
}

bool StockQuoteDay::follow()
{
    const QDate now = dayOf(MarketClock::nowMillis());
    if (!m_day.isValid() || now == m_day)
        return false;
    // The clock may also go back (a demo market set days back): the day shown is the clock's
    // either way, but only a later one keeps the newest stamp taken, so that a late quote of the
    // day before does not bring its figures back.
    if (now < m_day)
        m_newest.reset();
    m_day = now;
    m_takenDay = now;
    return true;
}

bool StockQuoteDay::take(std::optional<qint64> time)
{
    if (!time)
        return true;
    const QDate day = dayOf(*time);
    const bool shownDay = day == m_day || (day == TradingDay::weekdayOnOrBefore(m_day.addDays(-1)) && beforeOpen());
    if (!shownDay || (m_newest && *time < *m_newest) || *time > MarketClock::nowMillis() + kAheadMs)
        return false;
    m_newest = *time;
    m_takenDay = day;
    return true;
}

bool StockQuoteDay::beforeOpen() const
{
    return MarketClock::nowMillis() < QDateTime(m_day, stock_quote_day::kOpen, TradingDay::zone(m_market)).toMSecsSinceEpoch();
}

bool StockQuoteDay::takeSnapshot(std::optional<qint64> time)
{
    if (!time)
        return true;
    if (m_newest && *time < *m_newest)
        return false;
    if (*time <= MarketClock::nowMillis() + kAheadMs)
        m_newest = *time;
    return true;
}

bool StockQuoteDay::startsDataReload()
{
    if (m_dataReloadedFor == m_day || beforeOpen())
        return false;
    m_dataReloadedFor = m_day;
    return true;
}
