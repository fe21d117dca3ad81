/*
 * Builds the trade-account login: withDigest fixes the type at 3 and stores the digest as given,
 * without hashing it again.
 */
#include "services/bean/req_account_login.h"

ReqAccountLogin ReqAccountLogin::withDigest(const QString& account, const QString& passwordDigest)
{
    return ReqAccountLogin{3, account, passwordDigest};
}

ParamMap ReqAccountLogin::toJson() const
{
    return ParamMap{{QStringLiteral("type"), type}, {QStringLiteral("account"), account}, {QStringLiteral("pwd"), pwd}};
}
