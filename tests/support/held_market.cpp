/*
 * Keeps the development server's prices and the program's clock at the same moment, replacing the
 * held clock only when time has to go back.
 */
#include "support/held_market.h"

#include <QDateTime>

#include "common/market_clock.h"
#include "dev_server.h"
#include "live_prices.h"
#include "seed_quotes.h"

HeldMarket::HeldMarket(DevServer& server, const QDate& day, const QTime& time) : m_server(server)
{
    moveTo(day, time);
}

void HeldMarket::moveTo(const QDate& day, const QTime& time)
{
    const QDateTime at = SeedQuotes::brokerTime(day, time);
    m_server.livePrices().setClock([at] { return at; });
    const qint64 to = at.toMSecsSinceEpoch();
    if (m_clock && to >= MarketClock::nowMillis()) {
        m_clock->advance(to - MarketClock::nowMillis());
        return;
    }
    // The old clock uninstalls itself when destroyed, so it must go before the new one installs
    // itself.
    m_clock.reset();
    m_clock.emplace(day, time);
}
