#pragma once

#include "common/base_logic.h"
#include "pages/setting/modify_email_state.h"

class QTimer;

// The controller of the e-mail change form, owned by its dialog: the code sent to the new address
// with its 60-second count, and the change itself. The count stops with the dialog.
class ModifyEmailLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModifyEmailLogic)
public:
    explicit ModifyEmailLogic(QObject* parent = nullptr);
    ~ModifyEmailLogic() override;

    const ModifyEmailState& state() const { return m_state; }

    // The masked form: the first character, "****", then from the character before the at sign.
    static QString maskMail(const QString& mail);
    // The current masked address of the session's user.
    static QString currentMailNo();

    void sendCode(const QString& address);
    void confirm(const QString& address, const QString& code);

private:
    void startCountdown();
    void tick();

    ModifyEmailState m_state;
    QTimer* m_timer = nullptr;
};
