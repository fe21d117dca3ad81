#include "services/api/api_reply.h"

namespace ApiReply {

std::optional<QJsonObject> object(const QJsonValue& body)
{
    if (body.isObject())
        return body.toObject();
    if (body.isString())
        return JsonReader::parseObject(body.toString().toUtf8());
    return std::nullopt;
}

HttpManager::ReplyCallback envelopeReply(std::function<void(const BaseResponse&)> onSuccess,
                                         std::function<void(const BaseResponse&)> onFailure)
{
    return [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
        const BaseResponse envelope = BaseResponse::fromBody(body);
        if (envelope.isOk()) {
            if (onSuccess)
                onSuccess(envelope);
        } else if (onFailure) {
            onFailure(envelope);
        }
    };
}

}  // namespace ApiReply
