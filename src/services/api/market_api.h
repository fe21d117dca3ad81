#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include "services/api/api_call.h"
#include "services/bean/optional_models.h"
#include "services/bean/quote_models.h"
#include "services/bean/reference_data.h"
#include "services/bean/resp_stock_index.h"

// Market reference data: the stock universe (served from the cache file first), the markets and
// the exchange rates; quote snapshots, charts, trading hours and the quote subscription; the
// market indexes and the user's watch list. The quote snapshots, charts and indexes are GETs on
// the quote base, everything else goes to the REST base.
class MarketApi final {
public:
    static void queryRate(QObject* context, ApiCall::Success<RespRate> onOk, ApiCall::Failure onFail);
    static void queryMarkets(QObject* context, ApiCall::Success<RespStockMarket> onOk, ApiCall::Failure onFail);
    // Reads the cache file on a thread of its own and delivers the cached universe when it is
    // readable, then asks the server for the universe; the fresh reply is cached (on that thread)
    // and delivered only when no cached copy was. Once a cached copy has served the call, a failed
    // fetch concerns only the next start: it writes its log line and onFail does not hear of it.
    // Nothing is delivered inside this call. `onReading`, when given, is called once, as the
    // universe that will serve the call begins to be read off the UI thread: at once when a cache
    // file is on disk, else when the server's reply has come whole.
    static void getStockIndex(QObject* context, std::function<void(RespStockIndex&&)> onOk, ApiCall::Failure onFail,
                              std::function<void()> onReading = {});

    // The success rule for any reply model with a code.
    static bool isBusinessOK(const QString& code) { return code == QLatin1String("0"); }
    // The success rule on a whole reply: its code is the text "0" or the number 0.
    static bool isBusinessOK(const QJsonObject& reply);

    // Loads that overlap on one target deliver only the newest: the snapshot per asking object
    // and contract list, the membership test per asking object and stock, the charts, trading
    // hours, indexes and watch list per asking object. Adds and deletes always deliver.

    static void getStockTick(QObject* context, const ReqStockTick& request, ApiCall::Success<RespStockTick> onOk,
                             ApiCall::Failure onFail, bool withLoading = false);
    static void getKLineData(QObject* context, const ReqStockKLine& request, ApiCall::Success<RespStockKLine> onOk,
                             ApiCall::Failure onFail);
    static void getMinuteData(QObject* context, const ReqStockMinute& request, ApiCall::Success<RespStockMinute> onOk,
                              ApiCall::Failure onFail);
    // onOk gets the envelope, whose data is the trading-hours text.
    static void getTradeTime(QObject* context, const ReqTradeTime& request, ApiCall::Success<BaseResponse> onOk,
                             ApiCall::Failure onFail);
    static void queryMarketSub(QObject* context, ApiCall::Success<RespSubStockMarket> onOk, ApiCall::Failure onFail);

    // The indexes of the bottom bar.
    static void getStockMarketIndex(QObject* context, ApiCall::Success<RespStockMarketIndex> onOk,
                                    ApiCall::Failure onFail);
    static void getOptionalStockList(QObject* context, ApiCall::Success<RespOptionalList> onOk,
                                     ApiCall::Failure onFail);
    // onOk gets the envelope; its data is true when the stock is in the watch list.
    static void isStockOptional(QObject* context, const ReqIsOptional& request, ApiCall::Success<BaseResponse> onOk,
                                ApiCall::Failure onFail);
    static void addStockOptional(QObject* context, const ReqAddOptional& request, ApiCall::Success<BaseResponse> onOk,
                                 ApiCall::Failure onFail);
    static void deleteStockOptional(QObject* context, const ReqDeleteOptional& request,
                                    ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail);
};
