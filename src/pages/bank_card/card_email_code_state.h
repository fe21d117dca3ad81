#pragma once

#include <QString>

// What the two e-mail code dialogs of the card changes show: the address, the code as typed and
// the code button's countdown.
struct CardEmailCodeState {
    static constexpr int kIdleSeconds = 60;

    QString email;
    // The address as shown, with most of it starred.
    QString showEmail;
    QString sendCode;
    bool isCanSend = true;
    // The button's caption: the translation of "获取验证码", or the seconds left and "S".
    QString sendString;
    // Seconds left of the countdown; kIdleSeconds while none runs.
    int countdownTime = kIdleSeconds;
    // The save dialog toasts by the mode the form was opened in.
    bool isModify = false;

    // The button reacts only when no count runs and there is an address to send the code to.
    bool codeButtonActive() const;
};
