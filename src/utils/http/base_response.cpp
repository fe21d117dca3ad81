/*
 * Turns whatever a reply held into one envelope, so a caller gets a BaseResponse even when reading
 * failed. fromBody sends an object straight to fromJson and a text through baseResponseFromJson,
 * which parses it first; other bodies and failed parses end in unreadable, which builds on
 * clientFailure.
 */
#include "utils/http/base_response.h"

#include <QJsonDocument>

#include "utils/common/json_reader.h"
#include "utils/http/http_failure.h"

BaseResponse BaseResponse::fromJson(const QJsonObject& map)
{
    BaseResponse r;
    const QJsonValue code = map.value(QStringLiteral("code"));
    r.code = JsonReader::textForm(code);
    const QJsonValue msg = map.value(QStringLiteral("msg"));
    // A missing or null msg becomes an empty string and never reaches textForm; code has no such
    // guard.
    r.msg = msg.isNull() || msg.isUndefined() ? QString() : JsonReader::textForm(msg);
    r.data = map.value(QStringLiteral("data"));
    // A missing "data" is stored as null, so readers see the same value whether the server left it
    // out or sent null.
    if (r.data.isUndefined())
        r.data = QJsonValue();
    return r;
}

BaseResponse BaseResponse::fromBody(const QJsonValue& body)
{
    if (body.isObject())
        return fromJson(body.toObject());
    if (body.isString())
        return baseResponseFromJson(body.toString().toUtf8());
    return unreadable(body.isArray() ? QStringLiteral("the reply is a list, not an envelope")
                                     : QStringLiteral("the reply is not an envelope"));
}

ParamMap BaseResponse::toJson() const
{
    return ParamMap{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}};
}

bool BaseResponse::isSessionExpired() const
{
    // Codes are compared as text, leading zeros included: "000002" matches, "2" does not.
    return code == QLatin1String("000002") || code == QLatin1String("000003") || code == QLatin1String("100");
}

BaseResponse BaseResponse::clientFailure(const QString& message, const QString& detail)
{
    return BaseResponse{kClientFailureCode, message, QJsonValue(), detail};
}

BaseResponse BaseResponse::unreadable(const QString& why)
{
    return clientFailure(HttpFailure{HttpFailure::Kind::Unreadable, why}.userText(), why);
}

BaseResponse baseResponseFromJson(const QByteArray& text)
{
    QString why;
    const auto object = JsonReader::parseObject(text, &why);
    if (!object)
        return BaseResponse::unreadable(why);
    return BaseResponse::fromJson(*object);
}
