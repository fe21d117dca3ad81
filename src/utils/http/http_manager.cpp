#include "utils/http/http_manager.h"

#include <algorithm>
#include <memory>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>

#include "config/build_config.h"
#include "utils/common/console.h"
#include "utils/common/json_stream.h"
#include "utils/eventbus/session_expiry.h"
#include "utils/http/base_response.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace http_manager {

QString joinUrl(const QString& base, const QString& path)
{
    return base + path;
}

HttpFailure::Kind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return HttpFailure::Kind::Timeout;
    case QNetworkReply::SslHandshakeFailedError: return HttpFailure::Kind::Secure;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure: return HttpFailure::Kind::Unreadable;
    default: return HttpFailure::Kind::Connection;
    }
}

// Qt's error texts name the whole address, query and all; the log gets base and path only.
QString withoutAddresses(QString text, const QUrl& url, const QString& logUrl)
{
    for (const QString& form : {url.toString(QUrl::FullyEncoded), url.toString(), url.toDisplayString(),
                                url.toString(QUrl::FullyDecoded)}) {
        if (!form.isEmpty())
            text.replace(form, logUrl);
    }
    static const QRegularExpression anyUrl(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.-]*://\S+)"));
    QRegularExpressionMatchIterator it = anyUrl.globalMatch(text);
    QString out;
    qsizetype last = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QUrl(m.captured()).adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                   .toString(QUrl::FullyEncoded);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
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

// The envelope of a reply kept as text: its "code" and "msg" (a text or a number), every other
// value passed over by its brackets and quotes alone (JsonStream::passValue). Nothing, and the
// reason in `why`, when the text is not one JSON object.
std::optional<QJsonObject> envelopeOfText(const QByteArray& text, QString* why)
{
    JsonStream in(text);
    if (in.peek() != JsonStream::Type::Object) {
        *why = in.ok() && !in.atEnd() ? QStringLiteral("a bare value") : QStringLiteral("no value");
        return std::nullopt;
    }
    QJsonObject envelope;
    in.enterObject();
    QByteArrayView key;
    while (in.nextKey(&key)) {
        const bool kept = key == "code" || key == "msg";
        if (kept && in.peek() == JsonStream::Type::String) {
            QString value;
            in.text(key, &value);
            envelope.insert(QString::fromUtf8(key), value);
        } else if (kept && in.peek() == JsonStream::Type::Number) {
            double value = 0;
            in.number(key, &value);
            envelope.insert(QString::fromUtf8(key), value);
        } else {
            // The data is read by the caller, by the rules of its model; here it only has to end.
            in.passValue();
        }
    }
    if (in.ok() && !in.atEnd())
        in.fail(QStringLiteral("more after the object"));
    if (!in.ok()) {
        *why = in.error();
        return std::nullopt;
    }
    return envelope;
}

}  // namespace http_manager
}  // namespace

namespace {
namespace http_manager {
HttpManager* g_instance = nullptr;
QPointer<QObject> g_dateOwner;
HttpManager::DateHook g_dateHook;
}  // namespace http_manager
}  // namespace

