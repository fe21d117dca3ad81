#pragma once

#include "common/base_logic.h"
#include "pages/setting/basic_info_state.h"
#include "utils/eventbus/event_bus.h"

// The controller of the settings' basic-information tab: who is signed in, the masked phone
// number and e-mail address, and the logout.
class BasicInfoLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BasicInfoLogic)
public:
    // The change dialogs, opened without an argument; a click outside does not close them.
    static inline const QString kModifyEmailDialog = QStringLiteral("modify_email");
    static inline const QString kModifyPhoneDialog = QStringLiteral("modify_phone");
    // The part redrawn when the phone number or e-mail address changed.
    static inline const QString kContactsPart = QStringLiteral("contacts");

    explicit BasicInfoLogic(QObject* parent = nullptr);
    ~BasicInfoLogic() override;

    const BasicInfoState& state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // Signs out at the server, then on this machine. Without an answer from the server the user
    // is still signed out here (after its message), so nobody is kept in by a lost network.
    void loginOut();
    void modifyEmail();
    void modifyPhone();

private:
    // Copies the session's records from the main window's controller.
    void readSession();

    BasicInfoState m_state;
    EventSubscription streamBasic;
};
