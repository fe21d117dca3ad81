#pragma once

#include <QWidget>

class LoginLogic;
class OBLoginButton;
class QLabel;

// The quick-login form: the greeting with the masked e-mail of the stored session, the login
// button, "切换邮箱" back to the e-mail form and "极速开户".
class OBEmailQuickLoginPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBEmailQuickLoginPage)
public:
    OBEmailQuickLoginPage(LoginLogic& logic, QWidget* parent = nullptr);
    ~OBEmailQuickLoginPage() override;

    void refresh();
    // The login button takes the keyboard, so Enter signs in as soon as the form shows.
    void focusLogin();

private:
    LoginLogic& m_logic;
    QLabel* m_title = nullptr;
    QLabel* m_greeting = nullptr;
    OBLoginButton* m_login = nullptr;
    OBLoginButton* m_changeEmail = nullptr;
    OBLoginButton* m_openAccount = nullptr;
};
