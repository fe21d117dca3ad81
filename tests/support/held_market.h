#pragma once

#include <optional>

#include <QDate>
#include <QTime>

#include "support/held_market_clock.h"

class DevServer;

// The devserver's market and the program's clock held at one Hong Kong day and time together, as
// once the program has heard the servers' time, and moved together: a market day that turns while
// a screen shows, or a test that visits another season.
class HeldMarket final {
public:
    HeldMarket(DevServer& server, const QDate& day, const QTime& time);
    HeldMarket(const HeldMarket&) = delete;
    HeldMarket& operator=(const HeldMarket&) = delete;

    // Both at `day` `time`: the program's clock moves on to it, or is held anew there when it is
    // earlier (the steady clock never goes back).
    void moveTo(const QDate& day, const QTime& time);

private:
    DevServer& m_server;
    std::optional<HeldMarketClock> m_clock;
};
