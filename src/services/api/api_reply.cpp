#include "services/api/api_reply.h"

#include "common/json_reader.h"
#include "utils/common/console.h"
#include "utils/http/base_response.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/http_manager.h"

namespace ApiReply {

void post(const QString& path, bool withLoading, ParamMap params, QObject* context, MapCallback onSuccess,
          ApiCall::Callback onFailure)
{
    HttpManager::getInstance().post(
        path, withLoading, std::move(params), context,
        [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
            const BaseResponse envelope = BaseResponse::fromBody(body);
            if (!envelope.isOk()) {
                if (onFailure)
                    onFailure(envelope);
                return;
            }
            QJsonObject reply = body.toObject();
            if (body.isString())
                reply = JsonReader::parseObject(body.toString().toUtf8()).value_or(envelope.toJson());
            if (onSuccess)
                onSuccess(reply);
        });
}

void unfit(const QString& path, const QString& why, const ApiCall::Callback& onFailure)
{
    Console::print(QStringLiteral("The reply of %1 does not fit: %2").arg(path, why));
    if (onFailure)
        onFailure(BaseResponse::clientFailure(QStringLiteral("The server's reply could not be read (%1)").arg(why)));
}

QString printable(const QJsonObject& reply)
{
    return HttpLogInterceptor::mapToStructureString(HttpLogInterceptor::masked(ParamMap::fromObject(reply), false));
}

}  // namespace ApiReply