HttpManager::HttpManager(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // A redirect is a failure like any status outside 200..299: following one would send a POST's
    // body, token and passwords included, to another origin, or turn it into a GET that succeeds.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpManager::~HttpManager()
{
    if (http_manager::g_instance == this)
        http_manager::g_instance = nullptr;
}

HttpManager& HttpManager::getInstance()
{
    Q_ASSERT_X(http_manager::g_instance, "HttpManager", "used before the app's services created it");
    return *http_manager::g_instance;
}

void HttpManager::install(HttpManager* manager)
{
    http_manager::g_instance = manager;
}

void HttpManager::setBaseUrls(const QString& restBaseUrl, const QString& quoteBaseUrl)
{
    m_restBaseUrl = restBaseUrl;
    m_quoteBaseUrl = quoteBaseUrl;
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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

void HttpManager::post(const QString& baseUrl, const QString& path, bool withLoading, ParamMap params,
                       QObject* context, ReplyCallback done)
{
    if (withLoading)
        Loading::show();
    sendPost(Call{.method = QStringLiteral("POST"),
                  .logUrl = http_manager::joinUrl(baseUrl, path),
                  .withLoading = withLoading,
                  .type = ReplyType::Json,
                  .context = QPointer<QObject>(context),
                  .hasContext = context != nullptr,
                  .done = std::move(done)},
             std::move(params));
}

void HttpManager::postForText(const QString& baseUrl, const QString& path, ParamMap params, QObject* context,
                              TextCallback done)
{
    sendPost(Call{.method = QStringLiteral("POST"),
                  .logUrl = http_manager::joinUrl(baseUrl, path),
                  .withLoading = false,
                  .type = ReplyType::JsonText,
                  .context = QPointer<QObject>(context),
                  .hasContext = context != nullptr,
                  .textDone = std::move(done)},
             std::move(params));
}

void HttpManager::sendPost(Call call, ParamMap params)
{
    addCommonParams(params);
    QUrl url(call.logUrl);
    url.setQuery(params.toQuery(), QUrl::StrictMode);
    const QNetworkRequest request = makeRequest(url, true);
    const QByteArray body = params.toJson();
    HttpLogInterceptor::Request logged{.method = call.method,
                                       .url = call.logUrl,
                                       .headers = http_manager::requestHeaders(request),
                                       .bodyKind = HttpLogInterceptor::Request::Body::Map,
                                       .body = params,
                                       .bodyBytes = body.size()};
    HttpLogInterceptor::onRequest(logged);
    watch(m_network->post(request, body), std::move(call));
}

void HttpManager::get(const QString& baseUrl, const QString& path, bool withLoading, const ParamMap& query,
                      ReplyType type, QObject* context, ReplyCallback done)
{
    if (withLoading)
        Loading::show();
    QUrl url(http_manager::joinUrl(baseUrl, path));
    if (!query.isEmpty())
        url.setQuery(query.toQuery(), QUrl::StrictMode);
    const QNetworkRequest request = makeRequest(url, true);
    Call call{.method = QStringLiteral("GET"),
              .logUrl = http_manager::joinUrl(baseUrl, path),
              .withLoading = withLoading,
              .type = type,
              .context = QPointer<QObject>(context),
              .hasContext = context != nullptr,
              .done = std::move(done)};
    HttpLogInterceptor::Request logged{.method = call.method,
                                       .url = call.logUrl,
                                       .headers = http_manager::requestHeaders(request),
                                       .bodyKind = HttpLogInterceptor::Request::Body::None};
    HttpLogInterceptor::onRequest(logged);
    watch(m_network->get(request), std::move(call));
}

void HttpManager::uploadImage(const QString& baseUrl, const QString& path, const QString& filePath,
                              const QString& fileName, QObject* context, ReplyCallback done)
{
    Loading::show();
    Call call{.method = QStringLiteral("POST"),
              .logUrl = http_manager::joinUrl(baseUrl, path),
              .withLoading = true,
              .type = ReplyType::Json,
              .context = QPointer<QObject>(context),
              .hasContext = context != nullptr,
              .done = std::move(done)};

    // The file is opened before anything is sent: one that cannot be read ends the call here.
    auto file = std::make_unique<QFile>(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        const HttpFailure failure{HttpFailure::Kind::File,
                                  QStringLiteral("the file %1 cannot be read: %2")
                                      .arg(QFileInfo(filePath).fileName(), file->errorString())};
        HttpLogInterceptor::onError(call.method, call.logUrl, failure.kindName(), failure.detail, false, {}, {}, -1);
        fail(call, failure);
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
    filePart.setBodyDevice(file.get());
    file.release()->setParent(form);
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
    HttpLogInterceptor::Request logged{
        .method = call.method,
        .url = call.logUrl,
        .headers = http_manager::requestHeaders(request),
        .bodyKind = HttpLogInterceptor::Request::Body::Form,
        .body = textFields,
        .formFiles = {{QStringLiteral("file"), QStringLiteral("MultipartFile(%1)").arg(sentName)}}};
    HttpLogInterceptor::onRequest(logged);
    QNetworkReply* reply = m_network->post(request, form);
    form->setParent(reply);
    watch(reply, std::move(call));
}

void HttpManager::watch(QNetworkReply* reply, Call call)
{
    // Started after the request was handed over: it goes out later, so the round trip measured
    // is never shorter than the server's part of it.
    call.sent.start();
    // The reply's signals all arrive on this thread; the call is shared by its handlers only.
    call.sessionsEnded = SessionExpiry::endedCount();
    auto shared = std::make_shared<Call>(std::move(call));
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, shared] {
        hearDate(reply, *shared);
        checkSize(reply, *shared);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, shared] {
        checkSize(reply, *shared);
        take(reply, *shared);
    });

    // The idle time-out never fires for a server that trickles a byte now and then.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, reply, shared] {
        if (reply->isFinished() || shared->abortedFor)
            return;
        shared->abortedFor = HttpFailure{HttpFailure::Kind::Timeout,
                                         QStringLiteral("no whole reply within %1 s").arg(m_deadlineMs / 1000.0)};
        reply->abort();
    });
    deadline->start(m_deadlineMs);

    connect(reply, &QNetworkReply::finished, this, [this, reply, shared] {
        reply->deleteLater();
        finish(reply, *shared);
    });
}

