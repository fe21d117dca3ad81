/*
 * Turns account state and entitlement reply into a login type, a delay flag and an exchange name,
 * storing nothing.
 */
#include "pages/main/session_choice.h"

int SessionChoice::loginType(bool stockEnabled, bool stockSignedIn)
{
    if (!stockEnabled)
        return 0;
    return stockSignedIn ? 2 : 1;
}

bool SessionChoice::isDelayMarket(bool stockSignedIn, std::optional<qint64> open)
{
    // A missing reply must be caught before *open is read.
    if (!stockSignedIn || !open)
        return true;
    return *open != 2 && *open != 3;
}

QString SessionChoice::quoteExchange(bool delayMarket)
{
    return delayMarket ? QStringLiteral("Stock") : QStringLiteral("StockLive");
}
