#include "services/api/statement_api.h"

#include "services/api/api_reply.h"

void StatementApi::getStatementList(const ReqStatement& request, QObject* context,
                                    std::function<void(const QJsonValue& data)> onSuccess, Failure onFailure)
{
    ApiReply::post(
        QStringLiteral("ZadovodAvuVUD/trade/querysettlement"), false, request.toJson(), context,
        [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
            if (onSuccess)
                onSuccess(envelope.data);
        },
        std::move(onFailure));
}

void StatementApi::sendBill(const ReqSendBill& request, QObject* context,
                            std::function<void(const QJsonObject& whole)> onSuccess, Failure onFailure)
{
    ApiReply::post(
        QStringLiteral("ZadovodAvuVUD/trade/sendBill"), true, request.toJson(), context,
        [onSuccess = std::move(onSuccess)](const BaseResponse&, const QJsonObject& whole) {
            if (onSuccess)
                onSuccess(whole);
        },
        std::move(onFailure));
}
