#include "services/api/trade_info_api.h"

#include "services/api/api_reply.h"
#include "services/api/reply_sequence.h"
#include "utils/http/http_manager.h"

namespace {
ReplySequence& recordSequence()
{
    static ReplySequence sequence;
    return sequence;
}
}  // namespace

void TradeInfoApi::getTradePositionList(QObject* context, std::function<void(const RespStockPositionList&)> onSuccess,
                                        qint64 ispush, Failure onFailure, bool withLoading)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding");
    const ParamMap params{{QStringLiteral("todayyk"), 1}, {QStringLiteral("ispush"), ispush}};
    HttpManager::getInstance().post(
        path, withLoading, params, context,
        recordSequence().latestOnly(context, path,
                                    ApiReply::modelReply<RespStockPositionList>(path, std::move(onSuccess), std::move(onFailure))));
}

void TradeInfoApi::getTradeOrderList(QObject* context, const ReqStockOrderList& request,
                                     std::function<void(const RespStockOrderList&)> onSuccess, Failure onFailure,
                                     bool withLoading)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder");
    const QString target = path + QStringLiteral("/type=") + (request.type ? QString::number(*request.type) : QString());
    HttpManager::getInstance().post(
        path, withLoading, request.toJson(), context,
        recordSequence().latestOnly(context, target,
                                    ApiReply::modelReply<RespStockOrderList>(path, std::move(onSuccess), std::move(onFailure))));
}

void TradeInfoApi::getTradePoolList(QObject* context, std::function<void(const RespTradePoolList&)> onSuccess,
                                    Failure onFailure)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/queryRqList");
    HttpManager::getInstance().post(
        path, true, {}, context,
        recordSequence().latestOnly(context, path,
                                    ApiReply::modelReply<RespTradePoolList>(path, std::move(onSuccess), std::move(onFailure))));
}

void TradeInfoApi::getTradeInfo(QObject* context, std::function<void(const RespUnitAsset&)> onSuccess, bool withLoading)
{
    // A reply that arrives as JSON text is decoded once and read like a map (ApiReply does both).
    const QString path = QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList");
    HttpManager::getInstance().post(
        path, withLoading, {}, context,
        recordSequence().latestOnly(context, path, ApiReply::modelReply<RespUnitAsset>(path, std::move(onSuccess), {})));
}

void TradeInfoApi::getAlgorithmList(QObject* context, const ParamMap& params,
                                    std::function<void(const TradeAlgorithmList&)> onSuccess, Failure onFailure)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/algo/algoQuery");
    HttpManager::getInstance().post(
        path, true, params, context,
        recordSequence().latestOnly(context, path,
                                    ApiReply::modelReply<TradeAlgorithmList>(path, std::move(onSuccess), std::move(onFailure))));
}

void TradeInfoApi::tradeAlgoStopOperate(QObject* context, const ParamMap& params,
                                        std::function<void(const BaseResponse&)> onSuccess, Failure onFailure)
{
    HttpManager::getInstance().post(QStringLiteral("ZadovodAvuVUD/algo/algoStop"), true, params, context,
                                    ApiReply::envelopeReply(std::move(onSuccess), std::move(onFailure)));
}
