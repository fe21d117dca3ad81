#pragma once

#include <QSize>
#include <QString>

// What the login window shows. The typed texts live in the controller's text controllers.
struct LoginState {
    // Values of pageIndex; any value above kAccountForm shows the quick-login form too.
    static constexpr int kNoForm = 0;
    static constexpr int kEmailForm = 1;
    static constexpr int kAccountForm = 2;
    static constexpr int kQuickForm = 3;
    // Values of loginType.
    static constexpr int kByCode = 1;
    static constexpr int kByPassword = 2;

    int loginType = kByCode;
    // The "记住账号" tick box of password mode.
    bool isRememberAccount = false;
    int pageIndex = kEmailForm;
    bool emailLoginEnable = false;
    bool accountLoginEnable = false;
    // The e-mail field shows its error underline.
    bool isEmailError = false;
    // The masked address of the quick-login greeting.
    QString maskedEmail;
    // Check codes of the e-mail form and of the trade-account form.
    QString imageCaptcha;
    QString accountImageCaptcha;
    bool isEmailFocus = false;
    bool isPasswordHidden = true;
    bool isAccountPasswordHidden = true;
    // The id of the button that offers the other mode: "passwordLogin" in code mode,
    // "captchaLogin" in password mode.
    QString changeLoginBtn = QStringLiteral("passwordLogin");
    // The login window's size, which is also its minimum.
    QSize windowSize{620, 421};
};
