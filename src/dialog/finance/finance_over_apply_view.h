#pragma once

#include "dialog/finance/finance_dialog_base.h"

class QVariant;

// The early-termination request: the estimated principal, penalty and withdrawable funds, and
// "确定", which asks the records tab to file the request (that tab closes this on success).
// A click outside closes it.
class FinanceOverApply final : public FinanceDialogBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceOverApply)
public:
    FinanceOverApply(QString currentMoney, QString penaltyInterest, QString drawTotal, QWidget* parent = nullptr);
    ~FinanceOverApply() override;

    // {"currentMoney", "penaltyInterest", "drawTotal"}: numbers written with two decimals.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);
};
