#pragma once

#include <QVariant>

#include "widgets/route_dialog.h"

class QLabel;
class QPushButton;

// The warning shown instead of an algorithmic order's confirmation when one slice would carry
// more than the kind's limit. Its only button closes it; nothing is sent.
class TradeNumWarn final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNumWarn)
public:
    explicit TradeNumWarn(qint64 limitNum, QWidget* parent = nullptr);
    ~TradeNumWarn() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();

    qint64 m_limitNum = 0;
    QLabel* m_message = nullptr;
    QPushButton* m_ok = nullptr;
};
