#pragma once

#include "dialog/finance/finance_dialog_base.h"
#include "pages/finance/finance_expire_way_logic.h"
#include "widgets/screen_host.h"

class RadioListTileSuper;
class QVariant;

// The expiry-method dialog: two radios (renew automatically, end at expiry) and "确定". It closes
// with the method the server took as its answer; a click outside does not close it. Every close
// takes the controller along, so the next opening starts from the record's own method.
class FinanceExpireWayPage final : public FinanceDialogBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceExpireWayPage)
public:
    FinanceExpireWayPage(qint64 recordId, int renewalType, QWidget* parent = nullptr);
    ~FinanceExpireWayPage() override;

    // {"id", "renewalType"} of the record.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

private:
    void refresh(const QString& part);

    ScreenHost<FinanceExpireWayLogic> m_host;
    QList<RadioListTileSuper*> m_radios;
};
