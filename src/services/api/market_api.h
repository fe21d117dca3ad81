#pragma once

#include <functional>

#include <QObject>

#include "services/bean/reference_data.h"
#include "services/bean/resp_stock_index.h"
#include "utils/http/base_response.h"

// Market reference data: the stock universe (served from the cache file first), the markets and
// the exchange rates.
class MarketApi final {
public:
    static void queryRate(QObject* context, std::function<void(const RespRate&)> onSuccess,
                          std::function<void(const BaseResponse&)> onError = {});
    static void queryMarkets(QObject* context, std::function<void(const RespStockMarket&)> onSuccess);
    // Delivers the cached universe at once when there is a readable one, then fetches the fresh one,
    // caches it and delivers it only when no cached copy was delivered.
    static void getStockIndex(QObject* context, std::function<void(const RespStockIndex&)> onSuccess);

    // The success rule for any reply model with a code.
    static bool isBusinessOK(const QString& code) { return code == QLatin1String("0"); }
};
