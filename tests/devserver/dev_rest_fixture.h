/*
 * Turns asynchronous HTTP calls into plain function calls: request() starts one, answer() waits
 * for the reply and parses it, and rest(), quote() and tickOf() build on the two. Posts carry the
 * token field as it stands at the moment of the call, while quotes go out as GETs without it.
 */
#pragma once

// The devserver over loopback as a client meets it: REST and quote requests with the session's
// token, answered as JSON.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "dev_server.h"
#include "support/test_support.h"

class DevRest : public DevServerTest {
protected:
    QNetworkReply* request(const QUrl& url, const QJsonObject* body)
    {
        QNetworkRequest r(url);
        r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        return body ? network.post(r, QJsonDocument(*body).toJson()) : network.get(r);
    }

    QJsonObject answer(QNetworkReply* reply)
    {
        // A wait that fails marks the test but does not stop it, so parsing still runs; a body
        // that is not a JSON object gives an empty one.
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        const QJsonObject out = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return out;
    }

    QJsonObject rest(const QString& path, QJsonObject body = {})
    {
        body.insert(QStringLiteral("token"), token);
        return answer(request(QUrl(server->restBaseUrl() + path), &body));
    }

    QJsonObject quote(const QString& path, const QUrlQuery& query)
    {
        QUrl url(server->quoteBaseUrl() + path);
        url.setQuery(query);
        return answer(request(url, nullptr));
    }

    QJsonObject tickOf(const QString& code)
    {
        // An answer without a first tick ends as an empty object, since Qt's JSON lookups yield
        // undefined instead of failing.
        return quote(QStringLiteral("HqQueryApi/GetTick"), QUrlQuery{{QStringLiteral("contractNo"), code}})
            .value(QStringLiteral("data"))
            .toArray()
            .at(0)
            .toObject();
    }

    QNetworkAccessManager network;
    QString token;
};
