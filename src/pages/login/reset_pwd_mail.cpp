/*
 * Sends the code request along one of two paths, chosen on each call by whether a LoginLogic is
 * registered, and leaves the closing of the dialog to DialogClose.
 */
#include "pages/login/reset_pwd_mail.h"

#include "common/controller_registry.h"
#include "common/dialog_close.h"
#include "pages/login/login_logic.h"
#include "services/api/common_api.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

namespace ResetPwdMail {

void requestCode(BaseLogic* context, const QString& mail)
{
    if (LoginLogic* login = ControllerRegistry::instance().find<LoginLogic>()) {
        login->getEmailCaptcha(mail);
        return;
    }
    // Tested only on this path; the login controller above receives the address as typed.
    if (!LoginLogic::isMailAddress(mail)) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请输入正确的邮箱格式")));
        return;
    }
    // A failure shows the reply's own msg, not a translation key.
    CommonApi::sendEmailCaptcha(
        context, mail,
        [](const BaseResponse&) { Overlay::current().toast(Translator::tr(QStringLiteral("验证码已发送至您的邮箱"))); },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void finish(const BaseLogic* logic)
{
    DialogClose::close(logic);
}

}  // namespace ResetPwdMail
