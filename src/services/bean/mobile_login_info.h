#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "services/bean/user_account_info.h"

// The signed-in user as the login and user-query replies carry it. A number the reply lacks is
// empty (nullopt), a text the reply lacks is a null text.
struct MobileLoginInfo {
    QList<UserAccountInfo> list;
    QString token;
    QString realName;
    std::optional<qint64> userId;
    std::optional<qint64> futuresUserID;
    QString mailNo;
    QString mobile;
    QString mobileNo;
    QString mobileType;
    QString riskAuthState;
    QString examineStatus;
    QString mail;
    QString male;
    std::optional<qint64> grantLoginState;
    std::optional<qint64> organUserType;
    std::optional<qint64> rqstate;
    qint64 annualState = 0;
    QString annualMark = QStringLiteral("");
    qint64 algorithmState = 0;

    static std::optional<MobileLoginInfo> fromJson(const QJsonObject& object, QString* error = nullptr);
};
