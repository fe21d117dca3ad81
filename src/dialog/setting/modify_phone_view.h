#pragma once

#include "dialog/setting/setting_change_dialog.h"
#include "pages/setting/modify_phone_logic.h"
#include "utils/eventbus/event_bus.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The phone change dialog (360 by 300): the masked account address the code goes to, the code
// with its count, the area code with its picker, the new number, and "确认修改". It closes by its
// close icon or after the change; a click outside does not close it.
class ModifyPhonePage final : public SettingChangeDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModifyPhonePage)
public:
    explicit ModifyPhonePage(QWidget* parent = nullptr);
    ~ModifyPhonePage() override;

    // The factory of the dialog route (no argument).
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    ModifyPhoneLogic& logic() const { return *m_logic; }

    void reject() override;

private:
    QLineEdit* input(const QString& name, const QSize& size, const QString& pattern);
    void showPicker();
    void refresh();
    void retranslate();

    ModifyPhoneLogic* m_logic = nullptr;
    EventSubscription m_closed;
    QList<QLabel*> m_labels;
    QLineEdit* m_mail = nullptr;
    QLineEdit* m_code = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_area = nullptr;
    QLineEdit* m_phone = nullptr;
    QPushButton* m_confirm = nullptr;
};
