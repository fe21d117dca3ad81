#include "common/stock_watch_list.h"

#include "services/api/market_api.h"
#include "services/bean/optional_models.h"
#include "utils/http/base_response.h"

namespace {
namespace stock_watch_list {

StockWatchList* g_watchList = nullptr;

}  // namespace stock_watch_list
}  // namespace

StockWatchList* StockWatchList::current()
{
    return stock_watch_list::g_watchList;
}

void StockWatchList::install(StockWatchList* watchList)
{
    stock_watch_list::g_watchList = watchList;
}

void StockWatchList::uninstall(const StockWatchList* watchList)
{
    if (stock_watch_list::g_watchList == watchList)
        stock_watch_list::g_watchList = nullptr;
}

void StockWatchList::addAfterOrder(QObject* context, qint64 stockId, const QString& innerCode)
{
    // The watch list is asked at the moment of the order: it is made with its own page, which may
    // come after the trade screen. A stock already on it is not posted again.
    if (const StockWatchList* list = current(); list && list->isOptional(innerCode))
        return;
    ReqAddOptional add;  // of the stocks' kind
    add.id = QString::number(stockId);
    MarketApi::addStockOptional(
        context, add,
        [](const BaseResponse&) {
            // The list shows the stock once reloaded; it may have gone meanwhile.
            if (StockWatchList* list = current())
                list->getOptionalList();
        },
        {});
}
