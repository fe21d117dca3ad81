#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TradeNewFormLogic;

// The algorithmic-order rows of the trade screen's buy and sell forms, under the order-kind
// selector: the window "起止时间" (start and end open the time picker), the trigger condition and
// price (Trigger), and the price kind with its rival level (TWAP, VWAP). Hidden for limit orders.
class AlgoFormRows final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlgoFormRows)
public:
    AlgoFormRows(TradeNewFormLogic* logic, const QString& prefix, QWidget* parent = nullptr);
    ~AlgoFormRows() override;

    // Shows the form's state.
    void refresh();
    // Lines the captions up with the form's caption column.
    void setLabelWidth(int width);
    // Opens the order-kind list below `anchor`.
    void openKinds(QWidget* anchor);

private:
    void restyle();
    // An edit of the trigger price, under the input rule of a limit price.
    void triggerEdited(const QString& text);

    TradeNewFormLogic* m_logic = nullptr;
    QWidget* m_windowRow = nullptr;
    QWidget* m_triggerRow = nullptr;
    QWidget* m_priceKindRow = nullptr;
    QLabel* m_windowLabel = nullptr;
    QLabel* m_triggerLabel = nullptr;
    QLabel* m_priceKindLabel = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_end = nullptr;
    QPushButton* m_condition = nullptr;
    QLineEdit* m_triggerPrice = nullptr;
    QPushButton* m_priceKind = nullptr;
    QPushButton* m_rival = nullptr;
};
