/*
 * Builds reply handlers for endpoint classes whose callers want the envelope together with the
 * whole reply map instead of one model. post and upload wrap the caller's callbacks with handOn,
 * which applies the success rule, decodes the body and then calls one of the two. envelopeReply
 * needs no map, so it leaves the choice to ApiCall::dispatch.
 */
#include "services/api/api_reply.h"

#include "utils/common/console.h"
#include "utils/http/http_log_interceptor.h"

namespace ApiReply {
namespace {

HttpManager::ReplyCallback handOn(QString path, Success onSuccess, Failure onFailure)
{
    // The callbacks are moved into the closure because the reply arrives after this function has
    // returned.
    return [path = std::move(path), onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
        const BaseResponse envelope = ApiCall::envelopeOf(path, body);
        if (!envelope.isOk()) {
            // Calling an empty std::function throws, so an absent callback has to be skipped.
            if (onFailure)
                onFailure(envelope);
            return;
        }
        // The envelope does not stand in for the reply map, so the body is decoded once more here.
        const std::optional<QJsonObject> whole = object(body);
        if (!whole) {
            unfit(path, QStringLiteral("not an object"), onFailure);
            return;
        }
        if (onSuccess)
            onSuccess(envelope, *whole);
    };
}

}  // namespace

std::optional<QJsonObject> object(const QJsonValue& body)
{
    if (body.isObject())
        return body.toObject();
    if (body.isString())
        return JsonReader::parseObject(body.toString().toUtf8());
    return std::nullopt;
}

void unfit(const QString& path, const QString& why, const Failure& onFailure)
{
    // Printed before the callback check, so the reason is on the console even when nobody listens
    // for the failure.
    Console::print(QStringLiteral("The reply of %1 does not fit: %2").arg(path, why));
    if (onFailure)
        onFailure(BaseResponse::unreadable(why));
}

// Takes no path, unlike handOn, so a body that does not read as an envelope leaves no console line
// here that names its endpoint.
HttpManager::ReplyCallback envelopeReply(ApiCall::Callback onSuccess, Failure onFailure)
{
    return [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
        ApiCall::dispatch(BaseResponse::fromBody(body), onSuccess, onFailure);
    };
}

void post(const QString& path, bool withLoading, ParamMap params, QObject* context, Success onSuccess,
          Failure onFailure)
{
    HttpManager::getInstance().post(path, withLoading, std::move(params), context,
                                    handOn(path, std::move(onSuccess), std::move(onFailure)));
}

void post(const QString& path, bool withLoading, ParamMap params, QObject* context, MapCallback onSuccess,
          Failure onFailure)
{
    post(path, withLoading, std::move(params), context,
         Success([onSuccess = std::move(onSuccess)](const BaseResponse&, const QJsonObject& whole) {
             // The wrapper around the caller's callback is never empty, so the check in handOn
             // always passes and the callback itself must be tested here.
             if (onSuccess)
                 onSuccess(whole);
         }),
         std::move(onFailure));
}

void upload(const QString& path, const QString& filePath, const QString& fileName, QObject* context,
            Success onSuccess, Failure onFailure)
{
    HttpManager::getInstance().uploadImage(path, filePath, fileName, context,
                                           handOn(path, std::move(onSuccess), std::move(onFailure)));
}

QString printable(const QJsonObject& reply)
{
    return HttpLogInterceptor::printableBody(reply, -1, false);
}

QString printable(const ParamMap& reply)
{
    return HttpLogInterceptor::mapToStructureString(HttpLogInterceptor::masked(reply, false));
}

}  // namespace ApiReply
