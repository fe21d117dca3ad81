#include "kline_chart/quote_day_rule.h"

#include <QDateTime>
#include <QTime>

#include "common/market_clock.h"
#include "kline_chart/tz_chart_data_util.h"
#include "services/bean/stock_info.h"

namespace {
namespace quote_day_rule {
constexpr qint64 kHour = 60 * 60 * 1000;
// The continuous session opens at 09:30 in Hong Kong, on the mainland and in New York, each on
// its own clock.
const QTime kOpen(9, 30);

TradingDay::Market marketOf(const StockInfo& stock)
{
    return TradingDay::ofType(stock.type).value_or(TradingDay::Market::HongKong);
}
}  // namespace quote_day_rule
}  // namespace

QDate QuoteDayRule::cachedDay(HourDay& cache, TradingDay::Market market, qint64 time)
{
    const qint64 hour = TZDataUtil::floorDiv(time, quote_day_rule::kHour);
    if (!cache.day.isValid() || hour != cache.hour) {
        cache.hour = hour;
        cache.day = TradingDay::of(market, time);
    }
    return cache.day;
}

QDate QuoteDayRule::dayOf(TradingDay::Market market, qint64 time)
{
    return cachedDay(m_stampDays[slot(market)], market, time);
}

QDate QuoteDayRule::today(TradingDay::Market market)
{
    return cachedDay(m_clockDays[slot(market)], market, MarketClock::nowMillis());
}

bool QuoteDayRule::beforeOpen(TradingDay::Market market, const QDate& day)
{
    Open& open = m_opens[slot(market)];
    if (open.day != day) {
        open.day = day;
        open.millis = QDateTime(day, quote_day_rule::kOpen, TradingDay::zone(market)).toMSecsSinceEpoch();
    }
    return MarketClock::nowMillis() < open.millis;
}

bool QuoteDayRule::ofShownDay(TradingDay::Market market, const QDate& shown, qint64 time, QDate* day)
{
    if (time > MarketClock::nowMillis() + kAheadMs)
        return false;
    const QDate of = dayOf(market, time);
    if (day)
        *day = of;
    if (of == shown)
        return true;
    return of == TradingDay::weekdayOnOrBefore(shown.addDays(-1)) && beforeOpen(market, shown);
}

void QuoteDayRule::forgetIfAhead(std::optional<qint64>& newest, qint64 now)
{
    if (newest && *newest > now + kAheadMs)
        newest.reset();
}

bool QuoteDayRule::take(TradingDay::Market market, std::optional<qint64> time, std::optional<qint64>& newest)
{
    if (!time)
        return true;
    forgetIfAhead(newest, MarketClock::nowMillis());
    if ((newest && *time < *newest) || !ofShownDay(market, today(market), *time))
        return false;
    newest = *time;
    return true;
}

bool QuoteDayRule::takeQuote(StockInfo& row, std::optional<qint64> time)
{
    if (!time)
        return true;
    std::optional<qint64> newest = row.quote().takenMillis;
    if (!take(quote_day_rule::marketOf(row), time, newest))
        return false;
    row.editQuote().takenMillis = newest;
    return true;
}

bool QuoteDayRule::takeSnapshot(StockInfo& row, std::optional<qint64> time)
{
    if (!time)
        return true;
    const qint64 now = MarketClock::nowMillis();
    std::optional<qint64> newest = row.quote().takenMillis;
    forgetIfAhead(newest, now);
    if (newest && *time < *newest)
        return false;
    if (*time <= now + kAheadMs)
        row.editQuote().takenMillis = *time;
    return true;
}
