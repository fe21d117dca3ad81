#pragma once

#include "services/bean/bank_card_models.h"
#include "widgets/route_dialog.h"

// The read-only view of an institution's account, as the card holds it.
class CardCheckOrganPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardCheckOrganPage)
public:
    explicit CardCheckOrganPage(const BankCardListModel& card, QWidget* parent = nullptr);
    ~CardCheckOrganPage() override;

    // Shows the card selected in the bank-card tab.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
