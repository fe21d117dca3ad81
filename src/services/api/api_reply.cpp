#include "services/api/api_reply.h"

#include "utils/common/console.h"
#include "utils/http/http_manager.h"

namespace ApiReply {
namespace {

HttpManager::ReplyCallback handOn(Success onSuccess, Failure onFailure)
{
    return [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
        const BaseResponse envelope = BaseResponse::fromBody(body);
        if (!envelope.isOk()) {
            if (onFailure)
                onFailure(envelope);
            return;
        }
        if (!onSuccess)
            return;
        // A reply sent as JSON text is decoded once more; a success is an object either way.
        const QJsonObject whole = body.isObject() ? body.toObject()
                                                  : JsonReader::parseObject(body.toString().toUtf8()).value_or(envelope.toJson());
        onSuccess(envelope, whole);
    };
}

}  // namespace

void post(const QString& path, bool withLoading, ParamMap params, QObject* context, Success onSuccess,
          Failure onFailure)
{
    HttpManager::getInstance().post(path, withLoading, std::move(params), context,
                                    handOn(std::move(onSuccess), std::move(onFailure)));
}

void upload(const QString& path, const QString& filePath, const QString& fileName, QObject* context,
            Success onSuccess, Failure onFailure)
{
    HttpManager::getInstance().uploadImage(path, filePath, fileName, context,
                                           handOn(std::move(onSuccess), std::move(onFailure)));
}

void reportUnreadable(const QString& path, const QString& why)
{
    Console::print(QStringLiteral("reply of %1 does not read: %2").arg(path, why));
}

}  // namespace ApiReply
