#pragma once

#include <QList>

#include "common/base_logic.h"
#include "pages/setting/modify_phone_state.h"
#include "services/bean/reference_data.h"

class QTimer;

// The controller of the phone change form, owned by its dialog: the code sent to the account's
// own address with its 60-second count, the area code and the change itself, which is written
// to the stored user row. The count stops with the dialog.
class ModifyPhoneLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModifyPhoneLogic)
public:
    explicit ModifyPhoneLogic(QObject* parent = nullptr);
    ~ModifyPhoneLogic() override;

    const ModifyPhoneState& state() const { return m_state; }

    // More than 10 digits: the first 3, "****", the last 4; otherwise the first, "****", the last.
    static QString maskMobile(const QString& mobile);
    // The countries of the start-up lists, in their order.
    static QList<LoadCountryType> countries();

    void sendCode();
    void chooseArea(const LoadCountryType& country);
    void confirm(const QString& mobile, const QString& code);

private:
    void tick();

    ModifyPhoneState m_state;
    QTimer* m_timer = nullptr;
};
