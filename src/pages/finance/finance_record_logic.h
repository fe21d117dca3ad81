#pragma once

#include <functional>

#include "common/base_logic.h"
#include "pages/finance/finance_record_rules.h"
#include "pages/finance/finance_record_state.h"
#include "utils/eventbus/event_bus.h"

// The controller of the financing records tab: loads the applications and contracts, keeps the
// selection and its last trade date, and opens the contract dialogs the action row allows.
class FinanceRecordLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceRecordLogic)
public:
    static inline const QString kOverApplyDialog = QStringLiteral("finance_over_apply");
    static inline const QString kOverConfirmDialog = QStringLiteral("finance_over_confirm");
    static inline const QString kAheadOverDialog = QStringLiteral("finance_ahead_over");
    static inline const QString kContractChangeDialog = QStringLiteral("finance_contract_change");
    static inline const QString kExpireWayDialog = QStringLiteral("finance_expire_way");

    explicit FinanceRecordLogic(QObject* parent = nullptr);
    ~FinanceRecordLogic() override;

    void onInit() override;
    void onClose() override;

    const FinanceRecordState& state() const { return m_state; }

    void queryFinanceRecord(bool withLoading = true);
    void onClickModel(qint64 id);
    FinanceActionRow actionRow() const;

    void firstButtonAction();
    void secondButtonAction();
    void thirdButtonAction();
    // "查看确认书" of a terminated contract.
    void letterAction();
    // The confirmation of the termination request dialog; `onDone` closes that dialog on success.
    void stopLevelRecord(std::function<void()> onDone);
    // The expiry-method dialog saved `value` for the selected record.
    void expireWaySaved(int value);

private:
    void queryLastTradeDate(qint64 id);
    RespFinanceRecord* selected();

    FinanceRecordState m_state;
    EventSubscription m_streamFinance;
    EventSubscription m_streamLanguage;
    // Tags the date query: a reply to an older one, or for a record no longer selected, is dropped.
    quint64 m_dateTicket = 0;
};
