#pragma once

#include <QWidget>

class LoginLogic;
class OBLoginButton;
class OBLoginImageCaptcha;
class OBLoginTextField;
class QAbstractButton;
class QLabel;

// The trade-account form of the login window: the account number (not editable), the trade
// password, the check code, the "授权自动登录交易账户" tick box and the "忘记密码?" link. The tick
// box is the form's only state of its own and starts clear each time the form is shown.
class OBAccountLoginPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBAccountLoginPage)
public:
    OBAccountLoginPage(LoginLogic& logic, QWidget* parent = nullptr);
    ~OBAccountLoginPage() override;

    void refresh();
    // The form is shown anew: the tick box starts clear.
    void resetAuthorized();
    bool isAuthorized() const;
    void focusFirstField();

private:
    void applyLanguage();

    LoginLogic& m_logic;
    QLabel* m_title = nullptr;
    OBLoginTextField* m_account = nullptr;
    OBLoginTextField* m_password = nullptr;
    OBLoginTextField* m_check = nullptr;
    OBLoginImageCaptcha* m_captcha = nullptr;
    QWidget* m_authorizedRow = nullptr;
    QAbstractButton* m_authorized = nullptr;
    QLabel* m_authorizedLabel = nullptr;
    QAbstractButton* m_forget = nullptr;
    OBLoginButton* m_login = nullptr;
};
