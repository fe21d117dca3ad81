#include "common/stock_watch_list.h"

namespace {

StockWatchList* g_watchList = nullptr;

}  // namespace

StockWatchList* StockWatchList::current()
{
    return g_watchList;
}

void StockWatchList::install(StockWatchList* watchList)
{
    g_watchList = watchList;
}

void StockWatchList::uninstall(const StockWatchList* watchList)
{
    if (g_watchList == watchList)
        g_watchList = nullptr;
}
