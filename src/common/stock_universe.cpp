#include "common/stock_universe.h"

namespace {
std::shared_ptr<StockUniverse>& installed()
{
    static std::shared_ptr<StockUniverse> universe = std::make_shared<StockUniverse>();
    return universe;
}
}  // namespace

void StockUniverse::addStocks(RespStockIndex&& universe)
{
    qsizetype entries = stockListMaps.size();
    for (const StockIndexInfo& group : std::as_const(universe.data))
        entries += group.stockList.size() + group.stockIndexList.size() + group.hotPlateList.size();
    stockListMaps.reserve(entries);
    for (StockIndexInfo& group : universe.data) {
        for (StockInfo& entry : group.stockList) {
            if (entry.state != 1)
                continue;
            auto stock = std::make_shared<StockInfo>(std::move(entry));
            stock->category = 1;
            // A second record under a code already taken enters no map at all.
            if (!stockListMaps.insertIfAbsent(stock->innerCode, stock))
                continue;
            switch (stock->type) {
            case 1: hkStockListMaps.insertIfAbsent(stock->innerCode, stock); break;
            case 2: usStockListMaps.insertIfAbsent(stock->innerCode, stock); break;
            case 3: hsStockListMaps.insertIfAbsent(stock->innerCode, stock); break;
            default: break;
            }
            const QString& market = stock->marketNo;
            if (market == QLatin1String("101"))
                hStockListMaps.insertIfAbsent(stock->innerCode, stock);
            else if (market == QLatin1String("102"))
                sStockListMaps.insertIfAbsent(stock->innerCode, stock);
            else if (market == QLatin1String("104"))
                mStockListMaps.insertIfAbsent(stock->innerCode, stock);
            else if (market == QLatin1String("105"))
                nyStockListMaps.insertIfAbsent(stock->innerCode, stock);
            else if (market == QLatin1String("106"))
                naStockListMaps.insertIfAbsent(stock->innerCode, stock);
        }
        for (StockInfo& entry : group.stockIndexList) {
            auto index = std::make_shared<StockInfo>(std::move(entry));
            index->category = 2;
            stockListMaps.insertIfAbsent(index->innerCode, index);
            stockIndexListMaps.insertIfAbsent(index->innerCode, index);
        }
        for (StockInfo& entry : group.hotPlateList) {
            auto plate = std::make_shared<StockInfo>(std::move(entry));
            plate->category = 3;
            stockListMaps.insertIfAbsent(plate->innerCode, plate);
            hotPlateListMaps.insertIfAbsent(plate->innerCode, plate);
        }
    }
}

void StockUniverse::addMarkets(const RespStockMarket& markets)
{
    for (const StockMarketInfo& market : markets.data)
        marketMaps.insertIfAbsent(market.id, market);
}

void StockUniverse::addRates(const RespRate& rates)
{
    for (const RateInfo& rate : rates.data)
        rateMaps.insertIfAbsent(rate.name, rate);
}

StockUniverse& StockUniverse::current()
{
    return *installed();
}

std::shared_ptr<StockUniverse> StockUniverse::shared()
{
    return installed();
}

void StockUniverse::install(std::shared_ptr<StockUniverse> universe)
{
    installed() = universe ? std::move(universe) : std::make_shared<StockUniverse>();
}
