#include "utils/http/http_log_interceptor.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

#include "utils/common/console.h"
#include "utils/common/json_reader.h"
#include "utils/eventbus/session_expiry.h"
#include "utils/http/base_response.h"

namespace {
namespace http_log_interceptor {

const QString kBootstrapPath = QStringLiteral("svrapi/server/c3RvY2s=/2");
// Replies whose bodies are never printed: three are large, and the service list deciphers with
// the build's key to the broker's password.
const QStringList kQuietPaths = {
    QStringLiteral("ZadovodAvuVUD/stock/index"),
    QStringLiteral("HqQueryApi/GetTick"),
    QStringLiteral("Customer/openaccount/v1/loadSelectList"),
    kBootstrapPath,
};

bool isQuiet(const QString& url)
{
    return std::any_of(kQuietPaths.begin(), kQuietPaths.end(), [&](const QString& p) { return url.contains(p); });
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QJsonValue maskValue(const QJsonValue& v, bool request);

// "key": value pairs of secret keys inside a text that is not valid JSON (a cut or sloppy one).
QString maskPairs(const QString& text, bool request)
{
    static const QRegularExpression pair(
        QStringLiteral(R"re("([A-Za-z_]+)"\s*:\s*("(?:[^"\\]|\\.)*"|[^,}\]\s]+))re"));
    QString out;
    qsizetype last = 0;
    auto it = pair.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!HttpLogInterceptor::isSecretKey(m.captured(1), request))
            continue;
        out += QStringView(text).mid(last, m.capturedStart(2) - last);
        out += quoted(HttpLogInterceptor::kMask);
        last = m.capturedEnd(2);
    }
    if (last == 0)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

// Some servers put a JSON text inside a text value; its secrets are masked like any other and
// the text is written back compactly.
QString maskedText(const QString& text, bool request)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.startsWith(QLatin1Char('{')) || trimmed.startsWith(QLatin1Char('['))) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError) {
            const QJsonValue masked = maskValue(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()),
                                                request);
            const QJsonDocument out = masked.isObject() ? QJsonDocument(masked.toObject())
                                                        : QJsonDocument(masked.toArray());
            return QString::fromUtf8(out.toJson(QJsonDocument::Compact));
        }
    }
    return text.contains(QLatin1Char('"')) ? maskPairs(text, request) : text;
}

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
    if (v.isString())
        return maskedText(v.toString(), request);
    return v;
}

// The structure text of maps and lists, written into one buffer. With masking on, secret values
// are masked on the way; writing stops once the buffer holds `limit` characters, so a large body
// costs about as much as what is printed of it.
class StructureWriter final {
public:
    StructureWriter(std::optional<bool> maskForRequest, qsizetype limit) : m_mask(maskForRequest), m_limit(limit) {}

    QString& text() { return m_out; }

    void writeMap(const QJsonObject& map, int indentation)
    {
        const QString pad(indentation, QLatin1Char(' '));
        m_out += QLatin1Char('{');
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (full())
                return;
            entry(it.key(), it.value(), pad, indentation);
        }
        closeMap(!map.isEmpty(), indentation);
    }

    void writeMap(const ParamMap& map, int indentation)
    {
        const QString pad(indentation, QLatin1Char(' '));
        m_out += QLatin1Char('{');
        for (const auto& [key, value] : map.entries()) {
            if (full())
                return;
            entry(key, value, pad, indentation);
        }
        closeMap(!map.isEmpty(), indentation);
    }

    void writeList(const QJsonArray& list, int indentation)
    {
        const QString pad(indentation, QLatin1Char(' '));
        m_out += pad + QLatin1Char('[');
        for (const QJsonValue& item : list) {
            if (full())
                return;
            if (item.isObject()) {
                m_out += QLatin1Char('\n') + pad + QLatin1Char('"');
                writeMap(item.toObject(), indentation + 2);
                m_out += QStringLiteral("\",");
            } else if (item.isArray()) {
                writeList(item.toArray(), indentation + 2);
            } else {
                m_out += QLatin1Char('\n') + pad + quoted(scalar(item)) + QLatin1Char(',');
            }
        }
        if (m_out.endsWith(QLatin1Char(',')))
            m_out.chop(1);
        m_out += QLatin1Char('\n') + pad + QLatin1Char(']');
    }

