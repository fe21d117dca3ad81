#pragma once

#include "common/base_logic.h"
#include "pages/setting/account_safety_state.h"

// The controller of the settings' account-safety tab: the algorithmic-trading switch, the
// automatic trade login (granted in its own dialog), the two password changes and the sign-out
// that follows them.
class AccountSafetyLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountSafetyLogic)
public:
    // The dialogs it opens; a click outside does not close them. The grant dialog takes the
    // current grant (bool) and answers with the new one; the password dialogs answer true once
    // the change went through.
    static inline const QString kAuthorizeDialog = QStringLiteral("authorize_trade");
    static inline const QString kModifyLoginPwdDialog = QStringLiteral("modify_login_pwd");
    static inline const QString kModifyTradePwdDialog = QStringLiteral("modify_trade_pwd");
    // The part redrawn when a switch changed.
    static inline const QString kPermissionsPart = QStringLiteral("permissions");

    explicit AccountSafetyLogic(QObject* parent = nullptr);
    ~AccountSafetyLogic() override;

    const AccountSafetyState& state() const { return m_state; }

    // Reads the stored user once per opening of the settings: switching tabs keeps the switches.
    void onInit() override;

    // Reads the session's trade login again (the view asks at every redraw).
    void readLoginType();

    // The tap on the algorithmic-trading switch: asks the server for the other state, or says
    // the switch is not available and sends nothing.
    void algoSwitch();
    void changeSwitch(bool on);
    // Opens the grant dialog with the current grant; its answer sets the switch.
    void authorizedAction(bool granted);
    void modifyTradePwd();
    void modifyLoginPwd();
    // After a password change: the session ends at the server (whatever it answers) and here.
    void loginOut();

    // The placeholders' buttons.
    void signInTradeAccount();
    void openAccount();

private:
    void openPasswordDialog(const QString& id);

    AccountSafetyState m_state;
};
