#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>

#include "utils/common/param_map.h"
#include "utils/http/base_response.h"
#include "utils/http/http_failure.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The one HTTP client of the process. POSTs carry the common parameters in the body and the query,
// GETs go out as given, uploads send one file as a multipart form. Every client-side failure comes
// back as the envelope {"999999", message, null}, so callers decide by one rule; the message is a
// translated text for the user, the technical reason goes to the request log. Redirects are not
// followed, every request has a deadline and a reply body a largest size. A call's callback is
// dropped when its context object is gone, and so is the whole reply once the session the request
// was sent under has ended; the loading indicator is hidden on every path.
// Every request names its base (the REST base, the quote base, a bootstrap server) itself: the
// client keeps no current base, so requests in flight never see one another's address.
class HttpManager final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpManager)
public:
    // The reply body: an object (the envelope), a list, or a text for plain-text GETs.
    using ReplyCallback = std::function<void(const QJsonValue& body)>;

    // A reply kept as its JSON text, for a caller that reads a large one off the UI thread: the
    // reply's bytes on success, or the client failure envelope (and no text) on a failure.
    using TextCallback = std::function<void(const QByteArray& text, const std::optional<BaseResponse>& failure)>;

    enum class ReplyType {
        Json,
        PlainText,
        JsonText,  // a JSON object handed on as its text; only its "code" and "msg" are read here
    };

    // The client of the run (created and destroyed by the app's services).
    static HttpManager& getInstance();
    // Makes `manager` (not owned) the client of the run; nullptr when it goes.
    static void install(HttpManager* manager);

    explicit HttpManager(QObject* parent = nullptr);
    ~HttpManager() override;

    // The REST and quote-data bases of the service list, each ending in "/"; the endpoints pick
    // one per request.
    void setBaseUrls(const QString& restBaseUrl, const QString& quoteBaseUrl);
    const QString& restBaseUrl() const { return m_restBaseUrl; }
    const QString& quoteBaseUrl() const { return m_quoteBaseUrl; }

    // `baseUrl` ends in "/"; `path` is appended to it.
    void post(const QString& baseUrl, const QString& path, bool withLoading, ParamMap params, QObject* context,
              ReplyCallback done);
    void get(const QString& baseUrl, const QString& path, bool withLoading, const ParamMap& query, ReplyType type,
             QObject* context, ReplyCallback done);
    // A POST whose reply is not decoded here: the request log and the session check see its
    // envelope ("code" and "msg"), the caller gets the text.
    void postForText(const QString& baseUrl, const QString& path, ParamMap params, QObject* context, TextCallback done);
    // Sends `filePath` as the field "file" under `fileName` (the current time in milliseconds and
    // ".jpg" when empty), then "uid" and "token".
    void uploadImage(const QString& baseUrl, const QString& path, const QString& filePath, const QString& fileName,
                     QObject* context, ReplyCallback done);

    // The parameters every POST carries after the caller's own, in the server's order.
    static void addCommonParams(ParamMap& params);

    // Hears the time every server states in its replies' Date header: the server's time when it
    // wrote the header (whole seconds, milliseconds since the epoch) and how long after the
    // request went out the header came, called as it comes. One hearer at a time, dropped when
    // `owner` goes; nullptr owner: none.
    using DateHook = std::function<void(qint64 serverMillis, qint64 roundTripMs)>;
    static void setDateHook(QObject* owner, DateHook hook);
    // An HTTP date in its one modern form ("Sun, 06 Nov 1994 08:49:37 GMT") as milliseconds since
    // the epoch; none for anything else.
    static std::optional<qint64> httpDateMillis(const QByteArray& text);

    // How long a request may go without a byte (connect included): 15 s in the program; tests
    // shorten it.
    void setConnectTimeout(int milliseconds) { m_connectTimeoutMs = milliseconds; }
    // How long a request may take in all, however steadily bytes arrive.
    void setRequestDeadline(int milliseconds) { m_deadlineMs = milliseconds; }
    // The largest reply body that is read; a larger one ends the request as a failure.
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes; }

    static constexpr int kDefaultConnectTimeoutMs = 15000;
    static constexpr int kDefaultDeadlineMs = 30000;
    // About four times the largest real reply, a stock universe of 20,000 instruments (~4.5 MB).
    // A JSON body is parsed on the UI thread (this much takes about 0.2 s there), unless it is
    // asked for as text.
    static constexpr qint64 kDefaultMaxReplyBytes = 16 * 1024 * 1024;

private:
    // Built with designated initialisers; every member has its default, so a call names only
    // what it sets.
    struct Call {
        QString method = {};
        QString logUrl = {};
        bool withLoading = false;
        ReplyType type = ReplyType::Json;
        QPointer<QObject> context = {};
        bool hasContext = false;
        ReplyCallback done = {};
        // Set when the client itself ended the transfer (deadline, size limit).
        std::optional<HttpFailure> abortedFor = {};
        // Instead of `done`, for ReplyType::JsonText.
        TextCallback textDone = {};
        // The body as it has come: read at each arrival, so that a large reply is copied while
        // the rest is still on its way, not all at once at its end.
        QByteArray received = {};
        // How many sessions had ended when the request was sent.
        quint64 sessionsEnded = 0;
        // Runs from just before the request went out.
        QElapsedTimer sent = {};
        bool dateHeard = false;
    };

    QNetworkRequest makeRequest(const QUrl& url, bool json) const;
    void watch(QNetworkReply* reply, Call call);
    // Adds the common parameters to `params` and posts them to the address `call` names.
    void sendPost(Call call, ParamMap params);
    void checkSize(QNetworkReply* reply, Call& call) const;
    // Tells the date hook the reply's Date, once per reply.
    static void hearDate(QNetworkReply* reply, Call& call);
    // What has arrived, taken into `call.received` unless the transfer was ended.
    void take(QNetworkReply* reply, Call& call) const;
    void finish(QNetworkReply* reply, Call& call);
    // The session the request was sent under has ended since.
    static bool ofEndedSession(const Call& call);
    HttpFailure failureOf(QNetworkReply* reply, const Call& call, int status) const;
    // Hands the reply on: `body` to a ReplyCallback, `text` (or `failure`) to a TextCallback.
    void complete(const Call& call, const QJsonValue& body, const QByteArray& text = QByteArray(),
                  const std::optional<BaseResponse>& failure = std::nullopt);
    void fail(const Call& call, const HttpFailure& failure);

    QNetworkAccessManager* m_network = nullptr;
    QString m_restBaseUrl;
    QString m_quoteBaseUrl;
    int m_connectTimeoutMs = kDefaultConnectTimeoutMs;
    int m_deadlineMs = kDefaultDeadlineMs;
    qint64 m_maxReplyBytes = kDefaultMaxReplyBytes;
};
