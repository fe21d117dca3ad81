/*
 * Builds the login request in two ways that share the captcha field: it carries the e-mail code
 * for type 1 and the password digest for type 2.
 */
#include "services/bean/req_email_login.h"

ReqEmailLogin ReqEmailLogin::byCode(const QString& email, const QString& code)
{
    return ReqEmailLogin{email, 1, code, QString()};
}

ReqEmailLogin ReqEmailLogin::byPasswordDigest(const QString& account, const QString& passwordDigest)
{
    // The account takes the email field, so it is sent under the email key even when it is no
    // e-mail address.
    return ReqEmailLogin{account, 2, passwordDigest, QString()};
}

ParamMap ReqEmailLogin::toJson() const
{
    return ParamMap{{QStringLiteral("email"), email},
                    {QStringLiteral("login_type"), loginType},
                    {QStringLiteral("captcha"), captcha},
                    {QStringLiteral("entry_point"), entryPoint}};
}
