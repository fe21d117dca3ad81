#pragma once

#include "dialog/setting/setting_change_dialog.h"
#include "pages/setting/modify_email_logic.h"
#include "utils/eventbus/event_bus.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The e-mail change dialog (360 by 300): the masked old address, the new address, the code sent
// to the new address with its count, and "确认修改". It closes by its close icon or after the
// change; a click outside does not close it. Its inputs and its count end with it.
class ModifyEmailPage final : public SettingChangeDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModifyEmailPage)
public:
    explicit ModifyEmailPage(QWidget* parent = nullptr);
    ~ModifyEmailPage() override;

    // The factory of the dialog route (no argument).
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    const ModifyEmailLogic& logic() const { return *m_logic; }

    void reject() override;

private:
    QLineEdit* input(const QString& name, const QSize& size);
    void refresh();
    void retranslate();

    ModifyEmailLogic* m_logic = nullptr;
    EventSubscription m_closed;
    QList<QLabel*> m_labels;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_mail = nullptr;
    QLineEdit* m_code = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_confirm = nullptr;
};
