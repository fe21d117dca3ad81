#pragma once

#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/order_rule_models.h"

// The trading rules of a stock and the placing of algorithmic orders, over REST.
class TradeOrderApi final {
public:
    // The rules of one stock, read from the envelope's data. Overlapping queries of one asking
    // object deliver only the newest, so a form switched to another stock never takes the rules
    // of the one before.
    static void getMinChange(QObject* context, const ReqMinChange& request, ApiCall::Success<MinChangeModel> onOk,
                             ApiCall::Failure onFail);
    // The same query for close-all, which reads the rules itself: onOk gets the envelope, and
    // every query delivers, as close-all asks for many stocks at once.
    static void getMinChange2(QObject* context, const ReqMinChange& request, ApiCall::Success<BaseResponse> onOk,
                              ApiCall::Failure onFail);
    // onOk gets the envelope; its data is the new algorithm order's id. The forms show the
    // loading indicator.
    static void algoOrderTrade(QObject* context, const AlgoOrderModel& order, ApiCall::Success<BaseResponse> onOk,
                               ApiCall::Failure onFail);
    // The algorithm limits.
    static void queryAlgoTimeConfigure(QObject* context, ApiCall::Success<RespAlgoTimeConfigure> onOk,
                                       ApiCall::Failure onFail);
};
