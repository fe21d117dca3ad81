#pragma once

#include "common/base_logic.h"
#include "pages/finance/contract_change_state.h"
#include "utils/eventbus/event_bus.h"

// The controller of the ratio-change dialog: the ratios on offer, the picked ratio's lines, and
// the change application after its confirmation.
class ContractChangeLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContractChangeLogic)
public:
    static inline const QString kConfirmDialog = QStringLiteral("finance_apply_backups");

    ContractChangeLogic(qint64 recordId, QString leverRate, QObject* parent = nullptr);
    ~ContractChangeLogic() override;

    void onInit() override;
    void onClose() override;

    const ContractChangeState& state() const { return m_state; }

    // "提交": the check, then the confirmation whose "确定" sends the change.
    void getPortConfirm();
    // The confirmation's "确定": sends {"rate": the picked ratio's Content}.
    void confirmChange();

private:
    ContractChangeState m_state;
    EventSubscription m_streamPort;
};
