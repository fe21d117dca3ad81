#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "dev_server.h"
#include "support/test_support.h"

// Sets the devserver's balance, penalty rate or reply delay of one account and currency
// through its dev/funds control, over loopback as any tool would.
inline void setFunds(DevServer& server, QJsonObject changes)
{
    QNetworkAccessManager http;
    QNetworkRequest request(QUrl(server.restBaseUrl() + QStringLiteral("dev/funds")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = http.post(request, QJsonDocument(changes).toJson(QJsonDocument::Compact));
    waitUntil([&] { return reply->isFinished(); });
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    EXPECT_EQ(answer.value(QStringLiteral("code")).toString(), QStringLiteral("0")) << answer.value(QStringLiteral("msg")).toString().toStdString();
}
