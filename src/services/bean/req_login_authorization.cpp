#include "services/bean/req_login_authorization.h"

#include "common/ob_utils.h"

ReqLoginAuthorization ReqLoginAuthorization::create(const QString& typedTradePassword)
{
    return ReqLoginAuthorization{OBUtils::stringMD5(typedTradePassword)};
}

ParamMap ReqLoginAuthorization::toJson() const
{
    return ParamMap{{QStringLiteral("pwd"), pwd}};
}
