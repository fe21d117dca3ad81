/*
 * Reads a trade-account login reply into a struct, collecting type errors in one JsonReader and
 * judging them once at the end.
 */
#include "services/bean/account_login_info.h"

#include "utils/common/json_reader.h"

std::optional<AccountLoginInfo> AccountLoginInfo::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader r(object, QStringLiteral("AccountLoginInfo"));
    AccountLoginInfo info;
    info.token = r.optText(QStringLiteral("token"));
    // An absent number stays an empty optional, so callers can tell it from a 0 that was sent.
    info.type = r.maybeInteger(QStringLiteral("type"));
    info.futuresUserId = r.maybeInteger(QStringLiteral("futuresUserId"));
    info.accountNo = r.optText(QStringLiteral("accountNo"));
    info.followNo = r.maybeInteger(QStringLiteral("followNo"));
    info.accountCate = r.maybeInteger(QStringLiteral("accountCate"));
    info.applyId = r.maybeInteger(QStringLiteral("applyId"));
    info.expireRemind = r.maybeInteger(QStringLiteral("expireRemind"));
    info.expireDate = r.optText(QStringLiteral("expireDate"));
    // Tested after all the reads, so a reply with a bad key yields nullopt and never a half-filled
    // struct. The reason is written only if the caller passed an error pointer.
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return info;
}
