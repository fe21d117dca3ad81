/*
 * Looks a stock up by its code and picks 2 or 3 decimals from its type and market.
 */
#include "common/get_fixed.h"

#include "common/stock_universe.h"

int getFixed(const QString& innerCode)
{
    const StockRef stock = StockUniverse::current().stock(innerCode);
    if (!stock)
        return 2;
    if (stock->stockType == 6)
        return 3;
    return stock->marketNo == QLatin1String("103") ? 3 : 2;
}
