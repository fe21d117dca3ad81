#include "services/api/api_call.h"

#include "utils/common/console.h"
#include "utils/http/http_manager.h"

namespace ApiCall {

void dispatch(const BaseResponse& reply, const Callback& onSuccess, const Callback& onFailure)
{
    if (reply.isOk()) {
        if (onSuccess)
            onSuccess(reply);
    } else if (onFailure) {
        onFailure(reply);
    }
}

BaseResponse envelopeOf(const QString& path, const QJsonValue& body)
{
    BaseResponse envelope = BaseResponse::fromBody(body);
    if (!envelope.detail.isEmpty())
        Console::print(QStringLiteral("The reply of %1 cannot be read: %2").arg(path, envelope.detail));
    return envelope;
}

void post(const QString& path, bool withLoading, ParamMap params, QObject* context, Callback onSuccess,
          Callback onFailure)
{
    HttpManager::getInstance().post(path, withLoading, std::move(params), context,
                                    [path, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
                                        dispatch(envelopeOf(path, body), onSuccess, onFailure);
                                    });
}

void get(const QString& baseUrl, const QString& path, bool withLoading, const ParamMap& query, QObject* context,
         Callback onSuccess, Callback onFailure)
{
    HttpManager::getInstance(baseUrl).get(path, withLoading, query, HttpManager::ReplyType::Json, context,
                                          [path, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
                                              dispatch(envelopeOf(path, body), onSuccess, onFailure);
                                          });
}

void upload(const QString& path, const QString& filePath, const QString& fileName, QObject* context,
            Callback onSuccess, Callback onFailure)
{
    HttpManager::getInstance().uploadImage(path, filePath, fileName, context,
                                           [path, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
                                               dispatch(envelopeOf(path, body), onSuccess, onFailure);
                                           });
}

}  // namespace ApiCall
