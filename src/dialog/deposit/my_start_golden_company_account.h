#pragma once

#include "widgets/route_dialog.h"

// The broker's receiving bank accounts, per bank and currency, as selectable text the customer can
// copy. It loads nothing and changes nothing; its close icon returns to the deposit notice.
class MyStartGoldenCompanyAccount final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyStartGoldenCompanyAccount)
public:
    explicit MyStartGoldenCompanyAccount(QWidget* parent = nullptr);
    ~MyStartGoldenCompanyAccount() override;

    // The factory of the dialog route; no argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBank(int index);
};
