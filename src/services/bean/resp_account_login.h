#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "services/bean/account_login_info.h"

// The reply of the trade-account login and of the automatic trade-account login.
struct RespAccountLogin {
    QString code;
    QString msg;
    AccountLoginInfo data;

    // A reply without "data" gives empty login fields; data of another kind does not fit.
    static std::optional<RespAccountLogin> fromJson(const QJsonObject& reply, QString* error = nullptr);
};