private:
    bool full() const { return m_out.size() >= m_limit; }

    QString scalar(const QJsonValue& value) const
    {
        return m_mask && value.isString() ? maskedText(value.toString(), *m_mask) : JsonReader::textForm(value);
    }

    void entry(const QString& key, const QJsonValue& value, const QString& pad, int indentation)
    {
        m_out += QLatin1Char('\n') + pad + quoted(key) + QStringLiteral(" : ");
        if (m_mask && !value.isNull() && HttpLogInterceptor::isSecretKey(key, *m_mask)) {
            m_out += quoted(HttpLogInterceptor::kMask);
        } else if (value.isObject()) {
            writeMap(value.toObject(), indentation + 2);
        } else if (value.isArray()) {
            writeList(value.toArray(), indentation + 2);
        } else {
            m_out += quoted(scalar(value));
        }
        m_out += QLatin1Char(',');
    }

    void closeMap(bool hadEntries, int indentation)
    {
        if (hadEntries && m_out.endsWith(QLatin1Char(',')))
            m_out.chop(1);
        if (indentation == 2)
            m_out += QStringLiteral("\n}");
        else
            m_out += QLatin1Char('\n') + QString(indentation - 1, QLatin1Char(' ')) + QLatin1Char('}');
    }

    std::optional<bool> m_mask;
    qsizetype m_limit;
    QString m_out;
};

constexpr qsizetype kUnlimited = std::numeric_limits<qsizetype>::max();

// Cuts a printed body at the limit and says how large the whole one was.
QString capped(QString text, qint64 bodyBytes)
{
    const qsizetype limit = HttpLogInterceptor::kBodyLogLimit;
    if (text.size() <= limit)
        return text;
    text.truncate(limit);
    if (bodyBytes >= 0)
        text += QStringLiteral("\n… (%1 bytes in all; the first %2 characters are shown)").arg(bodyBytes).arg(limit);
    else
        text += QStringLiteral("\n… (cut after %1 characters)").arg(limit);
    return text;
}

// A redirect's target may carry the request's query back to us.
QString headerText(const QByteArray& name, const QByteArray& value)
{
    if (name.compare("Location", Qt::CaseInsensitive) == 0)
        return HttpLogInterceptor::maskedUrl(QUrl::fromEncoded(value));
    return QString::fromLatin1(value);
}

QString headersAsMap(const HttpLogInterceptor::Headers& headers)
{
    ParamMap map;
    for (const auto& [name, value] : headers)
        map.set(QString::fromLatin1(name), headerText(name, value));
    return HttpLogInterceptor::mapToStructureString(map);
}

}  // namespace http_log_interceptor
}  // namespace

bool HttpLogInterceptor::isSecretKey(const QString& key, bool request)
{
    // Lower case: servers spell the same field "accountNo" in one reply and "accountno" in another.
    static const QSet<QString> secrets = {
        QStringLiteral("token"),  QStringLiteral("pwd"),       QStringLiteral("oldpwd"),
        QStringLiteral("newpwd"), QStringLiteral("repeatnewpwd"), QStringLiteral("passwd"),
        QStringLiteral("retpasswd"), QStringLiteral("captcha"), QStringLiteral("password"),
        // Bank-card and account numbers are personal data.
        QStringLiteral("cardno"), QStringLiteral("cardnoedit"), QStringLiteral("bankaccount"), QStringLiteral("accountno"),
        QStringLiteral("account"), QStringLiteral("sourceaccount"), QStringLiteral("targetaccount"),
    };
    const QString lower = key.toLower();
    return secrets.contains(lower) || (request && lower == QLatin1String("code"));
}

ParamMap HttpLogInterceptor::masked(const ParamMap& map, bool request)
{
    ParamMap out;
    for (const auto& [key, value] : map.entries())
        out.set(key, isSecretKey(key, request) && !value.isNull() ? QJsonValue(kMask) : http_log_interceptor::maskValue(value, request));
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
    http_log_interceptor::StructureWriter writer(std::nullopt, http_log_interceptor::kUnlimited);
    writer.writeMap(map, indentation);
    return writer.text();
}

QString HttpLogInterceptor::printableBody(const QJsonValue& body, qint64 bodyBytes, bool request)
{
    http_log_interceptor::StructureWriter writer(request, kBodyLogLimit);
    QString& text = writer.text();
    if (body.isObject()) {
        writer.writeMap(body.toObject(), 2);
    } else if (body.isArray()) {
        writer.writeList(body.toArray(), 2);
    } else if (body.isString()) {
        const QString whole = body.toString();
        const QStringView trimmed = QStringView(whole).trimmed();
        // A plain text is masked on a margin past the cut, so a pair cut in two is still masked.
        const bool json = trimmed.startsWith(QLatin1Char('{')) || trimmed.startsWith(QLatin1Char('['));
        text = http_log_interceptor::maskedText(json ? whole : whole.left(2 * kBodyLogLimit), request);
    } else {
        text = JsonReader::textForm(body);
    }
    return http_log_interceptor::capped(std::move(text), bodyBytes);
}

