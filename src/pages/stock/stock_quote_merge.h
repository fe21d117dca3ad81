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

    // `state.stock` must be set and be the quote's contract.
    static Result apply(StockState& state, const HqMsg::YsHqInfo& quote, StockChartFeed& feed);
    // Puts a row at the front of the tick list when the quote carries a deal (a last quantity
    // above 0); the oldest row goes when the list is full. `day` is the quote's trading day (none
    // when its stamp does not read): a later one than the list's empties the list first, an
    // earlier one adds no row. True when the list changed.
    static bool addDetail(StockState& state, const HqMsg::YsHqInfo& quote, std::optional<QDate> day);
};
