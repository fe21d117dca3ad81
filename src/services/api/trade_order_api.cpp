#include "services/api/trade_order_api.h"

#include "services/api/api_reply.h"
#include "services/api/reply_sequence.h"
#include "utils/http/http_manager.h"

namespace {
ReplySequence& ruleSequence()
{
    static ReplySequence sequence;
    return sequence;
}

const QString kMinChangePath = QStringLiteral("ZadovodAvuVUD/trade/queryMinChange");
}  // namespace

void TradeOrderApi::getMinChange(QObject* context, const ReqMinChange& request,
                                 std::function<void(const QJsonValue&)> onSuccess)
{
    HttpManager::getInstance().post(
        kMinChangePath, false, request.toJson(), context,
        ruleSequence().latestOnly(context, kMinChangePath,
                                  ApiReply::envelopeReply(
                                      [onSuccess = std::move(onSuccess)](const BaseResponse& reply) {
                                          if (onSuccess)
                                              onSuccess(reply.data);
                                      },
                                      {})));
}

void TradeOrderApi::getMinChange2(QObject* context, const ReqMinChange& request,
                                  std::function<void(const BaseResponse&)> onDone)
{
    HttpManager::getInstance().post(kMinChangePath, false, request.toJson(), context,
                                    [onDone = std::move(onDone)](const QJsonValue& body) {
                                        if (onDone)
                                            onDone(BaseResponse::fromBody(body));
                                    });
}

void TradeOrderApi::algoOrderTrade(QObject* context, const AlgoOrderModel& order,
                                   std::function<void(const QJsonValue&)> onSuccess,
                                   std::function<void(const QString&)> onFailure)
{
    HttpManager::getInstance().post(QStringLiteral("ZadovodAvuVUD/algo/algoTrade"), false, order.toJson(), context,
                                    ApiReply::envelopeReply(
                                        [onSuccess = std::move(onSuccess)](const BaseResponse& reply) {
                                            if (onSuccess)
                                                onSuccess(reply.data);
                                        },
                                        [onFailure = std::move(onFailure)](const BaseResponse& reply) {
                                            if (onFailure)
                                                onFailure(reply.msg);
                                        }));
}

void TradeOrderApi::queryAlgoTimeConfigure(QObject* context,
                                           std::function<void(const RespAlgoTimeConfigure&)> onSuccess)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/user/queryAlgorithmConfig");
    HttpManager::getInstance().post(
        path, false, {}, context,
        ruleSequence().latestOnly(context, path, ApiReply::modelReply<RespAlgoTimeConfigure>(path, std::move(onSuccess), {})));
}