void HttpManager::setDateHook(QObject* owner, DateHook hook)
{
    http_manager::g_dateOwner = owner;
    http_manager::g_dateHook = owner ? std::move(hook) : DateHook();
}

std::optional<qint64> HttpManager::httpDateMillis(const QByteArray& text)
{
    // IMF-fixdate: English day and month names whatever the user's language, always GMT.
    const QDateTime read = QLocale::c().toDateTime(QString::fromLatin1(text.trimmed()),
                                                   QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (!read.isValid())
        return std::nullopt;
    return QDateTime(read.date(), read.time(), QTimeZone::utc()).toMSecsSinceEpoch();
}

void HttpManager::hearDate(QNetworkReply* reply, Call& call)
{
    if (call.dateHeard || !reply->hasRawHeader("Date"))
        return;
    call.dateHeard = true;
    const std::optional<qint64> date = httpDateMillis(reply->rawHeader("Date"));
    if (!date || http_manager::g_dateOwner.isNull() || !http_manager::g_dateHook)
        return;
    http_manager::g_dateHook(*date, call.sent.elapsed());
}

void HttpManager::checkSize(QNetworkReply* reply, Call& call) const
{
    if (reply->isFinished() || call.abortedFor)
        return;
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 length = announced.isValid() ? announced.toLongLong() : -1;
    const qint64 buffered = call.received.size() + reply->bytesAvailable();
    if (length <= m_maxReplyBytes && buffered <= m_maxReplyBytes)
        return;
    // Stop reading here: the body would only be parsed and printed on the UI thread.
    call.abortedFor = HttpFailure{HttpFailure::Kind::TooLarge,
                                  QStringLiteral("the reply exceeds %1 bytes (announced %2, read %3)")
                                      .arg(m_maxReplyBytes)
                                      .arg(length)
                                      .arg(buffered)};
    reply->abort();
}

void HttpManager::take(QNetworkReply* reply, Call& call) const
{
    if (call.abortedFor)
        return;
    if (call.received.isEmpty()) {
        // One allocation of the announced size (appending would double its way up).
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 length = announced.isValid() ? announced.toLongLong() : -1;
        if (length > 0 && length <= m_maxReplyBytes)
            call.received.reserve(length);
    }
    // Straight into the body, without a copy in between.
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype before = call.received.size();
    call.received.resize(before + available);
    const qint64 read = reply->read(call.received.data() + before, available);
    call.received.resize(before + std::max<qint64>(read, 0));
}

HttpFailure HttpManager::failureOf(QNetworkReply* reply, const Call& call, int status) const
{
    if (call.abortedFor)
        return *call.abortedFor;
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        return {HttpFailure::Kind::Timeout, QStringLiteral("no data for %1 s").arg(m_connectTimeoutMs / 1000.0)};
    if (status != 0 && (status < 200 || status > 299)) {
        QString detail = QStringLiteral("HTTP %1 %2").arg(status).arg(
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (target.isValid()) {
            // Only where it would have gone: the target may carry the query over.
            detail += QStringLiteral(", redirect to %1 not followed")
                          .arg(reply->url().resolved(target).adjusted(QUrl::RemovePath | QUrl::RemoveQuery
                                                                      | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                                   .toString());
        }
        return {HttpFailure::Kind::Status, detail.trimmed()};
    }
    if (error == QNetworkReply::NoError)
        return {HttpFailure::Kind::Unreadable, QStringLiteral("no HTTP status")};
    return {http_manager::kindOf(error), http_manager::withoutAddresses(reply->errorString(), reply->url(), call.logUrl)};
}

void HttpManager::finish(QNetworkReply* reply, Call& call)
{
    hearDate(reply, call);
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    HttpLogInterceptor::Headers headers;
    for (const auto& pair : reply->rawHeaderPairs())
        headers.append({pair.first, pair.second});

    if (call.abortedFor || reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        const HttpFailure failure = failureOf(reply, call, status);
        // What a failed reply carries is printed, but no more than the log shows of a body.
        const qint64 shown = 2 * HttpLogInterceptor::kBodyLogLimit;
        QByteArray bytes;
        if (failure.kind != HttpFailure::Kind::TooLarge) {
            bytes = call.received.left(shown);
            bytes += reply->read(shown - bytes.size());
        }
        const qint64 total = std::max<qint64>(call.received.size(), bytes.size()) + reply->bytesAvailable();
        QJsonValue errorBody;
        if (!bytes.isEmpty()) {
            const QJsonDocument doc = QJsonDocument::fromJson(bytes);
            errorBody = doc.isObject() ? QJsonValue(doc.object())
                        : doc.isArray() ? QJsonValue(doc.array())
                                        : QJsonValue(QString::fromUtf8(bytes));
        }
        HttpLogInterceptor::onError(call.method, call.logUrl, failure.kindName(), failure.detail, !bytes.isEmpty(),
                                    headers, errorBody, total);
        fail(call, failure);
        return;
    }

    const qint64 arrived = call.received.size() + reply->bytesAvailable();
    if (arrived > m_maxReplyBytes) {
        const HttpFailure failure{HttpFailure::Kind::TooLarge,
                                  QStringLiteral("the reply exceeds %1 bytes (read %2)")
                                      .arg(m_maxReplyBytes)
                                      .arg(arrived)};
        HttpLogInterceptor::onError(call.method, call.logUrl, failure.kindName(), failure.detail, false, headers, {},
                                    -1);
        fail(call, failure);
        return;
    }
    // The reply is whole by now; most of it was taken as it came.
    QByteArray bytes = std::move(call.received);
    bytes += reply->readAll();
    QJsonValue body;
    if (call.type == ReplyType::PlainText) {
        body = QString::fromUtf8(bytes);
    } else if (call.type == ReplyType::JsonText) {
        // Only the envelope is read here, for the log and the session check; the caller reads the rest.
        QString why;
        const std::optional<QJsonObject> envelope = http_manager::envelopeOfText(bytes, &why);
        if (!envelope) {
            const HttpFailure failure{HttpFailure::Kind::Unreadable,
                                      QStringLiteral("the reply is not a JSON object (%1)").arg(why)};
            HttpLogInterceptor::onError(call.method, call.logUrl, failure.kindName(), failure.detail, false, headers,
                                        {}, bytes.size());
            fail(call, failure);
            return;
        }
        body = *envelope;
    } else {
        QJsonParseError pe{};
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
        if (pe.error != QJsonParseError::NoError || (!doc.isObject() && !doc.isArray())) {
            const HttpFailure failure{HttpFailure::Kind::Unreadable,
                                      QStringLiteral("the reply is not a JSON object or list (%1)")
                                          .arg(pe.error != QJsonParseError::NoError ? pe.errorString()
                                                                                   : QStringLiteral("a bare value"))};
            HttpLogInterceptor::onError(call.method, call.logUrl, failure.kindName(), failure.detail, false, headers,
                                        {}, bytes.size());
            fail(call, failure);
            return;
        }
        body = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    }

    if (HttpLogInterceptor::onResponse(reply->url(), headers, status, body, bytes.size(), ofEndedSession(call))
        == HttpLogInterceptor::Verdict::SessionEnded) {
        // The session ended and the user is on the way to the login page; the reply is not handed
        // on. The logout took the loading indicator down; without one installed it goes here.
        if (call.withLoading && !ofEndedSession(call))
            Loading::dismiss();
        return;
    }
    complete(call, body, bytes);
}

bool HttpManager::ofEndedSession(const Call& call)
{
    return SessionExpiry::endedCount() != call.sessionsEnded;
}

void HttpManager::complete(const Call& call, const QJsonValue& body, const QByteArray& text,
                           const std::optional<BaseResponse>& failure)
{
    // A request answers the session that sent it. Once that session is over, its loading
    // indicator went with the logout, and neither its screen nor the session signed in since
    // (whose indicator it would hide, whose screens it would tell) hears of it.
    if (ofEndedSession(call)) {
        Console::print(QStringLiteral("HTTP: %1 %2 answered after its session ended; not handed on")
                           .arg(call.method, call.logUrl));
        return;
    }
    if (call.withLoading)
        Loading::dismiss();
    // The screen that asked may have closed while the request was in flight.
    if (call.hasContext && call.context.isNull())
        return;
    if (call.textDone)
        call.textDone(text, failure);
    else if (call.done)
        call.done(body);
}

void HttpManager::fail(const Call& call, const HttpFailure& failure)
{
    // The user reads a translated text; the technical reason went to the log with the request's
    // address (base and path only).
    const BaseResponse envelope = BaseResponse::clientFailure(failure.userText());
    complete(call, envelope.toJson().toObject(), QByteArray(), envelope);
}
