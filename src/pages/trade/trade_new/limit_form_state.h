#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "common/stock_universe.h"
#include "services/bean/order_rule_models.h"

// What the two forms of the quick-order dialog share: the chosen stock with its rules, the
// typed price and quantity and the quick button last used.
struct LimitFormState {
    int partIndex = -1;  // -1 none, 0 "全部", 1 "1/2", 2 "1/3", 3 "1/4"
    bool isWarn = false;  // the QFII notice shows
    QString currency;
    QString stockCodeText;  // the search field
    QString tradeNumText;   // quantity, with "," separators
    QString tradePriceText;
    double exchangeRate = 1;
    int digitInt = 2;
    QString accountNo;
    std::optional<MinChangeModel> changeModel;
    // The universe's own record of the chosen stock (snapshots and quotes write into it).
    StockRef stockInfo;
    QList<StockRef> searchList;
    bool showCode = false;
};
