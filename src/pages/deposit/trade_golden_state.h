#pragma once

#include <QList>

#include "services/bean/fund_movement_models.h"

// What the deposit list shows: the customer's deposits in the order the server sent them.
struct OBTradeGoldenState {
    QList<CurrencyMoneyInfo> goldenList;
};
