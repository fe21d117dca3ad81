#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "common/market_clock.h"

// The program's clock held while this lives: the computer's clocks stand at a Hong Kong day and
// time, and move only when `advance` moves them, as when the servers' market is on another day
// than the computer (a demo market set back, a computer just past midnight in another zone) or a
// test times a double tap. The servers' times reach it through `clock()` (`listen`, `hearDate`); a
// devserver may run on `wall()` to state the same time.
class HeldMarketClock final {
public:
    HeldMarketClock(const QDate& day, const QTime& time);
    ~HeldMarketClock();
    HeldMarketClock(const HeldMarketClock&) = delete;
    HeldMarketClock& operator=(const HeldMarketClock&) = delete;

    // Both computer's clocks, the steady one and the wall, move on by `ms`; the days the clock
    // reaches are told as its timer would.
    void advance(qint64 ms);
    MarketClock& clock() { return m_clock; }
    // The wall clock now, in Hong Kong.
    QDateTime wall() const;

    // A Friday no computer running these tests is on, in either zone.
    static QDate awayDay() { return QDate(2025, 3, 7); }

private:
    // Far from 0, where a list's first tap would count as the second of a double tap.
    qint64 m_steady = 1'000'000'000;
    qint64 m_wall = 0;
    MarketClock m_clock;
};
