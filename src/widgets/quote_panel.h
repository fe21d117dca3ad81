#pragma once

#include <QWidget>

class OBStockDetailView;
class OBStockGearMarket;
class OBStockHandicapView;
class QLabel;
class QuotePanelSource;

// The quote column of a stock, 320 px wide: the head (name, code, last price, change, the
// delayed-quote badge and the currency), the quote fields, the five-level book and the tick list.
// On a low window the book gives way (fewer levels), never the tick list's titles and first ticks.
// It reads a QuotePanelSource and keeps nothing of its own; the owner calls refresh when the
// quote changed and refreshDetails when deals arrived.
class QuotePanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuotePanel)
public:
    static constexpr int kWidth = 320;

    explicit QuotePanel(const QuotePanelSource& source, QWidget* parent = nullptr);

    void refresh();
    void refreshDetails();
    // Colours and texts of the theme and language in effect, then everything anew.
    void restyle();

    OBStockHandicapView* handicap() const { return m_handicap; }
    OBStockGearMarket* book() const { return m_book; }
    OBStockDetailView* details() const { return m_details; }

protected:
    bool event(QEvent* event) override;

private:
    // The book's height: its own where the column holds it above the tick list's least height,
    // else what is left, down to one level of each side.
    void fitBook();


    const QuotePanelSource& m_source;
    QLabel* m_name = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_change = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_delay = nullptr;
    QLabel* m_currency = nullptr;
    QWidget* m_divider = nullptr;
    OBStockHandicapView* m_handicap = nullptr;
    OBStockGearMarket* m_book = nullptr;
    OBStockDetailView* m_details = nullptr;
};
