#pragma once

#include <optional>

#include <QDate>
#include <QTimeZone>

// The days of the three markets, by name. A calendar day is the date a place's clock shows. A
// market's trading day is the session day a moment counts to: the exchange's own date in Hong Kong
// and on the mainland, New York's in the United States (its session runs 22:30 to 05:00 Hong Kong
// time, or an hour earlier in New York's summer, and is one trading day), a Saturday or Sunday
// counting to the Friday before, which is the last day that had a session. The broker's accounts
// keep a day of their own, which turns at the Hong Kong open.
class TradingDay final {
public:
    enum class Market {
        HongKong,
        Mainland,
        UnitedStates,
    };

    TradingDay() = delete;

    // The market of a stock's `type` (1 Hong Kong, 2 United States, 3 mainland China); none for
    // any other.
    static std::optional<Market> ofType(int type);
    // The market's clock: Hong Kong's, Shanghai's or New York's zone (a fixed offset where the zone
    // database is missing: New York's winter one, so its summer is an hour off there).
    static const QTimeZone& zone(Market market);
    // The date on the market's clock at `millis` since the epoch.
    static QDate calendarDay(Market market, qint64 millis);
    // The trading day the moment `millis` counts to at the market.
    static QDate of(Market market, qint64 millis);
    // The day the broker's accounts are on at `millis`: they turn at the Hong Kong open, 09:30 on a
    // weekday, so before it, and over a weekend, they are still on the weekday before.
    static QDate accountDay(qint64 millis);
    // `day`, or the Friday before it when it is a Saturday or a Sunday.
    static QDate weekdayOnOrBefore(const QDate& day);
};
