#pragma once

#include "common/base_logic.h"
#include "pages/setting/modify_pwd_state.h"
#include "utils/common/param_map.h"

// The controller of a password change dialog (login or trade password), owned by it. The client
// checks only that the three texts are there and that the new one is repeated; the server decides
// the rest. Passwords go as typed.
class ModifyPwdLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModifyPwdLogic)
public:
    explicit ModifyPwdLogic(PwdKind kind, QObject* parent = nullptr);
    ~ModifyPwdLogic() override;

    const ModifyPwdState& state() const { return m_state; }

    static PwdCheck check(const QString& oldPwd, const QString& newPwd, const QString& repeatPwd);
    // The translation key of a failed check; empty for Ok.
    static QString checkText(PwdCheck check);
    // The dialog's title key.
    static QString titleKey(PwdKind kind);

    // The request map: "oldPwd", "newPwd", "repeatNewPwd", and for the trade password the
    // "accountNo" of the session's trade account as it is now.
    ParamMap request(const QString& oldPwd, const QString& newPwd, const QString& repeatPwd) const;

    void confirm(const QString& oldPwd, const QString& newPwd, const QString& repeatPwd);

private:
    ModifyPwdState m_state;
};
