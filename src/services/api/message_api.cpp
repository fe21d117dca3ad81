#include "services/api/message_api.h"

#include "services/api/api_reply.h"

void MessageApi::getMessageList(const ReqMessage& request, QObject* context,
                                std::function<void(const RespMessage&)> onSuccess, ApiCall::Callback onFailure)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/sysnotice/query");
    ApiReply::post(
        path, false, request.toJson(), context,
        [path, onSuccess, onFailure](const QJsonObject& reply) {
            QString why;
            const std::optional<RespMessage> resp = RespMessage::fromJson(reply, &why);
            if (!resp) {
                ApiReply::unfit(path, why, onFailure);
                return;
            }
            if (onSuccess)
                onSuccess(*resp);
        },
        onFailure);
}

void MessageApi::updateMessage(const ReqUpdateMessage& request, QObject* context, ApiCall::Callback onSuccess,
                               ApiCall::Callback onFailure)
{
    ApiCall::post(QStringLiteral("ZadovodAvuVUD/sysnotice/update"), true, request.toJson(), context,
                  std::move(onSuccess), std::move(onFailure));
}
