#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/account_safety_logic.h"

class QLabel;
class QPushButton;
class QStackedLayout;
class SettingModifyRow;

// The account-safety tab of the settings. With the trade account signed in: the two password
// rows with their "修改" buttons and the permission switches (automatic trade login, algorithmic
// trading); otherwise a placeholder. The controller is the one registered while the settings
// dialog is open, so the switches survive a change of tab.
class AccountSafetyPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountSafetyPage)
public:
    explicit AccountSafetyPage(QWidget* parent = nullptr);
    ~AccountSafetyPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildSafety();
    SettingModifyRow* passwordRow(const QString& name, const QString& labelKey);
    QWidget* buildSwitchRow(QWidget* parent, QLabel*& label, QPushButton*& toggle, const QString& name);
    void refresh();
    void retranslate();

    // Gone once the dialog has closed, while this page waits for its deletion.
    QPointer<AccountSafetyLogic> m_logic;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_safety = nullptr;
    QWidget* m_unLogin = nullptr;
    QWidget* m_unopen = nullptr;
    SettingModifyRow* m_tradePwd = nullptr;
    SettingModifyRow* m_loginPwd = nullptr;
    QLabel* m_grantLabel = nullptr;
    QLabel* m_algoLabel = nullptr;
    QPushButton* m_grantSwitch = nullptr;
    QPushButton* m_algoSwitch = nullptr;
};
