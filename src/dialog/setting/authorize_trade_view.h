#pragma once

#include "dialog/setting/setting_change_dialog.h"
#include "pages/setting/authorize_trade_logic.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The grant dialog of the automatic trade login (360 by 220): the trade password and the
// confirm button. It grants when the grant is off and withdraws it when on, and answers with the new grant;
// closed by its icon it answers nothing. A click outside does not close it.
class AuthorizeTradePage final : public SettingChangeDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthorizeTradePage)
public:
    AuthorizeTradePage(bool granted, QWidget* parent = nullptr);
    ~AuthorizeTradePage() override;

    // The factory of the dialog route; the argument is the current grant (bool).
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    AuthorizeTradeLogic& logic() const { return *m_logic; }

private:
    void refresh();
    void retranslate();

    AuthorizeTradeLogic* m_logic = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_confirm = nullptr;
};
