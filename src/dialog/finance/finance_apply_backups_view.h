#pragma once

#include "dialog/finance/finance_dialog_base.h"

class QVariant;

// The confirmation of a ratio change: "确定" answers true at once (the change is sent by the
// ratio-change dialog); the close icon answers nothing. A click outside does not close it.
class FinanceApplyBackups final : public FinanceDialogBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceApplyBackups)
public:
    explicit FinanceApplyBackups(QWidget* parent = nullptr);
    ~FinanceApplyBackups() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);
};
