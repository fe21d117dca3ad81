#pragma once

#include "pages/login/forget_login_pwd_logic.h"
#include "widgets/reset_pwd_dialog.h"
#include "widgets/screen_host.h"

class ResetEmailCaptchaButton;

// The forgotten-login-password dialog (360 by 300): e-mail address, mailed code with its button,
// the new password twice and "确认修改". Making it registers a new ForgetLoginPwdLogic.
class ForgetLoginPwdPage final : public ResetPwdDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgetLoginPwdPage)
public:
    static inline const QString kRouteId = QStringLiteral("forget_login_pwd");

    explicit ForgetLoginPwdPage(QWidget* parent = nullptr);
    ~ForgetLoginPwdPage() override;

    // The factory of the dialog route; the argument is not used.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void removeLogic() override;

private:
    void refresh(const QString& part);

    ScreenHost<ForgetLoginPwdLogic> m_host{this, &ForgetLoginPwdPage::refresh};
    // Compared only, never followed: the registry may have destroyed it already.
    const BaseLogic* m_logic = nullptr;
    ResetEmailCaptchaButton* m_codeButton = nullptr;
};
