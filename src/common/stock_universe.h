#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "services/bean/reference_data.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/stock_info.h"
#include "utils/common/ordered_map.h"

using StockRef = std::shared_ptr<StockInfo>;
using StockMap = OrderedMap<QString, StockRef>;

// The reference data of the run, loaded once at start: every instrument (also by region and by
// market number), the hot plates, the indexes, the exchange rates, the markets and the bank and
// country lists. A map never replaces an entry, so the first record stored under a code stays;
// one StockInfo object is shared by every map it enters, and the quote screens update it in place.
// There is one for the process: screens and tools read it through current(), never through the
// page that loaded it.
struct StockUniverse final {
    StockMap stockListMaps;
    StockMap hkStockListMaps;
    StockMap hsStockListMaps;
    StockMap hStockListMaps;
    StockMap sStockListMaps;
    StockMap usStockListMaps;
    StockMap mStockListMaps;
    StockMap nyStockListMaps;
    StockMap naStockListMaps;
    StockMap hotPlateListMaps;
    StockMap stockIndexListMaps;
    OrderedMap<QString, RateInfo> rateMaps;
    OrderedMap<QString, StockMarketInfo> marketMaps;
    std::optional<LoadInitConfig> loadInitConfig;

    StockUniverse();
    StockUniverse(const StockUniverse&) = delete;
    StockUniverse& operator=(const StockUniverse&) = delete;

    // Files a delivered universe into the maps: tradable stocks (state 1) with their category, then
    // the indexes and the hot plates of each group. The records are moved out of `universe` into
    // the maps; their pinyin keys are made by the first search (searchKeyOf in stock_search.h).
    void addStocks(RespStockIndex&& universe);
    void addMarkets(const RespStockMarket& markets);
    void addRates(const RespRate& rates);

    // The instrument of `innerCode`, or nullptr when the universe lacks it.
    StockRef stock(const QString& innerCode) const { return stockListMaps.value(innerCode); }

    // The universe of the process: an empty one until install() is called at start.
    static StockUniverse& current();
    static std::shared_ptr<StockUniverse> shared();
    // Makes `universe` the one of the process; nullptr installs a new empty one (a new run).
    static void install(std::shared_ptr<StockUniverse> universe);
};
