#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "kline_chart/quote_day_rule.h"
#include "utils/common/trading_day.h"

struct StockInfo;

// Which trading day a stock's chart, tick list and head figures show, and which live quotes join
// them (by QuoteDayRule, the rule the quote lists' rows follow too). The day is the market clock's trading day of the stock's market, and it turns only when the
// clock's does: a quote's stamp is the time of its last deal, not a clock (a quiet stock's is old, a
// late or replayed message carries yesterday, a bad record any date), so no stamp moves the day.
// Until the market opens on the day shown (09:30 on its own clock), what the screens show is still
// the trading day before's close, so quotes of that day are taken too. The stock page and the
// trade screen ask this one place.
class StockQuoteDay final {
public:
    // `stock` is shown from now on: its day is the clock's now, and no quote was taken yet.
    void start(const StockInfo& stock);
    bool isFor(const StockInfo& stock) const;
    QDate day() const { return m_day; }
    // Whether the clock's trading day is no longer the one shown; the day shown follows it then.
    bool follow();
    // Whether a live quote stamped `time` (none when the stamp does not read) joins what is shown:
    // one of the day shown (or of the day before, before the open), not older than the newest
    // taken and not ahead of the clock. One that does not read is taken: its figures show, it
    // moves no chart. A taken stamp is the newest.
    bool take(std::optional<qint64> time);
    // The trading day of the quote last taken: the day shown, or the day before before the open.
    QDate takenDay() const { return m_takenDay; }
    // Whether a snapshot stamped `time` may replace the figures: not when a newer quote was taken.
    // Its day is not asked (before the open the snapshot is the day before's close).
    bool takeSnapshot(std::optional<qint64> time);
    // A quote of the day shown found the chart's data of a day before: true once a day shown,
    // from its open on, so that a server still serving the day before is asked once, not once a
    // quote (before the open the day before is what there is).
    bool startsDataReload();

private:
    bool beforeOpen();

    QString m_innerCode;
    TradingDay::Market m_market = TradingDay::Market::HongKong;
    QDate m_day;
    QDate m_takenDay;
    std::optional<qint64> m_newest;
    QDate m_dataReloadedFor;
    QuoteDayRule m_rule;
};
