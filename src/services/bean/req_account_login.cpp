#include "services/bean/req_account_login.h"

#include "common/ob_utils.h"

ReqAccountLogin ReqAccountLogin::create(const QString& account, const QString& typedPassword)
{
    return ReqAccountLogin{3, account, OBUtils::stringMD5(typedPassword)};
}

ParamMap ReqAccountLogin::toJson() const
{
    return ParamMap{{QStringLiteral("type"), type}, {QStringLiteral("account"), account}, {QStringLiteral("pwd"), pwd}};
}
