#pragma once

#include <functional>
#include <memory>

#include <QAbstractButton>

#include "common/countdown_ticker.h"

class EmailCodeCountdown;
class TextEditingController;

// The "获取验证码" link beside the e-mail code field of the login form: a press checks the address
// in the e-mail field, starts the 60-second count shown in its caption and then calls `onTap`,
// which sends the request. Presses during the count do nothing. The count is the button's own and
// ends with it.
class LoginEmailCaptchaButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginEmailCaptchaButton)
public:
    // `ticker` replaces the one-second timer (tests pass a clock of their own).
    LoginEmailCaptchaButton(TextEditingController* email, std::function<void()> onTap, QWidget* parent = nullptr,
                            std::unique_ptr<CountdownTicker> ticker = {});
    ~LoginEmailCaptchaButton() override;

    const EmailCodeCountdown& countdown() const { return *m_countdown; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pressed();

    TextEditingController* m_email = nullptr;
    std::function<void()> m_onTap;
    EmailCodeCountdown* m_countdown = nullptr;
};
