/*
 * Loads the trade account's lists and sends the stop of an algorithmic order. The list loads go
 * through postNewest, which takes a ticket for a target in one shared ReplySequence and wraps the
 * reply handling, so overlapping loads of a target end with the newest. The target is the endpoint
 * path, extended by the order type for orders. The stop bypasses the tickets and posts directly.
 */
#include "services/api/trade_info_api.h"

#include "services/api/reply_sequence.h"

namespace {
namespace trade_info_api {

ReplySequence& recordSequence()
{
    // One sequence for the whole run: a ticket means something only when compared with those of
    // earlier calls, so a fresh object per call would find every reply the newest.
    static ReplySequence sequence;
    return sequence;
}

// Posts with a ticket of `target`; the reply reaches the callbacks only while the ticket is the newest.
template <class T>
void postNewest(QObject* context, const QString& path, const QString& target, bool withLoading, const ParamMap& params,
                ApiCall::Success<T> onOk, ApiCall::Failure onFail)
{
    // latestOnly goes around the finished reply handler, so the ticket decides for onOk and onFail
    // alike.
    ApiCall::post(context, path, withLoading, params,
                  recordSequence().latestOnly(context, target,
                                              ApiCall::reply<T>(path, ApiCall::whole<T>, std::move(onOk),
                                                                std::move(onFail))));
}

}  // namespace trade_info_api
}  // namespace

void TradeInfoApi::getTradePositionList(QObject* context, qint64 ispush, ApiCall::Success<RespStockPositionList> onOk,
                                        Failure onFail, bool withLoading)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding");
    // todayyk is 1 in every request; only ispush varies with the caller.
    const ParamMap params{{QStringLiteral("todayyk"), 1}, {QStringLiteral("ispush"), ispush}};
    trade_info_api::postNewest<RespStockPositionList>(context, path, path, withLoading, params, std::move(onOk), std::move(onFail));
}

void TradeInfoApi::getTradeOrderList(QObject* context, const ReqStockOrderList& request,
                                     ApiCall::Success<RespStockOrderList> onOk, Failure onFail, bool withLoading)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder");
    // Type 2 gives a target ending in "/type=2", and an unset type one ending in "/type=", so
    // loads of different kinds don't drop each other's replies. The suffix belongs to the target
    // only; the request still goes to path.
    const QString target = path + QStringLiteral("/type=") + (request.type ? QString::number(*request.type) : QString());
    trade_info_api::postNewest<RespStockOrderList>(context, path, target, withLoading, request.toJson(), std::move(onOk),
                                   std::move(onFail));
}

void TradeInfoApi::getTradePoolList(QObject* context, ApiCall::Success<RespTradePoolList> onOk, Failure onFail)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/queryRqList");
    trade_info_api::postNewest<RespTradePoolList>(context, path, path, true, {}, std::move(onOk), std::move(onFail));
}

void TradeInfoApi::getTradeInfo(QObject* context, ApiCall::Success<RespUnitAsset> onOk, Failure onFail,
                                bool withLoading)
{
    // A reply that arrives as JSON text is decoded once and read like a map.
    const QString path = QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList");
    trade_info_api::postNewest<RespUnitAsset>(context, path, path, withLoading, {}, std::move(onOk), std::move(onFail));
}

void TradeInfoApi::getAlgorithmList(QObject* context, const ParamMap& params,
                                    ApiCall::Success<TradeAlgorithmList> onOk, Failure onFail)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/algo/algoQuery");
    // params is not part of the target: a load with algoType 1 followed by one with algoType 2
    // from the same context delivers only the second.
    trade_info_api::postNewest<TradeAlgorithmList>(context, path, path, true, params, std::move(onOk), std::move(onFail));
}

void TradeInfoApi::tradeAlgoStopOperate(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                                        Failure onFail)
{
    // With a ticket, a second stop sent before the first was answered would hide the first one's
    // result.
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/algo/algoStop"), true, params,
                                ApiCall::envelope, std::move(onOk), std::move(onFail));
}
