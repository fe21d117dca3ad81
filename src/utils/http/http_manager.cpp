#include "utils/http/http_manager.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "common/services_config.h"
#include "config/build_config.h"
#include "utils/http/base_response.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {

QString joinUrl(const QString& base, const QString& path)
{
    return base + path;
}

QString errorKind(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return QStringLiteral("connectionTimeout");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError: return QStringLiteral("connectionError");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("badCertificate");
    default: return QStringLiteral("badResponse");
    }
}

HttpLogInterceptor::Headers requestHeaders(const QNetworkRequest& request)
{
    HttpLogInterceptor::Headers headers;
    for (const QByteArray& name : request.rawHeaderList())
        headers.append({name, request.rawHeader(name)});
    if (!request.rawHeaderList().contains("Content-Type")) {
        const QVariant type = request.header(QNetworkRequest::ContentTypeHeader);
        if (type.isValid())
            headers.append({"Content-Type", type.toByteArray()});
    }
    return headers;
}

}  // namespace

HttpManager::HttpManager(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    m_baseUrl = ServicesConfig::financeApiBaseUrl;
}

HttpManager& HttpManager::getInstance(const QString& baseUrl)
{
    static HttpManager* instance = new HttpManager();
    instance->m_baseUrl = baseUrl.isEmpty() ? ServicesConfig::financeApiBaseUrl : baseUrl;
    return *instance;
}

void HttpManager::addCommonParams(ParamMap& params)
{
    params.set(QStringLiteral("marketNo"), QString::fromLatin1(BuildConfig::kClientKind));
    params.set(QStringLiteral("versionNo"), QString::fromLatin1(BuildConfig::kBuildNumber));
    params.set(QStringLiteral("token"), PrefKeys::token.get());
    params.set(QStringLiteral("uid"), static_cast<double>(PrefKeys::userId.get()));
    params.set(QStringLiteral("lang"), QLocale().name() == QLatin1String("zh_CN") ? QStringLiteral("zh") : QStringLiteral("en"));
}

QNetworkRequest HttpManager::makeRequest(const QUrl& url, bool json) const
{
    QNetworkRequest request(url);
    // No "Accept-Encoding" by hand: the network manager asks for gzip itself and only then inflates.
    request.setRawHeader("Connection", "Close");
    if (json)
        request.setRawHeader("Content-Type", "application/json;Charset=UTF-8");
    request.setRawHeader("Accept-Language", "zh,zh-cn");
    // No byte for this long ends the request: this bounds the connect and also a server that
    // accepted the connection but never answers, which would otherwise keep the loading
    // indicator up for good.
    request.setTransferTimeout(m_connectTimeoutMs);
    return request;
}

void HttpManager::post(const QString& path, bool withLoading, ParamMap params, QObject* context, ReplyCallback done)
{
    if (withLoading)
        Loading::show();
    addCommonParams(params);
    m_baseUrl = ServicesConfig::financeApiBaseUrl;
    QUrl url(joinUrl(m_baseUrl, path));
    url.setQuery(params.toQuery(), QUrl::StrictMode);
    const QNetworkRequest request = makeRequest(url, true);

    Call call{QStringLiteral("POST"), joinUrl(m_baseUrl, path), withLoading, ReplyType::Json,
              QPointer<QObject>(context), context != nullptr, std::move(done)};
    HttpLogInterceptor::Request logged{call.method, call.logUrl, requestHeaders(request),
                                       HttpLogInterceptor::Request::Body::Map, params, {}};
    HttpLogInterceptor::onRequest(logged);
    watch(m_network->post(request, params.toJson()), std::move(call));
}

void HttpManager::get(const QString& path, bool withLoading, const ParamMap& query, ReplyType type, QObject* context,
                      ReplyCallback done)
{
    if (withLoading)
        Loading::show();
    QUrl url(joinUrl(m_baseUrl, path));
    if (!query.isEmpty())
        url.setQuery(query.toQuery(), QUrl::StrictMode);
    const QNetworkRequest request = makeRequest(url, true);
    Call call{QStringLiteral("GET"), joinUrl(m_baseUrl, path), withLoading, type,
              QPointer<QObject>(context), context != nullptr, std::move(done)};
    HttpLogInterceptor::Request logged{call.method, call.logUrl, requestHeaders(request),
                                       HttpLogInterceptor::Request::Body::None, {}, {}};
    HttpLogInterceptor::onRequest(logged);
    watch(m_network->get(request), std::move(call));
}

