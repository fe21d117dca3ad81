#pragma once

#include "dialog/finance/finance_dialog_base.h"
#include "pages/finance/contract_change_logic.h"
#include "widgets/screen_host.h"

class FinancePickerBox;
class QLabel;
class QVariant;

// The ratio-change dialog: the current ratio, the new ratio from a drop-down, the lines that go
// with it, and "提交" (with a confirmation). A click outside does not close it; the close icon
// and a successful change close it and take the controller along.
class ContractChangePage final : public FinanceDialogBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContractChangePage)
public:
    ContractChangePage(qint64 recordId, const QString& leverRate, QWidget* parent = nullptr);
    ~ContractChangePage() override;

    // {"id", "leverRate"} of the record.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

private:
    void refresh(const QString& part);
    void showPortChange();

    ScreenHost<ContractChangeLogic> m_host;
    FinancePickerBox* m_box = nullptr;
    QLabel* m_close = nullptr;
    QLabel* m_warn = nullptr;
    bool m_popShown = false;
    int m_picksSeen = 0;
};
