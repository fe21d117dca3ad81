#pragma once

#include "common/base_logic.h"
#include "pages/login/reset_pwd_check.h"

class TextEditingController;

// The forgotten-login-password dialog: the e-mail address (the remembered one to start with), a
// mailed code and the new password twice, sent as typed once the checks pass.
class ForgetLoginPwdLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgetLoginPwdLogic)
public:
    explicit ForgetLoginPwdLogic(QObject* parent = nullptr);
    ~ForgetLoginPwdLogic() override;

    void onInit() override;

    // The first failing check of the typed values, Passed when the form may be sent.
    ResetPwdCheck check() const;
    // Runs the checks; the first failure is toasted and nothing is sent. Otherwise sends the reset;
    // a success closes the dialog, a failure toasts the server's message and keeps every value.
    void forgetPassword();
    // The code button, after its own address check and with its countdown started.
    void getEmailCaptcha();

    TextEditingController* emailController() const { return m_email; }
    TextEditingController* codeController() const { return m_code; }
    TextEditingController* passwordController() const { return m_password; }
    TextEditingController* confirmController() const { return m_confirm; }

private:
    TextEditingController* m_email = nullptr;
    TextEditingController* m_code = nullptr;
    TextEditingController* m_password = nullptr;
    TextEditingController* m_confirm = nullptr;
};
