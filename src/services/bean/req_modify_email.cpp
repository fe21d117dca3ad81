/*
 * Sends the address under "mail", whereas ReqSendEmailCaptcha uses "email".
 */
#include "services/bean/req_modify_email.h"

ParamMap ReqModifyEmail::toJson() const
{
    return ParamMap{{QStringLiteral("mail"), mail}, {QStringLiteral("code"), code}};
}
