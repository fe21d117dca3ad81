#pragma once

#include <functional>

#include <QJsonValue>
#include <QObject>

#include "services/bean/deal_history_models.h"
#include "services/bean/fund_movement_models.h"
#include "utils/http/base_response.h"

// Trade records of the signed-in user: the deposit list and the deal history.
class TradeInfoApi final {
public:
    using Failure = std::function<void(const BaseResponse&)>;

    static void getGoldenList(QObject* context, std::function<void(const RespTradeGoldenList&)> onSuccess,
                              Failure onFailure);

    // Deal records and deal summary. Loads of one endpoint for one context overlap when the user
    // runs queries quickly or a push reloads: only the newest one's reply reaches its callbacks.
    static void getOrderDealList(const ReqStockOrderDealList& request, QObject* context,
                                 std::function<void(const RespStockOrderDealList&)> onSuccess, Failure onFailure,
                                 bool withLoading);
    // The success callback gets the reply's data as it came: a list of rows, each read as a
    // StockHzInfoModel, or null.
    static void getHzOrderDealList(const ReqStockOrderHzList& request, QObject* context,
                                   std::function<void(const QJsonValue& data)> onSuccess, Failure onFailure,
                                   bool withLoading);
};
