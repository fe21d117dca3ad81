#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

// The reply data of a trade-account login; every field is empty when the reply lacks it. The
// user-id key is spelt "futuresUserId" here, unlike the e-mail login's "futuresUserID".
struct AccountLoginInfo {
    QString token;
    std::optional<qint64> type;
    std::optional<qint64> futuresUserId;
    QString accountNo;
    std::optional<qint64> followNo;
    std::optional<qint64> accountCate;
    std::optional<qint64> applyId;
    std::optional<qint64> expireRemind;
    QString expireDate;

    static std::optional<AccountLoginInfo> fromJson(const QJsonObject& object, QString* error = nullptr);
};
