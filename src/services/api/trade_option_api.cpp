#include "services/api/trade_option_api.h"

#include "services/api/api_reply.h"

namespace {

void postContracts(const QString& path, ParamMap params, QObject* context, TradeOptionApi::Contracts onSuccess,
                   TradeOptionApi::Failure onFailure)
{
    ApiReply::post(
        path, true, std::move(params), context,
        [path, onSuccess = std::move(onSuccess), onFailure](const BaseResponse& envelope, const QJsonObject&) {
            if (const auto contracts = ApiReply::readList<TradeOptionModel>(envelope.data, path, onFailure); contracts && onSuccess)
                onSuccess(*contracts);
        },
        onFailure);
}

}  // namespace

void TradeOptionApi::getOptionList(const RepTradeOption& request, QObject* context, Contracts onSuccess,
                                   Failure onFailure)
{
    postContracts(QStringLiteral("ZadovodAvuVUD/trade/getUsersOption"), request.toJson(), context,
                  std::move(onSuccess), std::move(onFailure));
}

void TradeOptionApi::getHistoryOptionList(const ParamMap& params, QObject* context, Contracts onSuccess,
                                          Failure onFailure)
{
    postContracts(QStringLiteral("ZadovodAvuVUD/trade/getEndUsersOption"), params, context, std::move(onSuccess),
                  std::move(onFailure));
}

void TradeOptionApi::optionDetail(const ParamMap& params, QObject* context,
                                  std::function<void(const TradeOptionModel&)> onSuccess)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/getUsersOptionInfo");
    ApiReply::post(
        path, true, params, context,
        [path, onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
            if (const auto contract = ApiReply::readObject<TradeOptionModel>(envelope.data, path); contract && onSuccess)
                onSuccess(*contract);
        },
        {});
}

void TradeOptionApi::uploadPDF(const QString& filePath, const QString& fileName, QObject* context,
                               std::function<void(const RespUploadPicture&)> onSuccess, Failure onFailure)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/upload/uploadFile");
    ApiReply::upload(
        path, filePath, fileName, context,
        [path, onSuccess = std::move(onSuccess), onFailure](const BaseResponse& envelope, const QJsonObject&) {
            if (const auto upload = ApiReply::readObject<RespUploadPicture>(envelope.data, path, onFailure); upload && onSuccess)
                onSuccess(*upload);
        },
        onFailure);
}

void TradeOptionApi::optionUpload(const AddOptionFile& request, QObject* context,
                                  std::function<void(const QJsonValue& data)> onSuccess)
{
    ApiReply::post(
        QStringLiteral("ZadovodAvuVUD/option/addOptionFile"), true, request.toJson(), context,
        [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
            if (onSuccess)
                onSuccess(envelope.data);
        },
        {});
}
