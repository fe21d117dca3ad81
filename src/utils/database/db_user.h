#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "utils/common/param_map.h"

struct MobileLoginInfo;

// One row of the table "User": the signed-in user's states that every screen reads without a
// server call. Any field may be empty; an all-empty record stands for a missing user.
struct DBUser {
    std::optional<qint64> userId;
    QString mail;
    QString mobile;
    QString mobileNo;
    QString mailNo;
    QString mobileType;
    QString examineStatus;
    QString realName;
    QString male;
    QString riskAuthState;
    // 1: the user granted the automatic trade login; 2: the grant was revoked.
    std::optional<qint64> grantLoginState;
    std::optional<qint64> organUserType;
    std::optional<qint64> rqstate;
    // 1 on, 2 off (empty counts as off), 3 not available.
    std::optional<qint64> algorithmState;
    std::optional<qint64> annualState;
    QString annualMark;

    bool isEmpty() const;

    // The map form: the column names as keys (without the row key), empty fields as null.
    ParamMap toJson() const;
    static DBUser fromJson(const QJsonObject& map);
    static DBUser fromMobileLoginInfo(const MobileLoginInfo& info);
};
