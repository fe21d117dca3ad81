#pragma once

#include <QString>

#include "utils/common/ordered_map.h"
#include "services/bean/reference_data.h"

using RateTable = OrderedMap<QString, RateInfo>;

// Exchange rates into HKD as the position and account figures use them. The table is always
// passed in (or read from the universe at the call): rates are reloaded at start and never cached.
class Rate final {
public:
    // By the position's stock type: 2 United States, 3 mainland; every other type is HKD (1).
    static double getSellRate(qint64 type, const RateTable& rates);
    static double getBuyRate(qint64 type, const RateTable& rates);
    // HKD per unit of an order's `currency` on `side` ("BUY" or "SELL"): "USD" and "CNY" by
    // "RATE_<currency>_HKD_STOCK_<side>", every other currency 1.
    static double getStockRate(const QString& currency, const QString& side, const RateTable& rates);
    // "RATE_<from>_<to>_STOCK_<side>" in the universe's table.
    static double getOptionRate(const QString& from, const QString& to, const QString& side);
    // The value of `name`: 1 when it is absent, empty or no finite positive number.
    static double lookUp(const RateTable& rates, const QString& name);
};
