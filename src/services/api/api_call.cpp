/*
 * Holds the parts of the calling pattern that need no template: choosing the base URL, decoding a
 * body, reading the envelope, reporting an unfit success and passing requests to the shared
 * HttpManager. The reply handler in the header calls envelopeOf first and object second, and gets
 * to unfit only when the success rule has already passed.
 */
#include "services/api/api_call.h"

#include "utils/common/console.h"
#include "utils/http/http_log_interceptor.h"

namespace ApiCall {

QString baseUrl(Base base)
{
    // The bases the service list handed to the HTTP client, read as each request is sent.
    const HttpManager& http = HttpManager::getInstance();
    switch (base) {
    case Base::Rest: return http.restBaseUrl();
    case Base::Quote: return http.quoteBaseUrl();
    }
    // Reached only by a value outside the enum, which then goes to the REST base.
    return http.restBaseUrl();
}

std::optional<BaseResponse> envelope(const BaseResponse& envelope, const QJsonObject&, QString*)
{
    // This reader cannot fail: isOk has been checked before a reader runs, so the envelope itself
    // serves as the model.
    return envelope;
}

std::optional<QJsonObject> object(const QJsonValue& body)
{
    if (body.isObject())
        return body.toObject();
    if (body.isString())
        return JsonReader::parseObject(body.toString().toUtf8());
    return std::nullopt;
}

BaseResponse envelopeOf(const QString& path, const QJsonValue& body)
{
    BaseResponse envelope = BaseResponse::fromBody(body);
    // A filled detail is the sign of a body that did not read as an envelope, and only then is a
    // line printed. The envelope is returned either way, for the caller's isOk check.
    if (!envelope.detail.isEmpty())
        Console::print(QStringLiteral("The reply of %1 cannot be read: %2").arg(path, envelope.detail));
    return envelope;
}

void unfit(const QString& path, const QString& why, const Failure& onFail)
{
    Console::print(QStringLiteral("The reply of %1 does not fit: %2").arg(path, why));
    if (onFail)
        onFail(BaseResponse::unreadable(why));
}

void post(QObject* context, const QString& path, bool withLoading, ParamMap params, HttpManager::ReplyCallback done)
{
    HttpManager::getInstance().post(baseUrl(Base::Rest), path, withLoading, std::move(params), context,
                                    std::move(done));
}

void postForText(QObject* context, const QString& path, ParamMap params, HttpManager::TextCallback done)
{
    HttpManager::getInstance().postForText(baseUrl(Base::Rest), path, std::move(params), context, std::move(done));
}

void get(QObject* context, Base base, const QString& path, bool withLoading, const ParamMap& query,
         HttpManager::ReplyCallback done)
{
    HttpManager::getInstance().get(baseUrl(base), path, withLoading, query, HttpManager::ReplyType::Json, context,
                                   std::move(done));
}

void upload(QObject* context, const QString& path, const QString& filePath, const QString& fileName,
            HttpManager::ReplyCallback done)
{
    HttpManager::getInstance().uploadImage(baseUrl(Base::Rest), path, filePath, fileName, context, std::move(done));
}

QString printable(const ParamMap& reply)
{
    // Masks first and formats second, so the text is built from the masked copy.
    return HttpLogInterceptor::mapToStructureString(HttpLogInterceptor::masked(reply, false));
}

}  // namespace ApiCall
