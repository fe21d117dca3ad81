#pragma once

#include <QVariant>

#include "pages/trade/algo/algo_dialog_model.h"
#include "widgets/route_dialog.h"

class QLabel;
class QPushButton;

// The confirmation of an algorithmic order: stock and side, kind, price and quantity, amount and,
// for a Trigger order, its condition and price. "确定" answers true after the dialog has closed,
// so the form submits once; the title bar's close and "取消" never submit.
class AlgoOrderDialog final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlgoOrderDialog)
public:
    AlgoOrderDialog(const AlgoDialogModel& model, bool buy, QWidget* parent = nullptr);
    ~AlgoOrderDialog() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void restyle();

    AlgoDialogModel m_model;
    bool m_buy = true;
    QList<std::pair<QLabel*, QString>> m_labels;  // label and its key
    QList<QLabel*> m_values;
    QLabel* m_side = nullptr;
    QLabel* m_price = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};
