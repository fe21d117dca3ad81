#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>

#include "utils/common/param_map.h"

// Writes every request, reply and failure of the HTTP client to the console as a readable block,
// with secret values masked, and watches replies for the session-expired codes.
class HttpLogInterceptor final {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    struct Request {
        QString method = {};
        QString url = {};  // base and path, without the query
        Headers headers = {};
        enum class Body {
            None,
            Map,
            Form,
        };
        Body bodyKind = Body::None;
        ParamMap body = {};                                // Map: the JSON body; Form: the text fields
        QList<std::pair<QString, QString>> formFiles = {};  // Form: field name and file description
        qint64 bodyBytes = -1;                        // the size on the wire, when known
    };

    enum class Verdict {
        PassOn,       // hand the reply to the caller
        SessionEnded  // the session was ended locally; the reply is not handed on
    };

    static void onRequest(const Request& request);
    // `bodyBytes` is the size of the body as it arrived, for the note on a body cut short.
    // `endedSinceSent` is true when the session the request was sent under has ended since (the
    // server ended it, or the user signed out): its "expired" reply is old news that must not end
    // the session signed in since, and the request ends without a word.
    static Verdict onResponse(const QUrl& url, const Headers& headers, int status, const QJsonValue& body,
                              qint64 bodyBytes, bool endedSinceSent);
    // `hasReplyBody` is false when the failure carries no reply or a reply without a body.
    // `message` is the technical reason; it must not hold the request's query.
    static void onError(const QString& method, const QString& url, const QString& kind, const QString& message,
                        bool hasReplyBody, const Headers& headers, const QJsonValue& body, qint64 bodyBytes);

    static QString mapToStructureString(const ParamMap& map, int indentation = 2);
    static void printWrapped(const QString& text);

    // A body as the log shows it: secrets masked (also inside texts that hold JSON), and no more
    // than kBodyLogLimit characters, followed by a note of the whole size when it was cut.
    static QString printableBody(const QJsonValue& body, qint64 bodyBytes, bool request);
    static constexpr qsizetype kBodyLogLimit = 4096;

    // A copy with the value of every secret key masked; in requests "code" (an e-mailed
    // verification code) is a secret too. Nested maps and lists, and texts that hold JSON, are
    // masked as well.
    static ParamMap masked(const ParamMap& map, bool request);
    static QString maskedUrl(const QUrl& url);
    static bool isSecretKey(const QString& key, bool request);
    static inline const QString kMask = QStringLiteral("******");
};
