#pragma once

#include <QList>
#include <QString>

#include "widgets/route_dialog.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

// What the confirmations and questions of the trade share: a frameless modal dialog on the tip
// background, its rows in the trade colours (keys, values, the price, the side in the buy or sell
// colour), and "取消" and "确定" below. "确定" answers true and closes the dialog, so whoever opened it sends
// afterwards, once; it holds the focus when the dialog shows.
class OrderConfirmDialog : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderConfirmDialog)
public:
    ~OrderConfirmDialog() override;

protected:
    OrderConfirmDialog(const QString& objectName, bool buy, QWidget* parent);

    // The labels of the rows, in the dialog's font: a key, a value, the price and the side.
    QLabel* addKey(const QString& name);
    QLabel* addValue(const QString& name, const QString& text);
    QLabel* addPrice(const QString& name, const QString& text);
    QLabel* addSide(const QString& name, const QString& text = {});
    // "取消" and "确定", named `<prefix>cancel` and `<prefix>ok`; the dialog lays them out.
    void addButtons(const QString& prefix);
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }
    // The buttons at full width in a row `top` below the rows.
    QHBoxLayout* buttonRow(const QString& prefix, int top);
    // The colours of the rows and the buttons' texts and colours; the texts of the rows are the
    // dialog's own.
    void restyleFrame();
    bool isBuy() const { return m_buy; }

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label(const QString& name, const QString& text);

    bool m_buy = true;
    QList<QLabel*> m_keys;
    QList<QLabel*> m_values;
    QLabel* m_side = nullptr;
    QLabel* m_price = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};
