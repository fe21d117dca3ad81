/*
 * Reads one account of a login reply, with all four texts optional.
 */
#include "services/bean/user_account_info.h"

#include "utils/common/json_reader.h"

UserAccountInfo UserAccountInfo::read(JsonReader& r)
{
    UserAccountInfo info;
    info.accountNo = r.optText(QStringLiteral("accountNo"));
    info.accountType = r.optText(QStringLiteral("accountType"));
    info.statusStr = r.optText(QStringLiteral("statusStr"));
    info.status = r.optText(QStringLiteral("status"));
    return info;
}

// Wraps read() for callers that hold a bare object; readObject supplies the reader and takes the
// error pointer, which may be left out.
std::optional<UserAccountInfo> UserAccountInfo::fromJson(const QJsonObject& object, QString* error)
{
    return JsonReader::readObject<UserAccountInfo>(object, error);
}
