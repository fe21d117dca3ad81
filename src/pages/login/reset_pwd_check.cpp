/*
 * Pure checks on the typed strings: each call returns the first failure as an enum value, which
 * messageKey turns into the key of a toast. No state is kept between calls.
 */
#include "pages/login/reset_pwd_check.h"

namespace ResetPwdChecks {

ResetPwdCheck passwords(const QString& code, const QString& password, const QString& confirm)
{
    if (code.isEmpty())
        return ResetPwdCheck::CodeEmpty;
    if (password.isEmpty())
        return ResetPwdCheck::PasswordEmpty;
    if (confirm.isEmpty())
        return ResetPwdCheck::ConfirmEmpty;
    // Reached only with both filled in, so two empty fields report PasswordEmpty, not Passed. The
    // comparison is exact: case and trailing spaces count.
    if (password != confirm)
        return ResetPwdCheck::Mismatch;
    return ResetPwdCheck::Passed;
}

ResetPwdCheck withEmail(const QString& email, const QString& code, const QString& password, const QString& confirm)
{
    return email.isEmpty() ? ResetPwdCheck::EmailEmpty : passwords(code, password, confirm);
}

QString messageKey(ResetPwdCheck check)
{
    switch (check) {
    case ResetPwdCheck::Passed:
        return {};
    case ResetPwdCheck::EmailEmpty:
        return QStringLiteral("请输入电子邮箱");
    case ResetPwdCheck::CodeEmpty:
        return QStringLiteral("请输入验证码");
    case ResetPwdCheck::PasswordEmpty:
        return QStringLiteral("请输入新密码");
    case ResetPwdCheck::ConfirmEmpty:
        return QStringLiteral("请再次输入新密码");
    case ResetPwdCheck::Mismatch:
        return QStringLiteral("两次输入的密码不一致");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

}  // namespace ResetPwdChecks
