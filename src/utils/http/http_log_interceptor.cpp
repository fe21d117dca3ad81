#include "utils/http/http_log_interceptor.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include "common/json_reader.h"
#include "utils/common/console.h"
#include "utils/common/local_logout.h"
#include "utils/http/base_response.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {

const QString kBootstrapPath = QStringLiteral("svrapi/server/c3RvY2s=/2");
// Large replies whose bodies are never printed.
const QStringList kQuietPaths = {
    QStringLiteral("ZadovodAvuVUD/stock/index"),
    QStringLiteral("HqQueryApi/GetTick"),
    QStringLiteral("Customer/openaccount/v1/loadSelectList"),
};

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString valueText(const QJsonValue& v)
{
    return JsonReader::textForm(v);
}

QJsonValue maskValue(const QJsonValue& v, bool request);

QJsonArray maskList(const QJsonArray& list, bool request)
{
    QJsonArray out;
    for (const QJsonValue& v : list)
        out.append(maskValue(v, request));
    return out;
}

QJsonObject maskObject(const QJsonObject& object, bool request)
{
    QJsonObject out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        out.insert(it.key(), HttpLogInterceptor::isSecretKey(it.key(), request) && !it.value().isNull()
                                 ? QJsonValue(HttpLogInterceptor::kMask)
                                 : maskValue(it.value(), request));
    }
    return out;
}

QJsonValue maskValue(const QJsonValue& v, bool request)
{
    if (v.isObject())
        return maskObject(v.toObject(), request);
    if (v.isArray())
        return maskList(v.toArray(), request);
    return v;
}

QString headersAsMap(const HttpLogInterceptor::Headers& headers)
{
    ParamMap map;
    for (const auto& [name, value] : headers)
        map.set(QString::fromLatin1(name), QString::fromLatin1(value));
    return HttpLogInterceptor::mapToStructureString(map);
}

QString bodyText(const QJsonValue& body)
{
    if (body.isObject())
        return HttpLogInterceptor::mapToStructureString(HttpLogInterceptor::masked(ParamMap::fromObject(body.toObject()), false));
    if (body.isArray())
        return HttpLogInterceptor::listToStructureString(maskList(body.toArray(), false));
    return valueText(body);
}

}  // namespace

bool HttpLogInterceptor::isSecretKey(const QString& key, bool request)
{
    static const QStringList secrets = {
        QStringLiteral("token"),  QStringLiteral("pwd"),       QStringLiteral("oldPwd"),
        QStringLiteral("newPwd"), QStringLiteral("repeatNewPwd"), QStringLiteral("passwd"),
        QStringLiteral("retPasswd"), QStringLiteral("captcha"),
        // Bank-card and account numbers are personal data.
        QStringLiteral("cardNo"), QStringLiteral("bankAccount"), QStringLiteral("accountNo"),
    };
    return secrets.contains(key) || (request && key == QLatin1String("code"));
}

ParamMap HttpLogInterceptor::masked(const ParamMap& map, bool request)
{
    ParamMap out;
    for (const auto& [key, value] : map.entries())
        out.set(key, isSecretKey(key, request) && !value.isNull() ? QJsonValue(kMask) : maskValue(value, request));
    return out;
}

QString HttpLogInterceptor::maskedUrl(const QUrl& url)
{
    QUrl copy(url);
    QUrlQuery query(url);
    QUrlQuery out;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyEncoded)) {
        const QString plainKey = QUrl::fromPercentEncoding(key.toLatin1());
        out.addQueryItem(key, isSecretKey(plainKey, true) ? kMask : value);
    }
    if (!query.isEmpty())
        copy.setQuery(out);
    return copy.toString(QUrl::FullyEncoded);
}

QString HttpLogInterceptor::mapToStructureString(const ParamMap& map, int indentation)
{
    const QString pad(indentation, QLatin1Char(' '));
    QString s = QStringLiteral("{");
    for (const auto& [key, value] : map.entries()) {
        s += QLatin1Char('\n') + pad + quoted(key) + QStringLiteral(" : ");
        if (value.isObject())
            s += mapToStructureString(ParamMap::fromObject(value.toObject()), indentation + 2) + QLatin1Char(',');
        else if (value.isArray())
            s += listToStructureString(value.toArray(), indentation + 2) + QLatin1Char(',');
        else
            s += quoted(valueText(value)) + QLatin1Char(',');
    }
    if (!map.isEmpty() && s.endsWith(QLatin1Char(',')))
        s.chop(1);
    if (indentation == 2)
        s += QStringLiteral("\n}");
    else
        s += QLatin1Char('\n') + QString(indentation - 1, QLatin1Char(' ')) + QLatin1Char('}');
    return s;
}

