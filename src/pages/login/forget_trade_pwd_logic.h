#pragma once

#include <QString>

#include "common/base_logic.h"
#include "pages/login/reset_pwd_check.h"

class TextEditingController;

// The forgotten-trade-password dialog: the signed-in user's e-mail address and securities trade
// account come from the local database; the user types a mailed code and the new trade password
// twice, sent as typed once the checks pass.
class ForgetTradePwdLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgetTradePwdLogic)
public:
    explicit ForgetTradePwdLogic(QObject* parent = nullptr);
    ~ForgetTradePwdLogic() override;

    // Starts the database reads on the next turn: the dialog shows empty boxes first.
    void onInit() override;
    // Reads the user and the type-3 trade account; absent values stay empty.
    void initValue();

    ResetPwdCheck check() const;
    // As the login-password form: the first failing check is toasted and nothing is sent.
    void forgetAccountPassword();
    // The code goes to the stored address, not to its display form.
    void getEmailCaptcha();

    const QString& account() const { return m_account; }
    const QString& mailNo() const { return m_mailNo; }
    const QString& mail() const { return m_mail; }

    TextEditingController* codeController() const { return m_code; }
    TextEditingController* passwordController() const { return m_password; }
    TextEditingController* confirmController() const { return m_confirm; }

private:
    QString m_account;
    QString m_mailNo;
    QString m_mail;
    TextEditingController* m_code = nullptr;
    TextEditingController* m_password = nullptr;
    TextEditingController* m_confirm = nullptr;
};
