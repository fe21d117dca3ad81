#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QTimeZone>

#include "kline_chart/k_line_info.h"
#include "kline_chart/k_line_live_indicators.h"
#include "kline_chart/tz_chart_data_util.h"

struct StockChartState;
struct StockInfo;

// The chart half of the stock page: builds the minute and K-line models from the replies and the
// trading sessions, and moves the last minute point or bar with each live quote. Times are read
// and written in one zone, the broker's clock (Hong Kong time) unless a test gives another. The trade screen feeds
// its chart with it too.
class StockChartFeed final {
public:
    enum class ChartUpdate {
        Unchanged,
        Changed,
        NextDay,  // the quote is of a later day than the chart: the chart's data wants a reload
    };

    explicit StockChartFeed(const QTimeZone& zone = TZDataUtil::marketZone());

    void setZone(const QTimeZone& zone);
    const QTimeZone& zone() const { return m_zone; }
    // Whether a quote of a later day than the minute chart's last point, or than the last day bar,
    // answers NextDay (the stock page reloads then) instead of being folded in like any other. On
    // by default.
    void setDayChangeCheck(bool on) { m_dayChangeCheck = on; }
    // The chart type written into every K-line model (the trade screen keeps 1 on every tab);
    // none writes the tab's period, as the stock page does. Live bars count by the period either way.
    void setFixedChartType(std::optional<int> chartType) { m_fixedChartType = chartType; }

    // The sessions arrived: keeps the text when it is well formed (else "" and a log line), builds
    // its session table and notes the session that holds `now`.
    void setTradingTime(StockChartState& state, const QString& text, qint64 now);
    // A live quote stamped `quoteTime`: the session text follows the market's own clock, which
    // the quotes carry, from the time the sessions' load read (MarketClock: the computer's until
    // a server has spoken).
    void followSession(StockChartState& state, qint64 quoteTime);
    // Build the models once the sessions and the data of the selected tab are there; true when
    // they built one. `type` is the stock's region (the one-hour bars count by it).
    bool setKLineData(StockChartState& state, int type);
    bool setMinuteDate(StockChartState& state);
    // A live quote, already written into `stock`; `quoteTime` is its stamp read by QuoteStamp
    // (none when unreadable: no chart changes). A quote whose bucket is 0 (stamped before the day's
    // first session) changes neither chart. On day bars a quote of a later day than the last bar
    // answers NextDay and changes nothing: it is no part of that bar. Week and month bars take
    // every quote.
    ChartUpdate updateKLineData(StockChartState& state, const StockInfo& stock, std::optional<qint64> quoteTime);
    ChartUpdate updateMinuteData(StockChartState& state, const StockInfo& stock, std::optional<qint64> quoteTime);

    // Whether the quote of `stock` that answered NextDay starts its chart's reload: true for the
    // first quote of a day that `reloadedDay` does not hold yet, which then holds it, so that a
    // burst of the new day's quotes reloads once.
    static bool startsReload(const StockInfo& stock, QDate& reloadedDay);

    // Merges the new bar `n` into the last bar `last`: volume added, high and low widened, close
    // taken; open, time and date stay.
    static void doUpdate(const KLineInfo& n, KLineInfo& last);
    // `time` as yyyyMMddHHmmss in the zone.
    QString formatTime(qint64 time) const;

private:
    // Whether the stock's quote is stamped on a later calendar day than a point or bar of `date`
    // (its text, else its `time`); an unreadable stamp is of no later day.
    bool laterDay(const StockInfo& stock, const QString& date, qint64 time) const;
    // The end of the bucket of `time` for K-line period `key` of a stock of `type`: calTime, or
    // for one-hour bars of Hong Kong and United States stocks the slot-counting routines, which
    // give none outside the session table.
    std::optional<qint64> bucketEnd(const StockChartState& state, qint64 time, int key, int type) const;
    // The same with whether the bucket end lies outside every session, remembered for the
    // minute of the last quote: a stock's quotes mostly come many to a minute.
    struct Bucket {
        std::optional<qint64> end;
        bool outside = false;
    };
    Bucket bucketOf(const StockChartState& state, qint64 time, int key, int type);

    QTimeZone m_zone;
    // The minute the session text was last worked out for.
    std::optional<qint64> m_sessionMinute;
    bool m_dayChangeCheck = true;
    std::optional<int> m_fixedChartType;
    // The period of the K-line model last built, by which live quotes make their bars, and
    // whether its bars are day bars (not the week or month bars that count in the same key).
    int m_kLineKey = 0;
    bool m_kLineDaily = false;
    KLineLiveIndicators m_indicators;
    struct CachedBucket {
        bool valid = false;
        qint64 minute = 0;
        int key = 0;
        int type = 0;
        Bucket bucket;
    };
    CachedBucket m_cache;
};
