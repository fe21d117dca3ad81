#include "services/api/common_api.h"

#include "services/bean/req_send_email_captcha.h"

void CommonApi::sendEmailCaptcha(const QString& email, QObject* context, ApiCall::Callback onSuccess,
                                 ApiCall::Callback onFailure)
{
    ApiCall::post(QStringLiteral("ZadovodAvuVUD/user/sendMessage"), true, ReqSendEmailCaptcha{email}.toJson(), context,
                  std::move(onSuccess), std::move(onFailure));
}
