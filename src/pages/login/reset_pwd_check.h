#pragma once

#include <QString>

// Why a password-reset form may not be sent yet: the first check that fails, in the order the
// forms run them (e-mail, code, new password, its repetition, the two alike).
enum class ResetPwdCheck {
    Passed,
    EmailEmpty,
    CodeEmpty,
    PasswordEmpty,
    ConfirmEmpty,
    Mismatch,
};

namespace ResetPwdChecks {

// The checks after the e-mail address, which the trade-password form does not test. "Empty" is no
// character at all: nothing is trimmed, and the length rule lives only in the hint.
ResetPwdCheck passwords(const QString& code, const QString& password, const QString& confirm);
// The same with the typed e-mail address first.
ResetPwdCheck withEmail(const QString& email, const QString& code, const QString& password, const QString& confirm);
// The translation key of the toast of a failed check; empty for Passed.
QString messageKey(ResetPwdCheck check);

}  // namespace ResetPwdChecks
