#include "services/bean/user_account_info.h"

#include "common/json_reader.h"

std::optional<UserAccountInfo> UserAccountInfo::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object, QStringLiteral("UserAccountInfo"));
    UserAccountInfo info;
    info.accountNo = r.optText(QStringLiteral("accountNo"));
    info.accountType = r.optText(QStringLiteral("accountType"));
    info.statusStr = r.optText(QStringLiteral("statusStr"));
    info.status = r.optText(QStringLiteral("status"));
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return info;
}
