#pragma once

#include <QVariant>

#include "widgets/route_dialog.h"

class QLabel;
class QPushButton;

// The yes-or-no question of the trade records (closing positions, cancelling orders): a title,
// a content text, "取消" and "确定"; "确定" answers true. Texts come translated from the caller.
class TradeDialog final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeDialog)
public:
    TradeDialog(const QString& title, const QString& content, QWidget* parent = nullptr);
    ~TradeDialog() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void restyle();

    QLabel* m_content = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};
