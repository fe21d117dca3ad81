#pragma once

#include <functional>

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>

#include "utils/http/param_map.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The one HTTP client of the process. POSTs carry the common parameters in the body and the query,
// GETs go out as given, uploads send one file as a multipart form. Every client-side failure comes
// back as the envelope {"999999", message, null}, so callers decide by one rule. A call's callback
// is dropped when its context object is gone; the loading indicator is hidden on every path.
class HttpManager final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpManager)
public:
    // The reply body: an object (the envelope), a list, or a text for plain-text GETs.
    using ReplyCallback = std::function<void(const QJsonValue& body)>;

    enum class ReplyType {
        Json,
        PlainText,
    };

    // The single instance, its current base set to `baseUrl` (the REST base when empty).
    static HttpManager& getInstance(const QString& baseUrl = QString());

    void post(const QString& path, bool withLoading, ParamMap params, QObject* context, ReplyCallback done);
    void get(const QString& path, bool withLoading, const ParamMap& query, ReplyType type, QObject* context,
             ReplyCallback done);
    // Sends `filePath` as the field "file" under `fileName` (the current time in milliseconds and
    // ".jpg" when empty), then "uid" and "token".
    void uploadImage(const QString& path, const QString& filePath, const QString& fileName, QObject* context,
                     ReplyCallback done);

    // The parameters every POST carries after the caller's own, in the server's order.
    static void addCommonParams(ParamMap& params);

    const QString& baseUrl() const { return m_baseUrl; }
    // 15 s in the program; tests shorten it.
    void setConnectTimeout(int milliseconds) { m_connectTimeoutMs = milliseconds; }
    int connectTimeout() const { return m_connectTimeoutMs; }

private:
    struct Call {
        QString method;
        QString logUrl;
        bool withLoading = false;
        ReplyType type = ReplyType::Json;
        QPointer<QObject> context;
        bool hasContext = false;
        ReplyCallback done;
    };

    explicit HttpManager(QObject* parent = nullptr);
    QNetworkRequest makeRequest(const QUrl& url, bool json) const;
    void watch(QNetworkReply* reply, Call call);
    void finish(QNetworkReply* reply, const Call& call);
    void complete(const Call& call, const QJsonValue& body);
    void fail(const Call& call, const QString& message);

    QNetworkAccessManager* m_network = nullptr;
    QString m_baseUrl;
    int m_connectTimeoutMs = 15000;
};
