/*
 * Builds a trade account row from a stored map or from a login reply's account entry, and turns it
 * back into a map. The map form carries numbers as numbers, while the reply's entry has its type
 * and status as text, so only that path parses them. toJson and fromJson must list the same keys
 * for a row to survive a round trip.
 */
#include "utils/database/db_user_trade_account.h"

#include "services/bean/mobile_login_info.h"
#include "services/bean/user_account_info.h"
#include "utils/database/db_values.h"

// Tests the map form against a default record, so one set field, even a status of 0, makes the
// account not empty.
bool DBUserTradeAccount::isEmpty() const
{
    return toJson().toObject() == DBUserTradeAccount{}.toJson().toObject();
}

ParamMap DBUserTradeAccount::toJson() const
{
    using namespace DbValues;
    return ParamMap{{QStringLiteral("userId"), json(userId)},
                    {QStringLiteral("accountType"), json(accountType)},
                    {QStringLiteral("accountNo"), json(accountNo)},
                    {QStringLiteral("status"), json(status)},
                    {QStringLiteral("statusStr"), json(statusStr)},
                    {QStringLiteral("accountCate"), json(accountCate)},
                    {QStringLiteral("followNo"), json(followNo)},
                    {QStringLiteral("applyId"), json(applyId)},
                    {QStringLiteral("expireRemind"), json(expireRemind)},
                    {QStringLiteral("expireDate"), json(expireDate)}};
}

DBUserTradeAccount DBUserTradeAccount::fromJson(const QJsonObject& map)
{
    using namespace DbValues;
    DBUserTradeAccount a;
    a.userId = integer(map, "userId");
    a.accountType = integer(map, "accountType");
    a.accountNo = text(map, "accountNo");
    a.status = integer(map, "status");
    a.statusStr = text(map, "statusStr");
    a.accountCate = integer(map, "accountCate");
    a.followNo = integer(map, "followNo");
    a.applyId = integer(map, "applyId");
    a.expireRemind = integer(map, "expireRemind");
    a.expireDate = text(map, "expireDate");
    return a;
}

// The owner comes from the login info and the rest from the entry; both are needed, since a row is
// identified by user and account type.
DBUserTradeAccount DBUserTradeAccount::fromTradeAccount(const UserAccountInfo& entry, const MobileLoginInfo& info)
{
    DBUserTradeAccount a;
    a.userId = info.userId;
    a.accountType = DbValues::decimal(entry.accountType);
    a.accountNo = entry.accountNo;
    // A status of "1" becomes 1; a text that is not a whole number leaves the field empty, which
    // is different from 0.
    a.status = DbValues::decimal(entry.status);
    a.statusStr = entry.statusStr;
    return a;
}
