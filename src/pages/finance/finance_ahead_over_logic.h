#pragma once

#include "common/base_logic.h"
#include "pages/finance/finance_ahead_over_state.h"

// The controller of the signing dialog of an early termination: the ticks, the letter and the
// signature.
class FinanceAheadOverLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceAheadOverLogic)
public:
    explicit FinanceAheadOverLogic(qint64 applyId, QObject* parent = nullptr);
    ~FinanceAheadOverLogic() override;

    const FinanceAheadOverState& state() const { return m_state; }

    void getProtocolOne(bool value);
    void getProtocolTwo(bool value);
    // The link: fetches the letter's figures and opens the letter. The tick stays as it is.
    void signLevelRecordDetail();
    // "同意并确认": refused while the letter is not accepted.
    void confirmSignLevelRecord();

private:
    FinanceAheadOverState m_state;
};
