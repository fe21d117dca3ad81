#pragma once

#include <optional>

#include <QString>

// The choices the session makes from the trade account and the quote entitlement.
class SessionChoice final {
public:
    // 0 trade account not enabled, 1 enabled but not signed in, 2 signed in.
    static int loginType(bool stockEnabled, bool stockSignedIn);
    // Whether quotes are delayed: always when not signed in; when signed in, real-time only for
    // an entitlement reply whose `open` is 2 or 3 (none: the query failed).
    static bool isDelayMarket(bool stockSignedIn, std::optional<qint64> open);
    // "Stock" for delayed quotes, "StockLive" for real-time ones.
    static QString quoteExchange(bool delayMarket);
};
