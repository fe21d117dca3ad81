#pragma once

#include "dialog/setting/setting_change_dialog.h"
#include "pages/setting/modify_pwd_logic.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The password change dialog (360 by 300), for the login or the trade password: the old
// password, the new one and its repetition, and "确认修改". After the change it closes and answers
// true; closed by its icon it answers nothing. A click outside does not close it.
class ModifyPwdPage final : public SettingChangeDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModifyPwdPage)
public:
    ModifyPwdPage(PwdKind kind, QWidget* parent = nullptr);
    ~ModifyPwdPage() override;

    // The factories of the two dialog routes (no argument).
    static RouteDialog* loginFromRoute(const QVariant& argument, QWidget* parent);
    static RouteDialog* tradeFromRoute(const QVariant& argument, QWidget* parent);

    ModifyPwdLogic& logic() const { return *m_logic; }

private:
    QLineEdit* input(const QString& name);
    void refresh();
    void retranslate();

    ModifyPwdLogic* m_logic = nullptr;
    QList<QLabel*> m_labels;
    QList<QLineEdit*> m_inputs;
    QPushButton* m_confirm = nullptr;
};
