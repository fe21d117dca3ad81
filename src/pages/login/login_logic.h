#pragma once

#include "common/base_logic.h"
#include "pages/login/login_state.h"
#include "utils/eventbus/event_bus.h"

class TextEditingController;
struct RespAccountLogin;
struct RespEmailLogin;

// The controller of the login window: the form shown, the e-mail form's two modes, the
// remembered account, the local check codes and the mailed login code, and the sign-in flows
// (e-mail code or password, trade account, automatic trade login, quick login with the stored
// session) that store the session, start the trading socket and hand over to "/main".
class LoginLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginLogic)
public:
    // The update dialog, opened through the Navigator with {"force", "versionName", "url"}.
    static inline const QString kUpdateDialog = QStringLiteral("update_front");

    explicit LoginLogic(QObject* parent = nullptr);
    ~LoginLogic() override;

    const LoginState& state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    void initValue();
    void getVersionData();
    // Four characters, each a lower-case letter or a digit 0 to 8.
    static QString getImageCaptcha();
    void changeImageCaptcha();
    void changeAccountImageCaptcha();
    void changeLoginType();
    void rememberAccount(bool value);
    void passwordSee();
    void accountPasswordSee();
    // Leaves the quick-login form for the e-mail form.
    void changeEmail();
    // The view reports the e-mail field's focus here; leaving it may mark the text in error.
    void setEmailFocus(bool hasFocus);
    void getEmailCaptcha(const QString& email);
    // The address pattern of the mailed-code request (stricter about the domain than
    // OBUtils::isEmail, looser about the local part).
    static bool isMailAddress(const QString& text);

    void emailLogin();
    // The login button passes its tick box; the Enter key never grants automatic trade login.
    void accountLogin(bool isAuthorized = false);
    // Quick login with the stored session.
    void getUserInfo();

    TextEditingController* emailController() const { return m_email; }
    TextEditingController* passwordController() const { return m_password; }
    TextEditingController* emailCaptchaController() const { return m_emailCaptcha; }
    TextEditingController* imageCaptchaController() const { return m_imageCaptcha; }
    TextEditingController* accountController() const { return m_account; }
    TextEditingController* accountPwdController() const { return m_accountPwd; }
    TextEditingController* accountCaptchaController() const { return m_accountCaptcha; }

private:
    void applyLoginRule();
    void emailLoginDone(const RespEmailLogin& reply);
    void showAccountForm();
    void loginAuthorization();
    static void updateTradeAccount(const RespAccountLogin& reply);
    static void startSocket();
    static void goToMain();

    LoginState m_state;
    EventSubscription m_streamLogout;
    TextEditingController* m_email = nullptr;
    TextEditingController* m_password = nullptr;
    TextEditingController* m_emailCaptcha = nullptr;
    TextEditingController* m_imageCaptcha = nullptr;
    TextEditingController* m_account = nullptr;
    TextEditingController* m_accountPwd = nullptr;
    TextEditingController* m_accountCaptcha = nullptr;
};
