/*
 * Holds the arithmetic and lookups behind the quote list, with no state of its own. A scroll
 * offset becomes a row, the row is compared with the anchor, and the anchor becomes a clipped
 * window from which the request text and routing keys are built.
 */
#include "pages/market/market_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "services/bean/quote_routing_key.h"

namespace MarketRows {

// For 100 rows, anchor 50 gives [30, 90) and anchor 90 gives [70, 100). An anchor past the end
// gives an empty window, and using first as the lower bound keeps end from falling below it.
Window windowAround(int anchor, int count)
{
    const int first = std::clamp(anchor - kRowsBefore, 0, std::max(count, 0));
    const int end = std::clamp(anchor + kRowsFrom, first, std::max(count, 0));
    return {first, end};
}

QString contractText(const StockMap& rows, Window window)
{
    QString text;
    const QList<StockRef>& stocks = rows.values();
    for (int i = window.first; i < window.end && i < stocks.size(); ++i)
        text += stocks[i]->innerCode + QLatin1Char(',');
    return text;
}

QStringList routingKeys(const StockMap& rows, Window window)
{
    QStringList keys;
    const QList<StockRef>& stocks = rows.values();
    for (int i = window.first; i < window.end && i < stocks.size(); ++i)
        keys.append(QuoteRoutingKey::forStock(stocks[i]->type, stocks[i]->innerCode));
    return keys;
}

int rowAtOffset(double offset)
{
    // Converting NaN or infinity to int is undefined, so such offsets count as the top.
    if (!std::isfinite(offset) || offset <= 0)
        return 0;
    return int(offset / kRowHeight);
}

bool needsReanchor(int row, int anchor)
{
    return std::abs(row - anchor) > kReanchorRows;
}

// The result points into the universe, which must outlive it.
std::optional<Market> marketOf(int id, const StockUniverse& universe)
{
    switch (id) {
    case 107: return Market{&universe.hsStockListMaps, 2};
    case 101: return Market{&universe.hStockListMaps, 2};
    case 102: return Market{&universe.sStockListMaps, 2};
    case 103: return Market{&universe.hkStockListMaps, 5};
    case 108: return Market{&universe.usStockListMaps, 6};
    case 104: return Market{&universe.mStockListMaps, 6};
    case 105: return Market{&universe.nyStockListMaps, 6};
    case 106: return Market{&universe.naStockListMaps, 6};
    default: return std::nullopt;
    }
}

bool showsLimitColumns(int id)
{
    return id == 107 || id == 101 || id == 102;
}

}  // namespace MarketRows
