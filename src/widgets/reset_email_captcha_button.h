#pragma once

#include <functional>
#include <memory>

#include <QAbstractButton>

#include "common/countdown_ticker.h"

class EmailCodeCountdown;
class TextEditingController;

// The outlined "获取验证码" button (80 by 26) of the password-reset dialogs: the same check and
// 60-second count as the login form's code link. The address comes from a field of the dialog or
// is given as text (the account's stored address). During the count it stays drawn as enabled and
// ignores presses. The count is the button's own and ends with it.
class ResetEmailCaptchaButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetEmailCaptchaButton)
public:
    // The address is the field's text at each press.
    ResetEmailCaptchaButton(std::function<void()> onTap, TextEditingController* controller,
                            QWidget* parent = nullptr, std::unique_ptr<CountdownTicker> ticker = {});
    // The address is `email`.
    ResetEmailCaptchaButton(std::function<void()> onTap, const QString& email, QWidget* parent = nullptr,
                            std::unique_ptr<CountdownTicker> ticker = {});
    ~ResetEmailCaptchaButton() override;

    const EmailCodeCountdown& countdown() const { return *m_countdown; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ResetEmailCaptchaButton(std::function<void()> onTap, TextEditingController* controller, const QString& email,
                            QWidget* parent, std::unique_ptr<CountdownTicker> ticker);
    void pressed();

    std::function<void()> m_onTap;
    TextEditingController* m_controller = nullptr;
    QString m_email;
    EmailCodeCountdown* m_countdown = nullptr;
};
