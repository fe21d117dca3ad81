#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "utils/common/param_map.h"

struct MobileLoginInfo;
struct UserAccountInfo;

// One row of the table "UserTradeAccount", one per user and account type (3: the securities trade
// account). An all-empty record stands for a missing account.
struct DBUserTradeAccount {
    std::optional<qint64> userId;
    std::optional<qint64> accountType;
    QString accountNo;
    // 0 not enabled, 1 signed in, other values enabled but not signed in.
    std::optional<qint64> status;
    QString statusStr;
    std::optional<qint64> accountCate;
    std::optional<qint64> followNo;
    std::optional<qint64> applyId;
    std::optional<qint64> expireRemind;
    QString expireDate;

    bool isEmpty() const;

    ParamMap toJson() const;
    static DBUserTradeAccount fromJson(const QJsonObject& map);
    // Type and status are the entry's decimal texts read as integers (empty when they are not);
    // the contract fields stay empty.
    static DBUserTradeAccount fromTradeAccount(const UserAccountInfo& entry, const MobileLoginInfo& info);
};
