#pragma once

#include <QWidget>

class LoginEmailCaptchaButton;
class LoginLogic;
class OBClickImageTopTitleBtn;
class OBLoginButton;
class OBLoginImageCaptcha;
class OBLoginTextField;
class OBLoginTickBox;
class QLabel;
class QVBoxLayout;

// The e-mail form of the login window, in code mode (e-mail, mailed code with its code button,
// check code) or password mode (e-mail or Orba ID, password, check code, remember row). Its
// column scrolls when it does not fit.
class OBEmailLoginPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBEmailLoginPage)
public:
    OBEmailLoginPage(LoginLogic& logic, QWidget* parent = nullptr);
    ~OBEmailLoginPage() override;

    // Shows the state; the mode's own controls are made anew when the mode changed.
    void refresh();
    void focusEmail();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSecondField();
    void buildBottomRow();
    void applyLanguage();
    void chainTabOrder();

    LoginLogic& m_logic;
    int m_builtType = 0;
    QString m_builtLocale;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_title = nullptr;
    OBLoginTextField* m_email = nullptr;
    QWidget* m_secondSlot = nullptr;
    OBLoginTextField* m_second = nullptr;
    LoginEmailCaptchaButton* m_codeButton = nullptr;
    OBLoginTextField* m_check = nullptr;
    OBLoginImageCaptcha* m_captcha = nullptr;
    QWidget* m_rememberRow = nullptr;
    OBLoginTickBox* m_remember = nullptr;
    OBLoginButton* m_login = nullptr;
    QLabel* m_note = nullptr;
    QWidget* m_noteGap = nullptr;
    QWidget* m_bottomGap = nullptr;
    QWidget* m_bottomRow = nullptr;
    OBClickImageTopTitleBtn* m_openAccount = nullptr;
    OBClickImageTopTitleBtn* m_changeLogin = nullptr;
    OBClickImageTopTitleBtn* m_forgetPassword = nullptr;
};
