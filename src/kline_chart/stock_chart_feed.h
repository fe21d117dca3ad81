#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QTimeZone>

#include "kline_chart/k_line_info.h"
#include "kline_chart/k_line_live_indicators.h"
#include "kline_chart/tz_chart_data_util.h"
#include "utils/common/trading_day.h"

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
        NextDay,  // the quote is of a later trading day than the chart: the chart's data wants a reload
    };

    explicit StockChartFeed(const QTimeZone& zone = TZDataUtil::marketZone());

    void setZone(const QTimeZone& zone);
    const QTimeZone& zone() const { return m_zone; }
    // The chart type written into every K-line model (the trade screen keeps 1 on every tab);
    // none writes the tab's period, as the stock page does. Live bars count by the period either way.
    void setFixedChartType(std::optional<int> chartType) { m_fixedChartType = chartType; }

    // The sessions arrived: keeps the text when it is well formed (else "" and a log line), builds
    // its session table and notes the session that holds `now` for a stock of `type`.
    void setTradingTime(StockChartState& state, const QString& text, qint64 now, int type = 0);
    // The session text at the market's time `now` (the market clock's, never a quote's stamp): the
    // session that holds it, or none between sessions, after the last and over the market's
    // weekend. True when it changed.
    bool followSession(StockChartState& state, qint64 now, int type);
    // Build the models once the sessions and the data of the selected tab are there; true when
    // they built one. `type` is the stock's region (the one-hour bars count by it).
    bool setKLineData(StockChartState& state, int type);
    bool setMinuteDate(StockChartState& state);
    // A live quote, already written into `stock`; `quoteTime` is its stamp read by QuoteStamp
    // (none when unreadable: no chart changes). A quote whose bucket is 0 (stamped before the day's
    // first session) changes neither chart. A quote of a later trading day than the minute chart's
    // last point, or on day bars than the last bar, answers NextDay and changes nothing: it is no
    // part of that day. Week and month bars take every quote.
    ChartUpdate updateKLineData(StockChartState& state, const StockInfo& stock, std::optional<qint64> quoteTime);
    ChartUpdate updateMinuteData(StockChartState& state, const StockInfo& stock, std::optional<qint64> quoteTime);

    // The trading day the moment `time` counts to for a stock of `type`: its market's own (New
    // York's date for the United States, so that a session across Hong Kong's midnight is one day;
    // a weekend counts to the Friday before); Hong Kong's for a type of no market.
    QDate tradingDay(int type, qint64 time);
    // Merges the new bar `n` into the last bar `last`: volume added, high and low widened, close
    // taken; open, time and date stay.
    static void doUpdate(const KLineInfo& n, KLineInfo& last);
    // `time` as yyyyMMddHHmmss in the zone.
    QString formatTime(qint64 time) const;

private:
    // The trading day of a day bar: the date it names when it is stamped at midnight (the server
    // stamps a day's bar with its date alone), else the day of its moment (the latest deal).
    QDate dayBarDay(int type, qint64 time);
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
    // The session that holds `now` for a stock of `type`; none on the market's weekend.
    QString sessionAt(const QString& tradingTime, qint64 now, int type) const;

    QTimeZone m_zone;
    // The minute the session text was last worked out for.
    std::optional<qint64> m_sessionMinute;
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
    // The trading day of the hour last asked about: a market's day turns on a whole hour.
    struct CachedDay {
        TradingDay::Market market = TradingDay::Market::HongKong;
        qint64 hour = 0;
        QDate day;
    };
    CachedDay m_dayCache;
};
