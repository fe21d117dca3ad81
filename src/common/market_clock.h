#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include "utils/common/trading_day.h"
#include "utils/eventbus/event_bus.h"

// The one clock of the program: the computer's steady time for intervals, and the market's time as
// the servers tell it: the newest stamp of a live quote or an order push that it believes, carried
// on by the steady clock since it came. Until it believes a stamp, the computer's clock stands in.
//
// The servers' clock need not be the computer's (a demo market runs days back or at another hour,
// and jumps; a computer's clock may be wrong), and a single stamp may be wild (a bad record, a
// quote dated in another year). So a stamp is believed only where it is plausible:
// - near the time believed so far (the computer's before any stamp): within kNearMs either way. It
//   moves the clock forward, never back; a nearby older one (a quiet stock) only vouches for it;
// - or as one of a run: kRunStamps ever newer stamps that agree with one another (their times less
//   the steady time between them lie within kRunSpreadMs) over at least kRunSpanMs of steady time,
//   while no stamp vouched for the time believed so far. The run's time is then believed, later or
//   earlier: a demo clock days back or jumping over a weekday is taken within seconds, and a wrong
//   time is left once the true stamps run on.
// A stamp far off alone, or stamps far apart from one another, change nothing.
//
// Which day is which: the calendar day is the date of Hong Kong's clock (the user's "today": date
// pickers, record ranges, an algorithmic order's window); a market's trading day is TradingDay::of
// its own clock; the accounts' day turns at the Hong Kong open of a weekday (TradingDay::accountDay).
// Each time the believed stamps reach another accounts' day, EventAccountDay tells it.
class MarketClock final : public QObject {
    Q_DISABLE_COPY_MOVE(MarketClock)
public:
    // Milliseconds of a clock: `steady` counts from anywhere and never goes back; `wall` counts
    // from the epoch. Empty ones are the computer's.
    using Ticks = std::function<qint64()>;

    static constexpr qint64 kNearMs = 5 * 60 * 1000;
    static constexpr int kRunStamps = 3;
    static constexpr qint64 kRunSpreadMs = 10 * 1000;
    static constexpr qint64 kRunSpanMs = 2000;

    explicit MarketClock(Ticks steady = {}, Ticks wall = {}, QObject* parent = nullptr);
    ~MarketClock() override;

    // Makes `clock` (not owned) the clock of the run; nullptr when it goes. Without one, the
    // computer's clocks answer below.
    static void install(MarketClock* clock);

    // The steady clock now, milliseconds from anywhere: for intervals (a double tap).
    static qint64 steadyMillis();
    // The market's time now, milliseconds since the epoch.
    static qint64 nowMillis();
    // Whether the servers' stamps set the market's time (else the computer's clock stands in).
    static bool hasServerTime();
    // Hong Kong's date and time now as a plain local date and time, the form the servers' day and
    // time texts are read in, whatever the computer's zone.
    static QDateTime hongKongNow();
    // The calendar day now: Hong Kong's date.
    static QDate calendarDay();
    // `market`'s trading day now.
    static QDate tradingDay(TradingDay::Market market);
    // The accounts' day now.
    static QDate accountDay();
    // The accounts' day at the steady instant `steadyMs` by the servers' time as believed now;
    // none before a stamp was believed.
    static std::optional<QDate> accountDayAt(qint64 steadyMs);

    // Hears the quotes and order pushes of the main bus from now on.
    void listen();
    // A server's stamp ("yyyyMMddHHmmss" or "yyyy-MM-dd HH:mm:ss[.fff]", Hong Kong time), weighed
    // as above; an unreadable one is ignored.
    void noteStamp(const QString& text);
    // The market's time now, milliseconds since the epoch.
    qint64 millis() const;

private:
    // Stamps far from the time believed, agreeing with one another so far.
    struct Run {
        qint64 offset = 0;  // the newest stamp's time less the steady time it came at
        qint64 newest = 0;  // the newest stamp's time
        qint64 since = 0;   // the steady time of its first stamp
        int stamps = 0;
    };

    void noteQuoteStamp(const std::string& stamp);
    // Believes the stamp `stamp`, `offset` ahead of the steady clock, and tells a new accounts' day.
    void believe(qint64 offset, qint64 stamp);
    qint64 steady() const;
    qint64 wall() const;

    Ticks m_steady;
    Ticks m_wall;
    // The newest believed stamp less the steady time it came at; none before one was believed.
    std::optional<qint64> m_offset;
    std::optional<Run> m_run;
    // The accounts' day of the newest believed stamp.
    std::optional<QDate> m_day;
    // Most quotes of a second carry the same stamp: it is read once.
    std::string m_lastQuoteStamp;
    EventSubscription m_quotes;
    EventSubscription m_orders;
};