QString HttpLogInterceptor::listToStructureString(const QJsonArray& list, int indentation)
{
    const QString pad(indentation, QLatin1Char(' '));
    QString s = pad + QLatin1Char('[');
    for (const QJsonValue& item : list) {
        if (item.isObject())
            s += QLatin1Char('\n') + pad + QLatin1Char('"')
                 + mapToStructureString(ParamMap::fromObject(item.toObject()), indentation + 2) + QStringLiteral("\",");
        else if (item.isArray())
            s += listToStructureString(item.toArray(), indentation + 2);
        else
            s += QLatin1Char('\n') + pad + quoted(valueText(item)) + QLatin1Char(',');
    }
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    s += QLatin1Char('\n') + pad + QLatin1Char(']');
    return s;
}

void HttpLogInterceptor::printWrapped(const QString& text)
{
    // Pieces of at most 800 characters without a line break; empty lines are not printed.
    static const QRegularExpression piece(QStringLiteral(".{1,800}"));
    auto it = piece.globalMatch(text);
    while (it.hasNext())
        Console::print(it.next().captured(0));
}

void HttpLogInterceptor::onRequest(const Request& request)
{
    QString block = QStringLiteral("\n==================== REQUEST ====================\n- URL:\n") + request.url
                    + QStringLiteral("\n- METHOD: ") + request.method + QLatin1Char('\n');
    block += QStringLiteral("- HEADER:\n") + headersAsMap(request.headers) + QLatin1Char('\n');
    switch (request.bodyKind) {
    case Request::Body::None: break;
    case Request::Body::Map:
        block += QStringLiteral("- BODY:\n") + mapToStructureString(masked(request.body, true)) + QLatin1Char('\n');
        break;
    case Request::Body::Form: {
        ParamMap form = masked(request.body, true);
        for (const auto& [name, file] : request.formFiles)
            form.set(name, file);
        block += QStringLiteral("- BODY:\n") + mapToStructureString(form) + QLatin1Char('\n');
        break;
    }
    }
    Console::print(block);
}

HttpLogInterceptor::Verdict HttpLogInterceptor::onResponse(const QUrl& url, const Headers& headers, int status,
                                                           const QJsonValue& body)
{
    const QString fullUrl = maskedUrl(url);
    QString block = QStringLiteral("\n==================== RESPONSE ====================\n- URL:\n") + fullUrl
                    + QLatin1Char('\n');
    block += QStringLiteral("- HEADER:\n{");
    for (const auto& [name, value] : headers)
        block += QStringLiteral("\n  \"") + QString::fromLatin1(name) + QStringLiteral("\" : \"[")
                 + QString::fromLatin1(value) + QStringLiteral("]\",");
    block += QStringLiteral("\n}\n");
    block += QStringLiteral("- STATUS: ") + QString::number(status) + QLatin1Char('\n');
    const QString path = url.toString(QUrl::FullyEncoded);
    const bool hasBody = !(body.isNull() || body.isUndefined());
    const bool quiet = std::any_of(kQuietPaths.begin(), kQuietPaths.end(),
                                   [&](const QString& p) { return path.contains(p); });
    if (hasBody && !quiet)
        block += QStringLiteral("- BODY:\n ") + bodyText(body);
    printWrapped(block);

    // The service list is enciphered text, never an envelope.
    if (!hasBody || path.contains(kBootstrapPath))
        return Verdict::PassOn;
    if (!body.isObject() && !body.isString())
        return Verdict::PassOn;
    if (body.isString() && !JsonReader::parseObject(body.toString().toUtf8()))
        return Verdict::PassOn;
    const BaseResponse envelope = BaseResponse::fromBody(body);
    if (!envelope.isSessionExpired())
        return Verdict::PassOn;
    // Without a recorded e-mail login the caller gets the reply as an ordinary failure (its code
    // fails the success rule), so its loading indicator hides and its screen can say why.
    if (!PrefKeys::emailLogin.get())
        return Verdict::PassOn;
    LocalLogout::run();
    return Verdict::SessionEnded;
}

void HttpLogInterceptor::onError(const QString& method, const QString& url, const QString& kind,
                                 const QString& message, bool hasReplyBody, const Headers& headers,
                                 const QJsonValue& body)
{
    QString block = QStringLiteral("\n==================== RESPONSE ====================\n- URL:\n") + url
                    + QStringLiteral("\n- METHOD: ") + method + QLatin1Char('\n');
    if (!hasReplyBody) {
        block += QStringLiteral("- ERRORTYPE: ") + kind + QLatin1Char('\n');
        block += QStringLiteral("- MSG: ") + message + QLatin1Char('\n');
    } else {
        Console::print(QStringLiteral("╔ ") + kind);
        block += QStringLiteral("- HEADER:\n") + headersAsMap(headers) + QLatin1Char('\n');
        block += QStringLiteral("- ERROR:\n") + bodyText(body) + QLatin1Char('\n');
    }
    Console::print(block);
}
