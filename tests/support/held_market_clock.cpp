/*
 * Installs a market clock that reads two stored counters instead of the computer's clocks, and
 * uninstalls it on destruction.
 */
#include "support/held_market_clock.h"

#include <QDateTime>

#include "utils/common/trading_day.h"

HeldMarketClock::HeldMarketClock(const QDate& day, const QTime& time)
    : m_wall(QDateTime(day, time, TradingDay::zone(TradingDay::Market::HongKong)).toMSecsSinceEpoch()),
      m_clock([this] { return m_steady; }, [this] { return m_wall; })
{
    MarketClock::install(&m_clock);
}

HeldMarketClock::~HeldMarketClock()
{
    MarketClock::install(nullptr);
}

void HeldMarketClock::advance(qint64 ms)
{
    // Both counters move before the day check, so the check already sees the new time.
    m_steady += ms;
    m_wall += ms;
    m_clock.checkDay();
}

QDateTime HeldMarketClock::wall() const
{
    return QDateTime::fromMSecsSinceEpoch(m_wall, TradingDay::zone(TradingDay::Market::HongKong));
}
