// The deposit list and the deal history of TradeInfoApi.
#include "services/api/trade_info_api.h"

#include <memory>

#include "services/api/api_reply.h"
#include "services/api/reply_sequence.h"
#include "utils/common/console.h"

namespace {

ReplySequence& dealSequence()
{
    static ReplySequence sequence;
    return sequence;
}

// Posts with a ticket and hands the reply on only while the ticket is still the newest.
void postNewest(const QString& path, bool withLoading, ParamMap params, QObject* context, ApiReply::Success onSuccess,
                ApiReply::Failure onFailure)
{
    // One target per endpoint and caller: the history page's deal list and summary each keep their
    // own newest load.
    const ReplySequence::Ticket ticket = dealSequence().begin(context, path);
    auto isStale = [context, ticket, path] {
        if (dealSequence().finish(context, path, ticket))
            return false;
        Console::print(QStringLiteral("reply of %1 dropped: a newer load was sent").arg(path));
        return true;
    };
    ApiReply::post(
        path, withLoading, std::move(params), context,
        [isStale, onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject& whole) {
            if (!isStale() && onSuccess)
                onSuccess(envelope, whole);
        },
        [isStale, onFailure = std::move(onFailure)](const BaseResponse& envelope) {
            if (!isStale() && onFailure)
                onFailure(envelope);
        });
}

}  // namespace

void TradeInfoApi::getGoldenList(QObject* context, std::function<void(const RespTradeGoldenList&)> onSuccess,
                                 Failure onFailure)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/charge/queryExchangeCharge");
    ApiReply::post(
        path, false, {}, context,
        [path, onSuccess = std::move(onSuccess), onFailure](const BaseResponse&, const QJsonObject& whole) {
            if (const auto list = ApiReply::readObject<RespTradeGoldenList>(whole, path, onFailure); list && onSuccess)
                onSuccess(*list);
        },
        onFailure);
}

void TradeInfoApi::getOrderDealList(const ReqStockOrderDealList& request, QObject* context,
                                    std::function<void(const RespStockOrderDealList&)> onSuccess, Failure onFailure,
                                    bool withLoading)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal");
    postNewest(
        path, withLoading, request.toJson(), context,
        [path, onSuccess = std::move(onSuccess), onFailure](const BaseResponse&, const QJsonObject& whole) {
            if (const auto deals = ApiReply::readObject<RespStockOrderDealList>(whole, path, onFailure); deals && onSuccess)
                onSuccess(*deals);
        },
        onFailure);
}

void TradeInfoApi::getHzOrderDealList(const ReqStockOrderHzList& request, QObject* context,
                                      std::function<void(const QJsonValue& data)> onSuccess, Failure onFailure,
                                      bool withLoading)
{
    postNewest(
        QStringLiteral("ZadovodAvuVUD/trade/getTradeTotal"), withLoading, request.toJson(), context,
        [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
            if (onSuccess)
                onSuccess(envelope.data);
        },
        std::move(onFailure));
}
