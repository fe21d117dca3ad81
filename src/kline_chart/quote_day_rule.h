#pragma once

#include <array>
#include <optional>

#include <QDate>
#include <QtGlobal>

#include "utils/common/trading_day.h"

struct StockInfo;

// Which live quotes a stock's shown figures take, for a screen of one stock (StockQuoteDay) and
// for the rows of a list alike. A quote's stamp is the time of its last deal, not a clock: a quiet
// stock's is old, a late or replayed message carries yesterday, a bad record any date. So a quote
// is taken when it is of the trading day shown (or of the one before, until the market opens on
// the day shown, when what is shown is still that day's close), not more than kAheadMs ahead of
// the market clock, and not older than the newest taken. The days of a market turn on whole
// hours, so each is cached by the hour: the lists take thousands of quotes a second.
class QuoteDayRule final {
public:
    // How far a stamp may run ahead of the clock and still be taken: the quote servers and the
    // servers the clock hears keep time apart.
    static constexpr qint64 kAheadMs = 5 * 60 * 1000;

    // The market a stock trades in (Hong Kong when its kind does not say).
    static TradingDay::Market marketOf(const StockInfo& stock);
    // The clock's trading day of `market` now.
    QDate today(TradingDay::Market market);
    // Whether the market clock is before `market`'s open on `day`.
    bool beforeOpen(TradingDay::Market market, const QDate& day);

    // Whether what shows the trading day `shown` of `market` takes a live quote stamped `time`
    // (none when the stamp does not read: its figures show), `newest` being the stamp it took
    // last, which a taken stamp replaces; the taken quote's trading day is put in `day`.
    bool take(TradingDay::Market market, const QDate& shown, std::optional<qint64> time,
              std::optional<qint64>& newest, QDate* day = nullptr);
    // The same for a row that shows the clock's trading day.
    bool take(TradingDay::Market market, std::optional<qint64> time, std::optional<qint64>& newest);
    // Whether a snapshot stamped `time` may replace the figures: not when a newer quote was taken.
    // Its day is not asked (before the open the snapshot is the day before's close).
    static bool takeSnapshot(std::optional<qint64> time, std::optional<qint64>& newest);
    // The same for a list row of a stock record, which keeps its newest stamp in its quote part.
    bool takeQuote(StockInfo& row, std::optional<qint64> time);
    static bool takeSnapshot(StockInfo& row, std::optional<qint64> time);

private:
    struct HourDay {
        qint64 hour = 0;
        QDate day;
    };
    struct Open {
        QDate day;
        qint64 millis = 0;
    };
    static std::size_t slot(TradingDay::Market market) { return static_cast<std::size_t>(market); }
    QDate cachedDay(HourDay& cache, TradingDay::Market market, qint64 time);
    QDate todayAt(TradingDay::Market market, qint64 now);
    // Forgets `newest` when the clock went back past it (a demo market set days back): a stamp
    // taken was never more than kAheadMs ahead of the clock.
    static void forgetIfAhead(std::optional<qint64>& newest, qint64 now);

    // Stamps and the clock keep separate caches: a stamp of 10:59 and the clock at 11:00 would
    // otherwise evict each other.
    std::array<HourDay, 3> m_stampDays;
    std::array<HourDay, 3> m_clockDays;
    std::array<Open, 3> m_opens;
};
