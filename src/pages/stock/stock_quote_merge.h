#pragma once

#include <optional>

#include <QDate>

#include "kline_chart/stock_chart_feed.h"

namespace HqMsg {
class YsHqInfo;
}
struct StockState;

// One live quote of the shown stock merged into the stock page: the live fields of the stock, a
// tick row for a deal and the last point or bar of the shown chart.
class StockQuoteMerge final {
public:
    StockQuoteMerge() = delete;

    struct Result {
        // The tick list took a row or was emptied for a new trading day.
        bool detailChanged = false;
        StockChartFeed::ChartUpdate kLine = StockChartFeed::ChartUpdate::Unchanged;
        StockChartFeed::ChartUpdate minute = StockChartFeed::ChartUpdate::Unchanged;
        // The stamp did not read: the figures moved, the charts did not.
        bool unreadableTime = false;
    };

    // `state.stock` must be set and be the quote's contract, and the quote one that joins the
    // trading day `day` the stock is shown on (StockQuoteDay), stamped `time` (none when its stamp
    // does not read).
    static Result apply(StockState& state, const HqMsg::YsHqInfo& quote, StockChartFeed& feed, const QDate& day,
                        std::optional<qint64> time);
    // Puts a row at the front of the tick list when the quote carries a deal (a last quantity
    // above 0); the oldest row goes when the list is full. The list holds the trading day `day`
    // alone: one of another day is emptied first. True when the list changed.
    static bool addDetail(StockState& state, const HqMsg::YsHqInfo& quote, const QDate& day);
};
