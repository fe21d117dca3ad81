#pragma once

#include <QVariant>

#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "widgets/order_confirm_dialog.h"

class QLabel;

// The confirmation of a limit order before it is sent: stock, side, price, quantity and amount,
// "取消" and "确定". "确定" answers true and closes the dialog, so the order form sends after the
// dialog is gone and one confirmation sends once. A click beside it does nothing.
class TradeConfirm final : public OrderConfirmDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeConfirm)
public:
    TradeConfirm(const TradeOrderModel& order, bool buy, QWidget* parent = nullptr);
    ~TradeConfirm() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

private:
    void restyle();

    TradeOrderModel m_order;
    QList<QLabel*> m_labels;
    QLabel* m_side = nullptr;
};
