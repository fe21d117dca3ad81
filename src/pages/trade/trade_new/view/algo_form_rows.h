#pragma once

#include <QPointer>
#include <QWidget>

class MyAlertButtonPage;
class MyAlertFieldPage;
class QLabel;
class QPushButton;
class TextEditingController;
class TradeNewFormLogic;

// The algorithmic-order rows of the trade screen's buy and sell forms, under the stock search:
// the window "起止时间" (start and end open the time picker), the trigger condition and price
// (Trigger) and the price kind (TWAP, VWAP, locked for Trigger). Hidden for limit orders. The
// rival-level selector of a market price is made here too; the form puts it in the price field's
// place.
class AlgoFormRows final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlgoFormRows)
public:
    AlgoFormRows(TradeNewFormLogic* logic, const QString& prefix, QWidget* parent = nullptr);
    ~AlgoFormRows() override;

    // Shows the form's state.
    void refresh();
    // Lines the captions and fields up with the form's columns.
    void setColumns(int labelWidth, int fieldWidth);
    // Opens the order-kind list below `anchor`.
    void openKinds(QWidget* anchor);
    // The rival-level selector "交易价格", shown for a market price only.
    QWidget* marketSelector() const { return m_marketSlot; }
    // Whether the form shows the rival level in place of its price field.
    bool showsMarketPrice() const;

Q_SIGNALS:
    // The trigger-price field was made anew (a new language or number of decimals).
    void triggerFieldMade(QWidget* field);

private:
    void restyle();
    void rebuild();
    MyAlertButtonPage* selector(QWidget* slot, const QString& label, int fieldWidth, bool canClick, const char* name,
                                void (AlgoFormRows::*open)());
    // The condition's box: as wide as its longest choice needs, at most its usual width.
    int conditionWidth() const;
    void openConditions();
    void openPriceKinds();
    void openMarkets();

    TradeNewFormLogic* m_logic = nullptr;
    QString m_prefix;
    int m_labelWidth = 80;
    int m_fieldWidth = 200;
    // What the rows were made with; a change makes them anew.
    int m_builtDigits = -1;
    bool m_builtPriceKindOpens = true;
    QWidget* m_windowRow = nullptr;
    QWidget* m_triggerRow = nullptr;
    QWidget* m_conditionSlot = nullptr;
    QWidget* m_triggerSlot = nullptr;
    QWidget* m_priceKindSlot = nullptr;
    QWidget* m_marketSlot = nullptr;
    QLabel* m_windowLabel = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_end = nullptr;
    QPointer<MyAlertButtonPage> m_condition;
    QPointer<MyAlertFieldPage> m_triggerPrice;
    QPointer<MyAlertButtonPage> m_priceKind;
    QPointer<MyAlertButtonPage> m_market;
    TextEditingController* m_triggerText = nullptr;
};
