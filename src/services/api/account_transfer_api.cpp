#include "services/api/account_transfer_api.h"

#include "services/api/api_reply.h"

namespace {
ApiReply::Success dataOnly(AccountTransferApi::Data onSuccess)
{
    return [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
        if (onSuccess)
            onSuccess(envelope.data);
    };
}
}  // namespace

void AccountTransferApi::getTransferList(const ParamMap& params, QObject* context, Data onSuccess, Failure onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/organ/queryOrganList"), false, params, context,
                   dataOnly(std::move(onSuccess)), std::move(onFailure));
}

void AccountTransferApi::transferSubmit(const ReqAccountTransfer& request, QObject* context, Data onSuccess,
                                        Failure onFailure)
{
    // "innerTransefer" is the server's spelling.
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"), true, request.toJson(), context,
                   dataOnly(std::move(onSuccess)), std::move(onFailure));
}
