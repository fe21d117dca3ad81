#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "common/stock_universe.h"

// The row rules of the market list, free of any widget: which rows a snapshot and the quote
// subscription cover around an anchor row, the texts sent for them, and which universe map and
// business type a market id stands for.
namespace MarketRows {

// Rows are 36 px of cell and two 0.4-px borders.
inline constexpr double kRowHeight = 36.8;
// The window reaches this many rows before the anchor and twice as many from it on.
inline constexpr int kRowsBefore = 20;
inline constexpr int kRowsFrom = 40;
// The window moves only when the rested list lies more than this many rows from the anchor.
inline constexpr int kReanchorRows = 20;
// The default market: mainland A shares.
inline constexpr int kDefaultMarket = 107;

// Rows [first, end) of the window around `anchor` in a list of `count` rows.
struct Window {
    int first = 0;
    int end = 0;

    int size() const { return end - first; }
    bool operator==(const Window&) const = default;
};
Window windowAround(int anchor, int count);

// Each innerCode of the window followed by ",", the last one included; empty for no rows.
QString contractText(const StockMap& rows, Window window);
// "stock.<type>.<innerCode>" of each row of the window, in row order.
QStringList routingKeys(const StockMap& rows, Window window);

// The row at the top of a list scrolled to `offset` pixels (the fraction dropped).
int rowAtOffset(double offset);
// Whether a list that rested at `row` lies far enough from `anchor` to move the window.
bool needsReanchor(int row, int anchor);

// The rows and the business type of the snapshots of one market id.
struct Market {
    const StockMap* rows = nullptr;
    int businType = 0;
};
// Nothing for an id that names no market.
std::optional<Market> marketOf(int id, const StockUniverse& universe);
// Whether a market's rows are A shares, which alone show the limit-up and limit-down columns.
bool showsLimitColumns(int id);

}  // namespace MarketRows
