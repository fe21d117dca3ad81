#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include "utils/eventbus/event_bus.h"

// The one clock of the program: the computer's steady time for intervals, and the market's time as
// the servers tell it: the newest stamp of a live quote or of an order push, carried on by the
// steady clock since it came. Until a server has spoken the computer's clock stands in. The
// servers' clock need not be the computer's (a demo market runs on a clock of its own, a computer's
// clock may be wrong): whatever asks "what time is it at the market" asks here.
class MarketClock final : public QObject {
    Q_DISABLE_COPY_MOVE(MarketClock)
public:
    // Milliseconds of a clock: `steady` counts from anywhere and never goes back; `wall` counts
    // from the epoch. Empty ones are the computer's.
    using Ticks = std::function<qint64()>;

    explicit MarketClock(Ticks steady = {}, Ticks wall = {}, QObject* parent = nullptr);
    ~MarketClock() override;

    // Makes `clock` (not owned) the clock of the run; nullptr when it goes. Without one, the
    // computer's clocks answer below.
    static void install(MarketClock* clock);

    // The steady clock now, milliseconds from anywhere: for intervals (a double tap).
    static qint64 steadyMillis();
    // The market's time now, milliseconds since the epoch.
    static qint64 nowMillis();
    // The trading day the servers' stamps last told the installed clock (it turns at the Hong Kong
    // open, 09:30); none until a server has spoken.
    static std::optional<QDate> serverDay();
    // Hong Kong's date and time now as a plain local date and time, the form the servers' day and
    // time texts are read in, whatever the computer's zone.
    static QDateTime hongKongNow();
    // The calendar day now: Hong Kong's date, the user's "today" (date pickers, record ranges, an
    // algorithmic order's window).
    static QDate calendarDay();

    // Hears the quotes and order pushes of the main bus from now on.
    void listen();
    // A server's stamp ("yyyyMMddHHmmss" or "yyyy-MM-dd HH:mm:ss[.fff]", the broker's clock).
    // An older one than the newest heard changes nothing; an unreadable one is ignored. A stamp
    // that brings the market to a later trading day publishes EventMarketDay.
    void noteStamp(const QString& text);
    // The market's time now, milliseconds since the epoch.
    qint64 millis() const;

private:
    void noteQuoteStamp(const std::string& stamp);
    qint64 steady() const;
    qint64 wall() const;

    Ticks m_steady;
    Ticks m_wall;
    // The newest stamp heard less the steady time it came at.
    std::optional<qint64> m_offset;
    // The trading day the stamps have reached; none until a server has spoken.
    std::optional<QDate> m_day;
    // Most quotes of a second carry the same stamp: it is read once.
    std::string m_lastQuoteStamp;
    EventSubscription m_quotes;
    EventSubscription m_orders;
};
