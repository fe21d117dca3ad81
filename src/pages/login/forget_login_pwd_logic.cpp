/*
 * Drives the form that resets a login password with an e-mailed code. Four text controllers hold
 * the input; check() turns their present text into one outcome, and forgetPassword() submits them
 * only when that outcome is Passed. getEmailCaptcha() works independently of that check.
 */
#include "pages/login/forget_login_pwd_logic.h"

#include "common/text_editing_controller.h"
#include "pages/login/reset_pwd_mail.h"
#include "services/api/login_api.h"
#include "utils/common/overlay.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

ForgetLoginPwdLogic::ForgetLoginPwdLogic(QObject* parent)
    : BaseLogic(parent),
      m_email(new TextEditingController(this)),
      m_code(new TextEditingController(this)),
      m_password(new TextEditingController(this)),
      m_confirm(new TextEditingController(this))
{
}

ForgetLoginPwdLogic::~ForgetLoginPwdLogic() = default;

void ForgetLoginPwdLogic::onInit()
{
    // The address the login form remembered fills the first field.
    m_email->setText(PrefKeys::loginEmail.get());
    update();
}

ResetPwdCheck ForgetLoginPwdLogic::check() const
{
    // Reads the fields at the moment of the call and stores nothing, so a corrected field counts
    // at the next press.
    return ResetPwdChecks::withEmail(m_email->text(), m_code->text(), m_password->text(), m_confirm->text());
}

void ForgetLoginPwdLogic::forgetPassword()
{
    const ResetPwdCheck outcome = check();
    if (outcome != ResetPwdCheck::Passed) {
        Overlay::current().toast(Translator::tr(ResetPwdChecks::messageKey(outcome)));
        return;
    }
    // The server takes the new password as typed, not digested as the sign-in forms send it.
    const ParamMap params{{QStringLiteral("email"), m_email->text()},
                          {QStringLiteral("code"), m_code->text()},
                          {QStringLiteral("passwd"), m_password->text()},
                          {QStringLiteral("retPasswd"), m_confirm->text()}};
    LoginApi::resetLoginPwd(
        this, params,
        [this](const BaseResponse&) {
            Overlay::current().toast(Translator::tr(QStringLiteral("密码设置成功")));
            // Reached only after the server has accepted the password; a failure just shows its
            // message and leaves the fields as typed.
            ResetPwdMail::finish(this);
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void ForgetLoginPwdLogic::getEmailCaptcha()
{
    // Only the address is passed on, because the other fields may still be blank when the code is
    // requested.
    ResetPwdMail::requestCode(this, m_email->text());
}
