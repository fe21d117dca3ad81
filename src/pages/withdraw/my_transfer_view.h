#pragma once

#include "pages/withdraw/my_transfer_logic.h"
#include "widgets/fund_dialog.h"
#include "widgets/screen_host.h"

class ChooseBoxPage;
class MyAlertButtonPage;
class MyAlertFieldPage;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The inner transfer dialog: the securities account, the accounts transferred from and to, the
// currency with the reference amount, the amount, a remark and the submit. A click outside does
// not close it; the close icon and a successful post do, and take the controller along.
class MyTransferPage final : public FundDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyTransferPage)
public:
    explicit MyTransferPage(QWidget* parent = nullptr);
    ~MyTransferPage() override;

    // The factory of the dialog route; no argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    MyTransferLogic& logic() const { return m_host.logic(); }

private:
    void refresh(const QString& part);
    // The drop-down rows show the value they were built with, so a new choice builds them anew.
    MyAlertButtonPage* accountRow(bool isOut, const QString& value);
    void transferClick(bool isOut);

    ScreenHost<MyTransferLogic> m_host{this, &MyTransferPage::refresh};
    QHBoxLayout* m_outHolder = nullptr;
    QHBoxLayout* m_inHolder = nullptr;
    MyAlertButtonPage* m_out = nullptr;
    MyAlertButtonPage* m_in = nullptr;
    ChooseBoxPage* m_hkd = nullptr;
    ChooseBoxPage* m_cnh = nullptr;
    QLabel* m_available = nullptr;
    MyAlertFieldPage* m_amount = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_submit = nullptr;
};
