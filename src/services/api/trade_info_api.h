#pragma once

#include <QList>
#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/deal_history_models.h"
#include "services/bean/fund_movement_models.h"
#include "services/bean/order_rule_models.h"
#include "services/bean/trade_record_models.h"
#include "services/bean/unit_asset.h"
#include "utils/common/param_map.h"

// The trade account's records on the REST server: positions, orders, the lending pool, the asset
// records, the algorithmic orders' list and stop, the deposit list and the deal history.
//
// Loads of one target that overlap deliver only the newest reply (a push of the trading server
// and a refresh by the user can start two at once): positions, assets, the pool and the algorithm
// list per asking object, orders per asking object and order kind. The stop always delivers.
class TradeInfoApi final {
public:
    using Failure = ApiCall::Failure;

    // ispush: 1 when the reload follows the server's push of changed margin rates, else 0.
    static void getTradePositionList(QObject* context, qint64 ispush, ApiCall::Success<RespStockPositionList> onOk,
                                     Failure onFail, bool withLoading);
    static void getTradeOrderList(QObject* context, const ReqStockOrderList& request,
                                  ApiCall::Success<RespStockOrderList> onOk, Failure onFail, bool withLoading);
    static void getTradePoolList(QObject* context, ApiCall::Success<RespTradePoolList> onOk, Failure onFail);
    // The HKD and CNH asset records.
    static void getTradeInfo(QObject* context, ApiCall::Success<RespUnitAsset> onOk, Failure onFail, bool withLoading);

    // params: empty for every kind, or {"algoType": 1, 2 or 3}.
    static void getAlgorithmList(QObject* context, const ParamMap& params, ApiCall::Success<TradeAlgorithmList> onOk,
                                 Failure onFail);
    // params: {"stopType": 1 terminate or 2 terminate and cancel its open orders, "id": the algorithm order id}.
    // onOk gets the envelope.
    static void tradeAlgoStopOperate(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                                     Failure onFail);

    static void getGoldenList(QObject* context, ApiCall::Success<RespTradeGoldenList> onOk, Failure onFail);

    // Deal records and deal summary. Loads of one endpoint for one context overlap when the user
    // runs queries quickly or a push reloads: only the newest one's reply reaches its callbacks.
    static void getOrderDealList(QObject* context, const ReqStockOrderDealList& request,
                                 ApiCall::Success<RespStockOrderDealList> onOk, Failure onFail, bool withLoading);
    // onOk gets nullopt when the reply carries no data (null or absent), which the summary tells
    // apart from an empty list.
    static void getHzOrderDealList(QObject* context, const ReqStockOrderHzList& request,
                                   ApiCall::Success<std::optional<QList<StockHzInfoModel>>> onOk, Failure onFail,
                                   bool withLoading);
};
