#pragma once

#include "common/base_logic.h"
#include "pages/finance/finance_remind_dialog_state.h"

// The controller of the financing-expiry reminder: asks the server not to remind again.
class FinanceRemindDialogLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceRemindDialogLogic)
public:
    FinanceRemindDialogLogic(QString expireDate, qint64 applyId, QObject* parent = nullptr);
    ~FinanceRemindDialogLogic() override;

    const FinanceRemindDialogState& state() const { return m_state; }

    // "不再提醒": on success the reminder is finished; on failure the reply's msg is toasted and
    // the reminder stays, so the user may try again or close it.
    void financeExpireRemind();

private:
    FinanceRemindDialogState m_state;
};
