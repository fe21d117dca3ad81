#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "common/ordered_map.h"
#include "services/bean/reference_data.h"
#include "services/bean/stock_info.h"

using StockRef = std::shared_ptr<StockInfo>;
using StockMap = OrderedMap<QString, StockRef>;

// What the splash shows, and the application-wide cache of the stock universe, markets, rates and
// start-up lists that every screen reads for the rest of the run. One StockInfo object is shared
// by every map it enters.
struct SplashState {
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
    bool stockDone = false;
    bool marketDone = false;
    bool rateDone = false;
    bool configDone = false;
    int progress = 0;
    std::optional<LoadInitConfig> loadInitConfig;

    // The service list could not be had: the splash offers a retry.
    bool serviceListFailed = false;

    // Width in pixels of the filled part of a bar `width` pixels wide.
    int barFill(int width) const { return progress * width / 100; }
};
