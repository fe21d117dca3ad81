#pragma once

#include <functional>

#include <QObject>

#include "services/bean/optional_models.h"
#include "services/bean/quote_models.h"
#include "services/bean/reference_data.h"
#include "services/bean/resp_stock_index.h"
#include "utils/http/base_response.h"

// Market reference data: the stock universe (served from the cache file first), the markets and
// the exchange rates; quote snapshots, charts, trading hours and the quote subscription; the
// market indexes and the user's watch list.
class MarketApi final {
public:
    static void queryRate(QObject* context, std::function<void(const RespRate&)> onSuccess,
                          std::function<void(const BaseResponse&)> onError = {});
    static void queryMarkets(QObject* context, std::function<void(const RespStockMarket&)> onSuccess,
                             std::function<void(const BaseResponse&)> onFailure = {});
    // Asks the server for the universe, then reads the cache file on a thread of its own and
    // delivers the cached universe when it is readable; the fresh reply is cached (on that thread)
    // and delivered only when no cached copy was. onFailure hears of a failed fetch only when no
    // cached copy was delivered. Nothing is delivered inside this call.
    static void getStockIndex(QObject* context, std::function<void(RespStockIndex&&)> onSuccess,
                              std::function<void(const BaseResponse&)> onFailure = {});

    // The success rule for any reply model with a code.
    static bool isBusinessOK(const QString& code) { return code == QLatin1String("0"); }

    using Failure = std::function<void(const BaseResponse&)>;

    // Loads that overlap on one target deliver only the newest: the snapshot per asking object
    // and contract list, the charts, trading hours, membership test, indexes and watch list per
    // asking object. Adds and deletes always deliver.

    // Snapshots of `contractNo` (innerCodes, each followed by ",") on the quote server.
    static void getStockTick(QObject* context, const QString& contractNo, qint64 businType,
                             std::function<void(const RespStockTick&)> onSuccess, Failure onFailure,
                             bool withLoading = false);
    static void getKLineData(QObject* context, const ReqStockKLine& request,
                             std::function<void(const RespStockKLine&)> onSuccess, Failure onFailure);
    static void getMinuteData(QObject* context, const ReqStockMinute& request,
                              std::function<void(const RespStockMinute&)> onSuccess, Failure onFailure);
    // onSuccess gets the envelope, whose data is the trading-hours text; a failure is dropped.
    static void getTradeTime(QObject* context, const ReqTradeTime& request,
                             std::function<void(const BaseResponse&)> onSuccess);
    static void queryMarketSub(QObject* context, std::function<void(const RespSubStockMarket&)> onSuccess,
                               Failure onFailure);
    // The success rule on a whole reply: its code is the text "0" or the number 0.
    static bool isBusinessOK(const QJsonObject& reply);

    // The indexes of the bottom bar; a failure only writes its log line.
    static void getStockMarketIndex(QObject* context, std::function<void(const RespStockMarketIndex&)> onSuccess);
    // The watch-list calls report nothing when they fail.
    static void getOptionalStockList(QObject* context, std::function<void(const RespOptionalList&)> onSuccess);
    // onSuccess gets the envelope; its data is true when the stock is in the watch list.
    static void isStockOptional(QObject* context, const ReqIsOptional& request,
                                std::function<void(const BaseResponse&)> onSuccess);
    static void addStockOptional(QObject* context, const ReqAddOptional& request,
                                 std::function<void(const BaseResponse&)> onSuccess);
    static void deleteStockOptional(QObject* context, const ReqDeleteOptional& request,
                                    std::function<void(const BaseResponse&)> onSuccess);
};
