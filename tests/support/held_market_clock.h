#pragma once

#include <QDate>
#include <QTime>

#include "kline_chart/market_clock.h"

// The market's clock of the run held at a Hong Kong day and time while this lives, as when the
// servers' market is on another day than the computer (a demo market set back, a computer just
// past midnight in another zone). The computer's clock is untouched.
class HeldMarketClock final {
public:
    HeldMarketClock(const QDate& day, const QTime& time);
    ~HeldMarketClock();
    HeldMarketClock(const HeldMarketClock&) = delete;
    HeldMarketClock& operator=(const HeldMarketClock&) = delete;

    // A Friday no computer running these tests is on, in either zone.
    static QDate awayDay() { return QDate(2025, 3, 7); }

private:
    qint64 m_at = 0;
    MarketClock m_clock;
};
