#pragma once

#include "common/base_logic.h"
#include "pages/finance/finance_expire_way_state.h"

// The controller of the expiry-method dialog: the radio picked and its save.
class FinanceExpireWayLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceExpireWayLogic)
public:
    FinanceExpireWayLogic(qint64 recordId, int renewalType, QObject* parent = nullptr);
    ~FinanceExpireWayLogic() override;

    const FinanceExpireWayState& state() const { return m_state; }

    void getChange(int value);
    // "确定": sends the shown method, so an untouched dialog sends the record's own.
    void renewalLevelRecord();

private:
    FinanceExpireWayState m_state;
};
