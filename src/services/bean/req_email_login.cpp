#include "services/bean/req_email_login.h"

#include "common/ob_utils.h"

ReqEmailLogin ReqEmailLogin::byCode(const QString& email, const QString& code)
{
    return ReqEmailLogin{email, 1, code, QString()};
}

ReqEmailLogin ReqEmailLogin::byPassword(const QString& account, const QString& typedPassword)
{
    return ReqEmailLogin{account, 2, OBUtils::stringMD5(typedPassword), QString()};
}

ParamMap ReqEmailLogin::toJson() const
{
    return ParamMap{{QStringLiteral("email"), email},
                    {QStringLiteral("login_type"), loginType},
                    {QStringLiteral("captcha"), captcha},
                    {QStringLiteral("entry_point"), entryPoint}};
}
