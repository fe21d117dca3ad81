#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "dev_server.h"
#include "support/test_support.h"

// Posts `changes` to one of the devserver's dev controls, over loopback as any tool would.
inline void postDevControl(DevServer& server, const QString& path, const QJsonObject& changes)
{
    QNetworkAccessManager http;
    QNetworkRequest request(QUrl(server.restBaseUrl() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = http.post(request, QJsonDocument(changes).toJson(QJsonDocument::Compact));
    waitUntil([&] { return reply->isFinished(); });
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    EXPECT_EQ(answer.value(QStringLiteral("code")).toString(), QStringLiteral("0")) << answer.value(QStringLiteral("msg")).toString().toStdString();
}

// Sets the devserver's balance, penalty rate or reply delay of one account and currency.
inline void setFunds(DevServer& server, const QJsonObject& changes)
{
    postDevControl(server, QStringLiteral("dev/funds"), changes);
}
