/*
 * Posts the trading-rule queries and algorithmic orders, and turns each reply into a model or
 * hands on its envelope. getMinChange and queryAlgoTimeConfigure wrap their reply handlers in one
 * shared ReplySequence. getMinChange2 and algoOrderTrade pass their callbacks straight to ApiCall,
 * outside that sequence. The sequence is the only state kept here.
 */
#include "services/api/trade_order_api.h"

#include "services/api/reply_sequence.h"

namespace {
namespace trade_order_api {

// Both users must get the same instance: a sequence made for each call would know no earlier
// request to compare with. The static is built on the first call and lives until the program ends.
ReplySequence& ruleSequence()
{
    static ReplySequence sequence;
    return sequence;
}

const QString kMinChangePath = QStringLiteral("ZadovodAvuVUD/trade/queryMinChange");

std::optional<MinChangeModel> readRules(const BaseResponse& envelope, const QJsonObject&, QString* why)
{
    // QJsonValue::toObject() turns a null, text or array into an empty object, so without this
    // test such data would reach the model's parser as {}.
    if (!envelope.data.isObject()) {
        *why = QStringLiteral("data is not an object");
        return std::nullopt;
    }
    return MinChangeModel::fromJson(envelope.data.toObject(), why);
}

}  // namespace trade_order_api
}  // namespace

void TradeOrderApi::getMinChange(QObject* context, const ReqMinChange& request, ApiCall::Success<MinChangeModel> onOk,
                                 ApiCall::Failure onFail)
{
    // The handler is built from the inside out: reply() joins readRules with the two callbacks,
    // and latestOnly() wraps the result together with the asking object and the path.
    ApiCall::post(context, trade_order_api::kMinChangePath, false, request.toJson(),
                  trade_order_api::ruleSequence().latestOnly(context, trade_order_api::kMinChangePath,
                                            ApiCall::reply<MinChangeModel>(trade_order_api::kMinChangePath, trade_order_api::readRules, std::move(onOk),
                                                                           std::move(onFail))));
}

void TradeOrderApi::getMinChange2(QObject* context, const ReqMinChange& request, ApiCall::Success<BaseResponse> onOk,
                                  ApiCall::Failure onFail)
{
    // Same path and body as getMinChange, but without ruleSequence(): wrapping it would drop
    // replies when one object asks for several stocks at once.
    ApiCall::post<BaseResponse>(context, trade_order_api::kMinChangePath, false, request.toJson(), ApiCall::envelope, std::move(onOk),
                                std::move(onFail));
}

void TradeOrderApi::algoOrderTrade(QObject* context, const AlgoOrderModel& order, ApiCall::Success<BaseResponse> onOk,
                                   ApiCall::Failure onFail)
{
    ApiCall::submit<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/algo/algoTrade"), false, order.toJson(),
                                  ApiCall::envelope, std::move(onOk), std::move(onFail));
}

void TradeOrderApi::queryAlgoTimeConfigure(QObject* context, ApiCall::Success<RespAlgoTimeConfigure> onOk,
                                           ApiCall::Failure onFail)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/user/queryAlgorithmConfig");
    ApiCall::post(context, path, false, {},
                  trade_order_api::ruleSequence().latestOnly(context, path,
                                            ApiCall::reply<RespAlgoTimeConfigure>(
                                                path, ApiCall::whole<RespAlgoTimeConfigure>, std::move(onOk),
                                                std::move(onFail))));
}
