#pragma once

#include <QString>

// The phone change form: the code button's count and label, and the chosen area code. Each
// opening starts afresh.
struct ModifyPhoneState {
    static constexpr int kSeconds = 60;
    // Seconds left before the code button may be used again; 60 while no count runs.
    int countdown = kSeconds;
    // Empty for the translated "获取验证码", else "59S" down to "1S".
    QString codeButtonText;
    // Without a "+"; "86" at first.
    QString areaCode = QStringLiteral("86");
    // Empty for the translated "中国", else the chosen row's name as the list writes it.
    QString areaName;
    // The account's address the code goes to; the code button waits for a valid one.
    QString mail;
    QString mailNo;
    // Set once the change went through; the dialog closes.
    bool done = false;

    bool mailKnown() const;
    bool codeButtonEnabled() const { return countdown == kSeconds && mailKnown(); }
};
