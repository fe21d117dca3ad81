#pragma once

#include <functional>

#include <QJsonValue>
#include <QObject>

#include "services/bean/deal_history_models.h"
#include "services/bean/fund_movement_models.h"
#include "services/bean/order_rule_models.h"
#include "services/bean/trade_record_models.h"
#include "services/bean/unit_asset.h"
#include "utils/common/param_map.h"
#include "utils/http/base_response.h"

// The trade account's records on the REST server: positions, orders, the lending pool, the asset
// records, the algorithmic orders' list and stop, the deposit list and the deal history.
//
// Loads of one target that overlap deliver only the newest reply (a push of the trading server
// and a refresh by the user can start two at once): positions, assets, the pool and the algorithm
// list per asking object, orders per asking object and order kind. The stop always delivers.
class TradeInfoApi final {
public:
    using Failure = std::function<void(const BaseResponse&)>;

    // ispush: 1 when the reload follows the server's push of changed margin rates, else 0.
    static void getTradePositionList(QObject* context, std::function<void(const RespStockPositionList&)> onSuccess,
                                     qint64 ispush, Failure onFailure, bool withLoading);
    static void getTradeOrderList(QObject* context, const ReqStockOrderList& request,
                                  std::function<void(const RespStockOrderList&)> onSuccess, Failure onFailure,
                                  bool withLoading);
    static void getTradePoolList(QObject* context, std::function<void(const RespTradePoolList&)> onSuccess,
                                 Failure onFailure);
    // The HKD and CNH asset records; a failure reports nothing.
    static void getTradeInfo(QObject* context, std::function<void(const RespUnitAsset&)> onSuccess, bool withLoading);

    // params: empty for every kind, or {"algoType": 1, 2 or 3}.
    static void getAlgorithmList(QObject* context, const ParamMap& params,
                                 std::function<void(const TradeAlgorithmList&)> onSuccess, Failure onFailure);
    // params: {"stopType": 1 terminate or 2 terminate and cancel its open orders, "id": the algorithm order id}.
    static void tradeAlgoStopOperate(QObject* context, const ParamMap& params,
                                     std::function<void(const BaseResponse&)> onSuccess, Failure onFailure);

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