void HttpLogInterceptor::printWrapped(const QString& text)
{
    // Pieces of at most 800 characters (a surrogate pair is one) without a line break; empty
    // lines are not printed. The block goes out in one write.
    constexpr int kPiece = 800;
    QStringList pieces;
    qsizetype start = 0;
    int length = 0;
    const auto cut = [&](qsizetype end) {
        if (end > start)
            pieces.append(text.sliced(start, end - start));
        start = end;
        length = 0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            cut(i);
            start = i + 1;
            continue;
        }
        if (length == kPiece)
            cut(i);
        ++length;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    cut(text.size());
    Console::printLines(pieces);
}

void HttpLogInterceptor::onRequest(const Request& request)
{
    QString block = QStringLiteral("\n==================== REQUEST ====================\n- URL:\n") + request.url
                    + QStringLiteral("\n- METHOD: ") + request.method + QLatin1Char('\n');
    block += QStringLiteral("- HEADER:\n") + http_log_interceptor::headersAsMap(request.headers) + QLatin1Char('\n');
    switch (request.bodyKind) {
    case Request::Body::None: break;
    case Request::Body::Map: {
        http_log_interceptor::StructureWriter writer(true, kBodyLogLimit);
        writer.writeMap(request.body, 2);
        block += QStringLiteral("- BODY:\n") + http_log_interceptor::capped(std::move(writer.text()), request.bodyBytes) + QLatin1Char('\n');
        break;
    }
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
                                                           const QJsonValue& body, qint64 bodyBytes,
                                                           bool endedSinceSent)
{
    const QString fullUrl = maskedUrl(url);
    QString block = QStringLiteral("\n==================== RESPONSE ====================\n- URL:\n") + fullUrl
                    + QLatin1Char('\n');
    block += QStringLiteral("- HEADER:\n{");
    for (const auto& [name, value] : headers)
        block += QStringLiteral("\n  \"") + QString::fromLatin1(name) + QStringLiteral("\" : \"[")
                 + http_log_interceptor::headerText(name, value) + QStringLiteral("]\",");
    block += QStringLiteral("\n}\n");
    block += QStringLiteral("- STATUS: ") + QString::number(status) + QLatin1Char('\n');
    const QString path = url.toString(QUrl::FullyEncoded);
    const bool hasBody = !(body.isNull() || body.isUndefined());
    if (hasBody && !http_log_interceptor::isQuiet(path))
        block += QStringLiteral("- BODY:\n ") + printableBody(body, bodyBytes, false);
    printWrapped(block);

    // The service list is enciphered text, never an envelope.
    if (!hasBody || path.contains(http_log_interceptor::kBootstrapPath))
        return Verdict::PassOn;
    if (!body.isObject() && !body.isString())
        return Verdict::PassOn;
    if (body.isString() && !JsonReader::parseObject(body.toString().toUtf8()))
        return Verdict::PassOn;
    const BaseResponse envelope = BaseResponse::fromBody(body);
    if (!envelope.isSessionExpired())
        return Verdict::PassOn;
    // The session that sent it is over: the user heard so or signed out, and a session signed in
    // since is not this reply's to end.
    if (endedSinceSent)
        return Verdict::SessionEnded;
    // Without a recorded e-mail login the caller gets the reply as an ordinary failure (its code
    // fails the success rule), so its loading indicator hides and its screen can say why.
    if (!SessionExpiry::isSignedInHere())
        return Verdict::PassOn;
    // The logout lives above the transports; they only say that the session is over.
    SessionExpiry::announce();
    return Verdict::SessionEnded;
}

void HttpLogInterceptor::onError(const QString& method, const QString& url, const QString& kind,
                                 const QString& message, bool hasReplyBody, const Headers& headers,
                                 const QJsonValue& body, qint64 bodyBytes)
{
    QString block = QStringLiteral("\n==================== RESPONSE ====================\n- URL:\n") + url
                    + QStringLiteral("\n- METHOD: ") + method + QLatin1Char('\n');
    if (!hasReplyBody) {
        block += QStringLiteral("- ERRORTYPE: ") + kind + QLatin1Char('\n');
        block += QStringLiteral("- MSG: ") + message + QLatin1Char('\n');
    } else {
        Console::print(QStringLiteral("╔ ") + kind);
        block += QStringLiteral("- HEADER:\n") + http_log_interceptor::headersAsMap(headers) + QLatin1Char('\n');
        if (!http_log_interceptor::isQuiet(url))
            block += QStringLiteral("- ERROR:\n") + printableBody(body, bodyBytes, false) + QLatin1Char('\n');
        // The reason is kept beside the body: a status page rarely says which request failed.
        block += QStringLiteral("- MSG: ") + message + QLatin1Char('\n');
    }
    Console::print(block);
}
