#pragma once

// The two live connections of the session as the network watch sees them: the quote feed and
// the trading socket. The program's are the managers (ManagerSessionLinks); tests record calls.
class SessionLinks {
public:
    virtual ~SessionLinks() = default;

    virtual void closeQuoteFeed() = 0;
    virtual void closeTradingSocket() = 0;
    // A new feed connection, subscribed again to the last exchange.
    virtual void reopenQuoteFeed() = 0;
    // The network came back: a fresh count of attempts, then a (delayed) reconnect.
    virtual void reopenTradingSocket() = 0;
};
