#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>
#include <QTimer>

#include "kline_chart/stock_quote_day.h"
#include "services/api/reply_sequence.h"

class BaseLogic;
class StockChartFeed;
struct StockChartState;
struct StockInfo;

// The requests behind a screen's stock chart: the snapshot, the sessions and the minute data or
// K-lines of the selected tab. Each request is tagged with what it was sent for; a reply applies
// only while it is the newest of its kind and the screen still shows that stock (and, for chart
// data, that tab of the same tab set), so a late reply never lands on another stock's chart. The
// stock page and the trade screen load their charts with one each.
//
// It also keeps the day the stock is shown on (StockQuoteDay): which live quotes join the figures,
// ticks and charts, a reload of the chart when the market clock's trading day turns, and the
// session text, which follows the clock. The clock is asked on every quote and every second
// besides, since after the close no quote comes to tell that time has passed.
class StockChartLoader final {
public:
    // What the owner's view redraws after a reply: the figures of the head, or either chart.
    struct Parts {
        QString quote;
        QString chart;
    };
    // What a request was sent for.
    struct Tag {
        ReplySequence::Ticket ticket = 0;
        QString innerCode;
        int tab = 0;
        bool isIndex = false;
    };

    // `owner` is the context of every request and hears `update` of `parts`; `shown` answers the
    // stock the screen shows now (nullptr for none); `logName` starts the log lines.
    StockChartLoader(BaseLogic& owner, StockChartState& state, StockChartFeed& feed,
                     std::function<StockInfo*()> shown, const QString& logName, const Parts& parts);

    // How an empty book side of the snapshot is stored: as received (empty) or as one level at 0.
    void setKeepEmptyBook(bool keep) { m_keepEmptyBook = keep; }

    // A stock was chosen, or the shown one again: the chart decimals of the shown stock, its
    // snapshot, the chart inputs emptied and its sessions asked for. The owner then selects a tab.
    void load();
    // Selects chart tab `tab` (0 minute chart, 1 to 6 K-lines of the state's tab set) and asks for
    // its data; the owner redraws what shows the tab.
    void selectTab(int tab);
    // The sessions (a day's own: a market's daylight saving moves them on the broker's clock) and
    // the selected tab's data are asked for again. The chart shown stays, taking none of the new
    // day's quotes, until both are in.
    void reloadDay();

    // Whether a live quote of the shown stock stamped `time` (none when the stamp does not read)
    // joins what is shown; the clock is asked first, so a turned day reloads the chart before.
    bool admitQuote(std::optional<qint64> time);
    // The trading day of the quote last admitted: the day shown (or the day before, before the
    // open).
    QDate quoteDay() const { return m_day.takenDay(); }
    // A quote of the day shown found the chart's data of a day before (NextDay): the chart
    // reloads, once a day shown.
    void reloadStaleData();

    void getStockTick(const QString& innerCode);
    void getTradeTime();
    void getKLineData(int klineType);
    void getMinuteData();

    // The tags of the owner's other requests about the shown stock.
    Tag begin(const QString& kind);
    // The reply of `tag` arrived: true while it is the newest of `kind` and its stock shows.
    bool stillShown(const QString& kind, const Tag& tag);
    // The same, and the tab and tab set it was sent for still show.
    bool stillShownOnTab(const QString& kind, const Tag& tag);
    // The reply of `tag` arrived and applies whatever shows now: only ends its ticket.
    void finish(const QString& kind, const Tag& tag);

private:
    int shownType() const;
    // The day shown follows the market clock's trading day (the chart reloads when it turned), and
    // the session text the clock's time.
    void followClock();
    // Forgets the sessions and the chart data and asks for the sessions: no chart is built until
    // both the sessions and the selected tab's data are in again.
    void askSessions();

    BaseLogic& m_owner;
    StockChartState& m_state;
    StockChartFeed& m_feed;
    std::function<StockInfo*()> m_shown;
    QString m_logName;
    Parts m_parts;
    bool m_keepEmptyBook = false;
    ReplySequence m_replies;
    StockQuoteDay m_day;
    QTimer m_clockTimer;
};
