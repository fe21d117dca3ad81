/*
 * Sends the notice requests as POSTs through ApiCall, giving the list a typed model and the update
 * the bare envelope.
 */
#include "services/api/message_api.h"

void MessageApi::getMessageList(QObject* context, const ReqMessage& request, ApiCall::Success<RespMessage> onOk,
                                ApiCall::Failure onFail)
{
    // The reader skips the envelope argument and parses the whole reply object, passing `why` on
    // so that fromJson can report an unreadable reply.
    ApiCall::post<RespMessage>(
        context, QStringLiteral("ZadovodAvuVUD/sysnotice/query"), false, request.toJson(),
        [](const BaseResponse&, const QJsonObject& reply, QString* why) { return RespMessage::fromJson(reply, why); },
        std::move(onOk), std::move(onFail));
}

void MessageApi::updateMessage(QObject* context, const ReqUpdateMessage& request, ApiCall::Success<BaseResponse> onOk,
                               ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/sysnotice/update"), true, request.toJson(),
                                ApiCall::envelope, std::move(onOk), std::move(onFail));
}
