#pragma once

#include "services/bean/stock_info.h"
#include "utils/eventbus/event_bus.h"

// Asks the stock page to show `stock`. onlyIfNoneShown: only when it shows none yet (the watch
// list's first stock); isIndex: the stock is an index of the index bar.
struct EventChooseStock {
    static constexpr BusId bus = BusId::Main;
    StockInfo stock;
    bool onlyIfNoneShown = false;
    bool isIndex = false;
};
