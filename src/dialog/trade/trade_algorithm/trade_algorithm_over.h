#pragma once

#include <QVariant>

#include "widgets/route_dialog.h"

// The question before an algorithmic order is stopped: terminate, or terminate and cancel its
// open orders. "确认" answers true and closes; "关闭" and the close answer nothing. Its texts are
// Chinese in every language.
class TradeAlgorithmOver final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeAlgorithmOver)
public:
    TradeAlgorithmOver(bool withRevocation, QWidget* parent = nullptr);
    ~TradeAlgorithmOver() override;

    static RouteDialog* overFromRoute(const QVariant& argument, QWidget* parent);
    static RouteDialog* revocationFromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
