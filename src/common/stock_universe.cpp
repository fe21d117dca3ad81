/*
 * Keeps the one StockUniverse of the process and files delivered records into its maps.
 * addStocks() goes over the groups twice: first to count and reserve, then to move the lists out
 * and store pointers into them. Which record keeps a contested code depends on that second pass:
 * group by group, and within a group stocks, then indexes, then plates.
 */
#include "common/stock_universe.h"

#include <array>
#include <utility>

namespace {
namespace stock_universe {
std::shared_ptr<StockUniverse>& installed()
{
    // Made at the first call, so it is ready even for code that runs during static initialisation.
    // The reference to the pointer itself lets install() replace the universe.
    static std::shared_ptr<StockUniverse> universe = std::make_shared<StockUniverse>();
    return universe;
}

// The place of a market number among "101", "102", "104", "105" and "106"; -1 for any other.
qsizetype marketSlot(const QString& marketNo)
{
    // The order here must match `markets` and `byMarket` in addStocks(): "104" gives slot 2, which
    // is mStockListMaps there.
    static const std::array<QLatin1StringView, 5> numbers{QLatin1StringView("101"), QLatin1StringView("102"),
                                                          QLatin1StringView("104"), QLatin1StringView("105"),
                                                          QLatin1StringView("106")};
    for (size_t m = 0; m < numbers.size(); ++m) {
        if (marketNo == numbers[m])
            return qsizetype(m);
    }
    return -1;
}

}  // namespace stock_universe
}  // namespace

StockUniverse::StockUniverse() = default;

void StockUniverse::addStocks(RespStockIndex&& universe)
{
    // Sized once from the counts, so no map grows (and copies itself) on the way.
    qsizetype all = stockListMaps.size();
    // The counts start from the present sizes, so a further call reserves room on top of what is
    // already filed. The order is that of the types: 1 Hong Kong map, 2 US map, 3 hs map.
    std::array<qsizetype, 3> regions{hkStockListMaps.size(), usStockListMaps.size(), hsStockListMaps.size()};
    std::array<qsizetype, 5> markets{hStockListMaps.size(), sStockListMaps.size(), mStockListMaps.size(),
                                     nyStockListMaps.size(), naStockListMaps.size()};
    qsizetype indexes = stockIndexListMaps.size();
    qsizetype plates = hotPlateListMaps.size();
    // std::as_const keeps the loop from detaching the implicitly shared QList, which could copy
    // the groups just to count them.
    for (const StockIndexInfo& group : std::as_const(universe.data)) {
        for (const StockInfo& entry : group.stockList) {
            if (entry.state != 1)
                continue;
            ++all;
            // The range test guards the index: type 2 counts in regions[1], while a type of 0 or 4
            // counts only in the total and perhaps in a market.
            if (entry.type >= 1 && entry.type <= 3)
                ++regions[size_t(entry.type - 1)];
            const qsizetype market = stock_universe::marketSlot(entry.marketNo);
            if (market >= 0)
                ++markets[size_t(market)];
        }
        // These are upper bounds: duplicates are counted here but refused by insertIfAbsent()
        // later.
        all += group.stockIndexList.size() + group.hotPlateList.size();
        indexes += group.stockIndexList.size();
        plates += group.hotPlateList.size();
    }
    stockListMaps.reserve(all);
    hkStockListMaps.reserve(regions[0]);
    usStockListMaps.reserve(regions[1]);
    hsStockListMaps.reserve(regions[2]);
    const std::array<OrderedMap<QString, StockRef>*, 5> byMarket{&hStockListMaps, &sStockListMaps, &mStockListMaps,
                                                                 &nyStockListMaps, &naStockListMaps};
    for (size_t m = 0; m < byMarket.size(); ++m)
        byMarket[m]->reserve(markets[m]);
    stockIndexListMaps.reserve(indexes);
    hotPlateListMaps.reserve(plates);

    // The records stay where they were read: each list is kept whole, and every map entry points
    // into it and keeps it alive, so no record is copied or allocated a second time. The lists
    // are never changed again, so the records never move.
    const auto keep = [](QList<StockInfo>& list) { return std::make_shared<QList<StockInfo>>(std::move(list)); };
    for (StockIndexInfo& group : universe.data) {
        const std::shared_ptr<QList<StockInfo>> stocks = keep(group.stockList);
        // A non-const loop detaches a shared QList when it begins, before the first address is
        // taken, so the addresses stored below stay valid.
        for (StockInfo& entry : *stocks) {
            if (entry.state != 1)
                continue;
            entry.category = 1;
            // The aliasing constructor: the pointer leads to the record but shares ownership of
            // the whole list. A single StockRef still held therefore keeps every record of that
            // list in memory.
            const StockRef stock(stocks, &entry);
            // A second record under a code already taken enters no map at all.
            if (!stockListMaps.insertIfAbsent(stock->innerCode, stock))
                continue;
            switch (stock->type) {
            case 1: hkStockListMaps.insertIfAbsent(stock->innerCode, stock); break;
            case 2: usStockListMaps.insertIfAbsent(stock->innerCode, stock); break;
            case 3: hsStockListMaps.insertIfAbsent(stock->innerCode, stock); break;
            default: break;
            }
            // Region and market are filed independently: a stock of type 2 with market "105"
            // enters both the US map and nyStockListMaps, with the same object.
            const qsizetype market = stock_universe::marketSlot(stock->marketNo);
            if (market >= 0)
                byMarket[size_t(market)]->insertIfAbsent(stock->innerCode, stock);
        }
        const std::shared_ptr<QList<StockInfo>> indexList = keep(group.stockIndexList);
        for (StockInfo& entry : *indexList) {
            entry.category = 2;
            const StockRef index(indexList, &entry);
            // The two inserts do not depend on each other: an index whose code a stock already
            // holds is refused here but can still enter the index map. Unlike stocks, indexes and
            // plates are not filtered by state.
            stockListMaps.insertIfAbsent(index->innerCode, index);
            stockIndexListMaps.insertIfAbsent(index->innerCode, index);
        }
        const std::shared_ptr<QList<StockInfo>> plateList = keep(group.hotPlateList);
        for (StockInfo& entry : *plateList) {
            entry.category = 3;
            const StockRef plate(plateList, &entry);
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

// The reference does not keep the universe alive; code that must hold on to it across an install()
// takes shared() instead.
StockUniverse& StockUniverse::current()
{
    return *stock_universe::installed();
}

std::shared_ptr<StockUniverse> StockUniverse::shared()
{
    return stock_universe::installed();
}

void StockUniverse::install(std::shared_ptr<StockUniverse> universe)
{
    // The stored pointer is never null, which is what lets current() dereference it unchecked.
    stock_universe::installed() = universe ? std::move(universe) : std::make_shared<StockUniverse>();
}
