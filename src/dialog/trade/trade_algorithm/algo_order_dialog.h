#pragma once

#include <QVariant>

#include "pages/trade/algo/algo_dialog_model.h"
#include "widgets/order_confirm_dialog.h"

class QLabel;

// The confirmation of an algorithmic order: stock and side, kind, price and quantity, amount and,
// for a Trigger order, its condition and price. "确定" answers true after the dialog has closed,
// so the form submits once; the title bar's close and "取消" never submit.
class AlgoOrderDialog final : public OrderConfirmDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlgoOrderDialog)
public:
    AlgoOrderDialog(const AlgoDialogModel& model, bool buy, QWidget* parent = nullptr);
    ~AlgoOrderDialog() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

private:
    void restyle();

    AlgoDialogModel m_model;
    QList<std::pair<QLabel*, QString>> m_labels;  // label and its key
};
