#pragma once

#include "dialog/finance/finance_dialog_base.h"

class QVariant;

// The early-termination confirmation letter: the customer's name, the termination day and the
// three figures in five paragraphs. A click outside closes it, unless it was opened while signing.
class FinanceOverConfirm final : public FinanceDialogBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceOverConfirm)
public:
    FinanceOverConfirm(const QVariantMap& letter, QWidget* parent = nullptr);
    ~FinanceOverConfirm() override;

    // {"realName", "stopDate", "currentMoney", "penaltyInterest", "drawTotal"}, and
    // "keepOnOutsideTap" true when a click outside must leave it open.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);
};
