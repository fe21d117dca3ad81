#include "services/api/trade_submit_api.h"

#include "services/api/api_reply.h"

namespace {

ApiReply::Failure msgOnly(TradeSubmitApi::MsgFailure onFailure)
{
    return [onFailure = std::move(onFailure)](const BaseResponse& envelope) {
        if (onFailure)
            onFailure(envelope.msg);
    };
}

ApiReply::Success envelopeOnly(std::function<void(const BaseResponse&)> onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
        if (onSuccess)
            onSuccess(envelope);
    };
}

}  // namespace

void TradeSubmitApi::getUploadPicture(const QString& filePath, QObject* context,
                                      std::function<void(const RespUploadPicture&)> onSuccess, Failure onFailure)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/upload/uploadFile");
    ApiReply::upload(
        path, filePath, QString(), context,
        [path, onSuccess = std::move(onSuccess), onFailure](const BaseResponse& envelope, const QJsonObject&) {
            if (const auto upload = ApiReply::readObject<RespUploadPicture>(envelope.data, path, onFailure); upload && onSuccess)
                onSuccess(*upload);
        },
        onFailure);
}

void TradeSubmitApi::getOfflineGolden(const ReqTradeOfflineGolden& request, QObject* context,
                                      std::function<void(const QJsonValue& data)> onSuccess, Failure onFailure)
{
    ApiReply::post(
        QStringLiteral("ZadovodAvuVUD/charge/xianxia"), false, request.toJson(), context,
        [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
            if (onSuccess)
                onSuccess(envelope.data);
        },
        std::move(onFailure));
}

void TradeSubmitApi::queryCanCashMoney(const ParamMap& params, QObject* context,
                                       std::function<void(const FxCashModel&)> onSuccess, Failure onFailure)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest");
    ApiReply::post(
        path, false, params, context,
        [path, onSuccess = std::move(onSuccess), onFailure](const BaseResponse& envelope, const QJsonObject&) {
            if (const auto cash = ApiReply::readObject<FxCashModel>(envelope.data, path, onFailure); cash && onSuccess)
                onSuccess(*cash);
        },
        onFailure);
}

void TradeSubmitApi::cash(const ParamMap& params, QObject* context, std::function<void(const BaseResponse&)> onSuccess,
                          MsgFailure onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/charge/withdrawal"), true, params, context,
                   envelopeOnly(std::move(onSuccess)), msgOnly(std::move(onFailure)));
}

void TradeSubmitApi::exchange(const ParamMap& params, QObject* context,
                              std::function<void(const BaseResponse&)> onSuccess, MsgFailure onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency"), true, params, context,
                   envelopeOnly(std::move(onSuccess)), msgOnly(std::move(onFailure)));
}
