#pragma once

#include <QList>

#include "services/bean/trade_record_models.h"

// What the lending-pool tab shows: the pool rows and the code sort.
struct TradePoolState {
    // 1 codes descending, 2 ascending, 0 neutral (the reply order until the first tap).
    int sortType = 0;
    QList<TradePoolList> rows;
};
