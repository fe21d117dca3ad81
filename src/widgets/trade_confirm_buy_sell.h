#pragma once

#include <QVariant>

#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "widgets/route_dialog.h"

class QLabel;
class QPushButton;

// The confirmation of a limit order before it is sent: stock, side, price, quantity and amount,
// "取消" and "确定". "确定" answers true and closes the dialog, so the order form sends after the
// dialog is gone and one confirmation sends once. A click beside it does nothing.
class TradeConfirm final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeConfirm)
public:
    TradeConfirm(const TradeOrderModel& order, bool buy, QWidget* parent = nullptr);
    ~TradeConfirm() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void restyle();

    TradeOrderModel m_order;
    bool m_buy = true;
    QList<QLabel*> m_labels;
    QList<QLabel*> m_values;
    QLabel* m_side = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_amount = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};
