#pragma once

#include <functional>

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QuickFormLogic;

// The rows of one quick-order form beside the order book of its stock: account, stock search,
// the fixed price kind, price and quantity with their steppers, the count, the quick buttons, the
// figures and the order button. The buy and sell pages own their logic and hand it in; this view
// reads it and calls it, nothing more.
class QuickFormView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickFormView)
public:
    QuickFormView(QuickFormLogic* logic, QWidget* parent = nullptr);
    ~QuickFormView() override;

    // Shows the form's state; `count` and `figures` are the side's own lines, already written.
    void refresh(const QString& count, const QString& figures);

    // A translated caption followed by ": " (the English tables carry their own colon).
    static QString caption(const QString& key);
    // `text` in the amber of the figures, for the count row's rich text.
    static QString amber(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Tab walks search, price, quantity and the four quick buttons (each taking its part) and
    // places the order from the last; Enter places it from the fields; Up and Down step them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* stepperRow(QLineEdit* field, const QString& name, std::function<void(bool)> step);
    void restyle();
    void chooseFirstSuggestion();

    QuickFormLogic* m_logic = nullptr;
    bool m_buy = true;
    // The Tab chain: search, price, quantity, then the quick buttons.
    QList<QWidget*> m_chain;
    QList<QLabel*> m_labels;
    QLineEdit* m_search = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_number = nullptr;
    QLabel* m_currency = nullptr;
    QLabel* m_priceKind = nullptr;
    QLabel* m_account = nullptr;
    QLabel* m_warn = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_figures = nullptr;
    QList<QPushButton*> m_parts;
    QList<QPushButton*> m_steppers;
    QPushButton* m_order = nullptr;
    QList<QPushButton*> m_bookPrices;
    QList<QLabel*> m_bookQtys;
    QList<QLabel*> m_bookNames;
    QLabel* m_limits = nullptr;
    QWidget* m_book = nullptr;
};
