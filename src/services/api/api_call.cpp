#include "services/api/api_call.h"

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

void post(const QString& path, bool withLoading, ParamMap params, QObject* context, Callback onSuccess,
          Callback onFailure)
{
    HttpManager::getInstance().post(path, withLoading, std::move(params), context,
                                    [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
                                        dispatch(BaseResponse::fromBody(body), onSuccess, onFailure);
                                    });
}

void get(const QString& baseUrl, const QString& path, bool withLoading, const ParamMap& query, QObject* context,
         Callback onSuccess, Callback onFailure)
{
    HttpManager::getInstance(baseUrl).get(path, withLoading, query, HttpManager::ReplyType::Json, context,
                                          [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
                                              dispatch(BaseResponse::fromBody(body), onSuccess, onFailure);
                                          });
}

void upload(const QString& path, const QString& filePath, const QString& fileName, QObject* context,
            Callback onSuccess, Callback onFailure)
{
    HttpManager::getInstance().uploadImage(path, filePath, fileName, context,
                                           [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
                                               dispatch(BaseResponse::fromBody(body), onSuccess, onFailure);
                                           });
}

}  // namespace ApiCall