void HttpManager::uploadImage(const QString& path, const QString& filePath, const QString& fileName, QObject* context,
                              ReplyCallback done)
{
    Loading::show();
    m_baseUrl = ServicesConfig::financeApiBaseUrl;
    Call call{QStringLiteral("POST"), joinUrl(m_baseUrl, path), true, ReplyType::Json,
              QPointer<QObject>(context), context != nullptr, std::move(done)};

    // The file is opened before anything is sent: one that cannot be read ends the call here.
    auto* file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString message = QStringLiteral("The file cannot be read: %1").arg(QFileInfo(filePath).fileName());
        delete file;
        HttpLogInterceptor::onError(call.method, call.logUrl, QStringLiteral("fileError"), message, false, {}, {});
        fail(call, message);
        return;
    }
    const QString sentName = fileName.isEmpty()
                                 ? QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg")
                                 : fileName;
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart filePart;
    QString quotedName = sentName;
    quotedName.replace(QLatin1Char('"'), QStringLiteral("%22"));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(quotedName));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    filePart.setBodyDevice(file);
    file->setParent(form);
    form->append(filePart);

    ParamMap textFields;
    textFields.set(QStringLiteral("uid"), static_cast<double>(PrefKeys::userId.get()));
    textFields.set(QStringLiteral("token"), PrefKeys::token.get());
    for (const auto& [key, value] : textFields.entries()) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(key));
        part.setBody(ParamMap::queryText(value).toUtf8());
        form->append(part);
    }

    const QNetworkRequest request = makeRequest(QUrl(call.logUrl), false);
    HttpLogInterceptor::Request logged{call.method, call.logUrl, requestHeaders(request),
                                       HttpLogInterceptor::Request::Body::Form, textFields,
                                       {{QStringLiteral("file"), QStringLiteral("MultipartFile(%1)").arg(sentName)}}};
    HttpLogInterceptor::onRequest(logged);
    QNetworkReply* reply = m_network->post(request, form);
    form->setParent(reply);
    watch(reply, std::move(call));
}

void HttpManager::watch(QNetworkReply* reply, Call call)
{
    connect(reply, &QNetworkReply::finished, this, [this, reply, call = std::move(call)] {
        reply->deleteLater();
        finish(reply, call);
    });
}

void HttpManager::finish(QNetworkReply* reply, const Call& call)
{
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    const QByteArray bytes = reply->readAll();
    HttpLogInterceptor::Headers headers;
    for (const auto& pair : reply->rawHeaderPairs())
        headers.append({pair.first, pair.second});

    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        QString message = reply->errorString();
        const QString kind = errorKind(reply->error());
        if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
            message = QStringLiteral("Connection timed out after %1 s").arg(m_connectTimeoutMs / 1000.0);
        if (message.isEmpty())
            message = status ? QStringLiteral("HTTP status %1").arg(status) : QStringLiteral("The request failed");
        QJsonValue errorBody;
        if (!bytes.isEmpty()) {
            const QJsonDocument doc = QJsonDocument::fromJson(bytes);
            errorBody = doc.isObject() ? QJsonValue(doc.object())
                        : doc.isArray() ? QJsonValue(doc.array())
                                        : QJsonValue(QString::fromUtf8(bytes.left(2000)));
        }
        HttpLogInterceptor::onError(call.method, call.logUrl, kind, message, !bytes.isEmpty(), headers, errorBody);
        fail(call, message);
        return;
    }

    QJsonValue body;
    if (call.type == ReplyType::PlainText) {
        body = QString::fromUtf8(bytes);
    } else {
        QJsonParseError pe{};
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
        if (pe.error != QJsonParseError::NoError || (!doc.isObject() && !doc.isArray())) {
            const QString message = QStringLiteral("The server's reply could not be read (%1)").arg(pe.errorString());
            HttpLogInterceptor::onError(call.method, call.logUrl, QStringLiteral("badResponse"), message, false,
                                        headers, {});
            fail(call, message);
            return;
        }
        body = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    }

    if (HttpLogInterceptor::onResponse(reply->url(), headers, status, body) == HttpLogInterceptor::Verdict::SessionEnded) {
        // The session ended and the user is on the way to the login page; the reply is not handed on.
        if (call.withLoading)
            Loading::dismiss();
        return;
    }
    complete(call, body);
}

void HttpManager::complete(const Call& call, const QJsonValue& body)
{
    if (call.withLoading)
        Loading::dismiss();
    // The screen that asked may have closed while the request was in flight.
    if (call.hasContext && call.context.isNull())
        return;
    if (call.done)
        call.done(body);
}

void HttpManager::fail(const Call& call, const QString& message)
{
    complete(call, BaseResponse::clientFailure(message).toJson().toObject());
}
