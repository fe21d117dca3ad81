#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "services/bean/mobile_login_info.h"

// The reply of the e-mail-form login and of the user query.
struct RespEmailLogin {
    QString code;
    QString msg;
    MobileLoginInfo data;

    // A reply without "data", or whose data has no "list", does not fit.
    static std::optional<RespEmailLogin> fromJson(const QJsonObject& reply, QString* error = nullptr);
};
