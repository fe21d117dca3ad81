/*
 * Decides whether the stamp of a live quote or snapshot lets it replace the figures shown. Stamps
 * are checked against the market clock and the newest stamp taken, and those of live quotes
 * against the trading day too. The StockInfo overloads run the same checks on a copy of the row's
 * stamp and write it back when taken.
 */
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
}  // namespace quote_day_rule
}  // namespace

// The entry is keyed by the hour alone, so callers must pass the slot of the same `market`.
QDate QuoteDayRule::cachedDay(HourDay& cache, TradingDay::Market market, qint64 time)
{
    const qint64 hour = TZDataUtil::floorDiv(time, quote_day_rule::kHour);
    if (!cache.day.isValid() || hour != cache.hour) {
        cache.hour = hour;
        cache.day = TradingDay::of(market, time);
    }
    return cache.day;
}

TradingDay::Market QuoteDayRule::marketOf(const StockInfo& stock)
{
    return TradingDay::ofType(stock.type).value_or(TradingDay::Market::HongKong);
}

QDate QuoteDayRule::todayAt(TradingDay::Market market, qint64 now)
{
    return cachedDay(m_clockDays[slot(market)], market, now);
}

QDate QuoteDayRule::today(TradingDay::Market market)
{
    return todayAt(market, MarketClock::nowMillis());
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

void QuoteDayRule::forgetIfAhead(std::optional<qint64>& newest, qint64 now)
{
    if (newest && *newest > now + kAheadMs)
        newest.reset();
}

bool QuoteDayRule::take(TradingDay::Market market, const QDate& shown, std::optional<qint64> time,
                        std::optional<qint64>& newest, QDate* day)
{
    // Without a stamp the quote is taken, but `newest` and `day` stay untouched.
    if (!time)
        return true;
    const qint64 now = MarketClock::nowMillis();
    // Must precede the comparison, or a stamp left ahead by a clock set back would refuse current
    // quotes.
    forgetIfAhead(newest, now);
    // An equal stamp passes. With the clock at 10:00:00 and `newest` at 09:58:00, 09:57:59 is
    // refused, 10:05:00 passes and 10:05:01 is refused.
    if ((newest && *time < *newest) || *time > now + kAheadMs)
        return false;
    const QDate of = cachedDay(m_stampDays[slot(market)], market, *time);
    // With a Monday shown, the day before is Sunday, which steps back to Friday: Friday's stamps
    // pass until Monday 09:30.
    if (of != shown && !(of == TradingDay::weekdayOnOrBefore(shown.addDays(-1)) && beforeOpen(market, shown)))
        return false;
    newest = *time;
    if (day)
        *day = of;
    return true;
}

bool QuoteDayRule::take(TradingDay::Market market, std::optional<qint64> time, std::optional<qint64>& newest)
{
    return take(market, todayAt(market, MarketClock::nowMillis()), time, newest);
}

bool QuoteDayRule::takeSnapshot(std::optional<qint64> time, std::optional<qint64>& newest)
{
    if (!time)
        return true;
    const qint64 now = MarketClock::nowMillis();
    forgetIfAhead(newest, now);
    if (newest && *time < *newest)
        return false;
    // A stamp too far ahead is not kept, since it would refuse live quotes once the clock came
    // near it.
    if (*time <= now + kAheadMs)
        newest = *time;
    return true;
}

bool QuoteDayRule::takeQuote(StockInfo& row, std::optional<qint64> time)
{
    if (!time)
        return true;
    std::optional<qint64> newest = row.quote().takenMillis;
    if (!take(marketOf(row), time, newest))
        return false;
    row.editQuote().takenMillis = newest;
    return true;
}

bool QuoteDayRule::takeSnapshot(StockInfo& row, std::optional<qint64> time)
{
    std::optional<qint64> newest = row.quote().takenMillis;
    const bool taken = takeSnapshot(time, newest);
    if (taken && newest != row.quote().takenMillis)
        row.editQuote().takenMillis = newest;
    return taken;
}
