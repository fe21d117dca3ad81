#pragma once

#include <QVariant>

#include "widgets/order_confirm_dialog.h"

// The yes-or-no question of the trade records (closing positions, cancelling orders): a title,
// a content text, "取消" and "确定"; "确定" answers true. Texts come translated from the caller.
class TradeDialog final : public OrderConfirmDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeDialog)
public:
    TradeDialog(const QString& title, const QString& content, QWidget* parent = nullptr);
    ~TradeDialog() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

private:
    void restyle();
};
