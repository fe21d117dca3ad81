#include "support/held_market_clock.h"

#include <QDateTime>

#include "kline_chart/tz_chart_data_util.h"

HeldMarketClock::HeldMarketClock(const QDate& day, const QTime& time)
    : m_at(QDateTime(day, time, TZDataUtil::marketZone()).toMSecsSinceEpoch()), m_clock({}, [this] { return m_at; })
{
    MarketClock::install(&m_clock);
}

HeldMarketClock::~HeldMarketClock()
{
    MarketClock::install(nullptr);
}
