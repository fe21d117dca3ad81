#pragma once

#include <QString>

// The e-mail change form: the code button's count and label. Each opening starts afresh.
struct ModifyEmailState {
    static constexpr int kSeconds = 60;
    // Seconds left before the code button may be used again; 60 while no count runs.
    int countdown = kSeconds;
    // Empty for the translated "获取验证码", else "59S" down to "1S".
    QString codeButtonText;
    // Set once the change went through; the dialog closes.
    bool done = false;

    bool codeButtonEnabled() const { return countdown == kSeconds; }
};
