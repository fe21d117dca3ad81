#pragma once

#include <vector>

#include <QString>

#include "support/held_market_clock.h"
#include "utils/eventbus/market_event.h"

// The quotes a list row meets in turn while the market's clock is held at 10:30 on
// HeldMarketClock::awayDay() (a Friday), for a Hong Kong or mainland row (both on UTC+8): a stamp's
// day or age decides whether its figures show, never its arrival. Each list's test sends them in
// order to one row and checks the row's price after each.
namespace LateQuotes {

struct Case {
    const char* what;
    const char* stamp;
    double price;
    bool taken;
};

inline const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"a late quote of the trading day before", "20250306155959", 1.01, false},
        {"a quote stamped the next trading day", "20250310100000", 1.02, false},
        {"a quote ten minutes ahead of the clock", "20250307104000", 1.03, false},
        {"a true quote", "20250307102959", 1.04, true},
        {"an older quote after it", "20250307102958", 1.05, false},
        {"another deal in the same second", "20250307102959", 1.06, true},
        {"a quote a few minutes ahead (clocks apart)", "20250307103400", 1.07, true},
        {"a quote of the minute before after it", "20250307103000", 1.08, false},
        {"a stamp that does not read", "2025-03-07 9:30", 1.09, true},
    };
    return all;
}

inline EventMarket quote(const QString& code, const Case& c)
{
    EventMarket e;
    e.quote.set_contractno1(code.toStdString());
    e.quote.set_tapidtstamp(c.stamp);
    e.quote.set_qlastprice(c.price);
    return e;
}

}  // namespace LateQuotes
