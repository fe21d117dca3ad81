/*
 * Wraps the trade password's digest, unchanged, as the single pwd parameter of the request.
 */
#include "services/bean/req_login_authorization.h"

ReqLoginAuthorization ReqLoginAuthorization::withDigest(const QString& tradePasswordDigest)
{
    return ReqLoginAuthorization{tradePasswordDigest};
}

ParamMap ReqLoginAuthorization::toJson() const
{
    return ParamMap{{QStringLiteral("pwd"), pwd}};
}
