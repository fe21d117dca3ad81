/*
 * Packs the one address into a ParamMap under the key "email".
 */
#include "services/bean/req_send_email_captcha.h"

ParamMap ReqSendEmailCaptcha::toJson() const
{
    return ParamMap{{QStringLiteral("email"), email}};
}
