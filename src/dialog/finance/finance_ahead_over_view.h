#pragma once

#include "dialog/finance/finance_dialog_base.h"
#include "pages/finance/finance_ahead_over_logic.h"
#include "widgets/screen_host.h"

class QCheckBox;
class QVariant;

// The signing of an early termination: the letter's link and its tick, the withdrawal tick and
// "同意并确认". A click outside does not close it; every close takes the controller along, so
// the next opening starts unticked.
class FinanceAheadOverPage final : public FinanceDialogBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceAheadOverPage)
public:
    explicit FinanceAheadOverPage(qint64 applyId, QWidget* parent = nullptr);
    ~FinanceAheadOverPage() override;

    // The record's id.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

private:
    void refresh(const QString& part);

    ScreenHost<FinanceAheadOverLogic> m_host;
    QCheckBox* m_one = nullptr;
    QCheckBox* m_two = nullptr;
};
