#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include "utils/common/trading_day.h"
#include "utils/eventbus/event_bus.h"

// The one clock of the program: the computer's steady time for intervals, and the market's time as
// the servers' own clocks tell it, carried on by the steady clock. Until a server has spoken, the
// computer's clock stands in.
//
// The rule it follows:
// - Every HTTP reply states its server's time in its Date header (whole seconds). The server wrote
//   it between the request going out and the header coming back, and its time is up to a second
//   past the whole second: so each reply bounds the market's time less the steady time to a window
//   one second plus the round trip wide. Windows that overlap narrow it down; one that does not
//   (the server's clock was moved, the computer slept) starts it again.
// - The time shown stays while it lies in the window. Outside it, it goes to the window's middle:
//   forward at once, back only when it is more than kStepBackMs ahead, so a Date's rounding never
//   steps it back and forth by a second.
// - A quote's or order push's stamp never sets the time: it is when a stock last traded, or when the
//   trading server (whose clock may be minutes off) wrote it. A stamp of another accounts' day than
//   the clock's, or one more than kAheadAskMs ahead of it (the servers' clock may have moved on
//   within the day), only asks a server for its time again, at most once every kAskEveryMs.
// - Days: the calendar day is the date of Hong Kong's clock (the user's "today": date pickers,
//   record ranges, an algorithmic order's window); a market's trading day is TradingDay::of its
//   own clock; the accounts' day turns at the Hong Kong open of a weekday (TradingDay::accountDay).
//   Once the servers' time is known, EventAccountDay and EventTradingDay tell each day, then each
//   turn, by time passing (a timer) or by a server's clock moved to another day.
class MarketClock final : public QObject {
    Q_DISABLE_COPY_MOVE(MarketClock)
public:
    // Milliseconds of a clock: `steady` counts from anywhere and never goes back; `wall` counts
    // from the epoch. Empty ones are the computer's.
    using Ticks = std::function<qint64()>;

    static constexpr qint64 kStepBackMs = 1500;
    static constexpr qint64 kAskEveryMs = 60 * 1000;
    static constexpr qint64 kAheadAskMs = 5 * 60 * 1000;
    // Days are checked at least this often; the accounts' turn is timed to its moment.
    static constexpr qint64 kDayCheckMs = 5000;

    explicit MarketClock(Ticks steady = {}, Ticks wall = {}, QObject* parent = nullptr);
    ~MarketClock() override;

    // Makes `clock` (not owned) the clock of the run; nullptr when it goes. Without one, the
    // computer's clocks answer below.
    static void install(MarketClock* clock);

    // The steady clock now, milliseconds from anywhere: for intervals (a double tap).
    static qint64 steadyMillis();
    // The market's time now, milliseconds since the epoch.
    static qint64 nowMillis();
    // Whether a server's time is known (else the computer's clock stands in).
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
    // The accounts' day at the steady instant `steadyMs` by the servers' time as known now; none
    // before a server's time is known.
    static std::optional<QDate> accountDayAt(qint64 steadyMs);

    // Hears the servers' Date headers, the quotes and the order pushes from now on, and starts
    // the timer that turns the days.
    void listen();
    // A server's Date: its time `serverMs` (whole seconds) in a reply whose header came
    // `roundTripMs` after its request went out, that is now.
    void hearDate(qint64 serverMs, qint64 roundTripMs);
    // A server's stamp ("yyyyMMddHHmmss" or "yyyy-MM-dd HH:mm:ss[.fff]", Hong Kong time); an
    // unreadable one is ignored.
    void noteStamp(const QString& text);
    // Tells the days that time passing has reached. The clock's timer calls it; a test that moves
    // the time by hand does too.
    void checkDay();
    // How the clock asks a server for its time: any cheap request whose reply carries Date (the
    // markets list unless set).
    void setAsk(std::function<void()> ask) { m_ask = std::move(ask); }
    // The market's time now, milliseconds since the epoch.
    qint64 millis() const;

private:
    // Where the market's time less the steady time lies, by the Dates heard.
    struct Window {
        qint64 low = 0;
        qint64 high = 0;
    };

    // The accounts' day of a time, cached by the half hour.
    struct HalfHourDay {
        qint64 slot = 0;
        QDate day;
    };
    static constexpr qint64 kHalfHourMs = 30 * 60 * 1000;

    void noteQuoteStamp(const std::string& stamp);
    void noteStampAt(std::optional<qint64> stamp);
    static QDate accountDayOf(HalfHourDay& cache, qint64 time);
    // Tells each day that differs from the one told last.
    void tellDays();
    void scheduleDayCheck();
    qint64 steady() const;
    qint64 wall() const;

    Ticks m_steady;
    Ticks m_wall;
    // The market's time less the steady time; none before a server's time was heard.
    std::optional<qint64> m_offset;
    std::optional<Window> m_window;
    // The days told last: the accounts', then each market's (in TradingDay::Market's order).
    std::optional<QDate> m_day;
    std::array<QDate, 3> m_tradingDays;
    std::function<void()> m_ask;
    std::optional<qint64> m_askedAt;
    // Most quotes of a second carry the same stamp: it is read once.
    std::string m_lastQuoteStamp;
    // Stamps and the clock keep separate caches, or each would evict the other.
    HalfHourDay m_stampDay;
    HalfHourDay m_nowDay;
    QTimer m_dayTimer;
    EventSubscription m_quotes;
    EventSubscription m_orders;
};
