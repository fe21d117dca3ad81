#pragma once

#include <QVariant>

#include "services/bean/order_rule_models.h"
#include "widgets/route_dialog.h"

class QGridLayout;
class QLabel;

// The details of one algorithmic order in two columns of label and value; the trigger rows only
// for a Trigger order. The title bar's close is the only way out.
class TradeAlgorithmDetailPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeAlgorithmDetailPage)
public:
    explicit TradeAlgorithmDetailPage(const TradeAlgorithmDetail& row, QWidget* parent = nullptr);
    ~TradeAlgorithmDetailPage() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();
    // A label and its value at the foot of `column`; the value.
    QLabel* addRow(QGridLayout* column, const QString& key, const QString& value, const QString& name);

    QList<std::pair<QLabel*, QString>> m_labels;
};
