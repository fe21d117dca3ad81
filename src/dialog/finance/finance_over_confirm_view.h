#pragma once

#include "dialog/finance/finance_dialog_base.h"

class QVariant;

// The early-termination confirmation letter: the customer's name, the termination day and the
// three figures in five paragraphs. A click outside closes it.
class FinanceOverConfirm final : public FinanceDialogBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceOverConfirm)
public:
    FinanceOverConfirm(const QVariantMap& letter, QWidget* parent = nullptr);
    ~FinanceOverConfirm() override;

    // {"realName", "stopDate", "currentMoney", "penaltyInterest", "drawTotal"}.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);
};
