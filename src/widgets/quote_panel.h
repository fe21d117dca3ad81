#pragma once

#include <QWidget>

class OBStockDetailView;
class OBStockGearMarket;
class OBStockHandicapView;
class QHBoxLayout;
class QLabel;
class QuotePanelSource;

// The quote column of a stock, 320 px wide: the head (name, code, last price, change, the
// delayed-quote badge and the currency), the quote fields, the five-level book and the tick list.
// Where the column is low, the tick list's rows beyond its first ticks and the book's flexible
// space give way first, then the lines close up to what their text needs; every figure still
// shows. How far they close up is the column's own density, fitted to the column's height (a
// stock page's chart and head take their share first): it is not the window's density
// (LowWindow), which the column neither reads nor follows.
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
    // The column's own density: 0 as the lines are drawn, up to kDensestColumn closed up.
    static constexpr int kDensestColumn = 3;
    int columnDensity() const { return m_density; }

protected:
    bool event(QEvent* event) override;

private:
    // The book's height: its own where the column holds it above the tick list's least height,
    // else what is left, down to what its ten lines need. Where even that is more than the
    // column has, lines close up to their text: the book's first, then the quote fields', then
    // the head's padding, as far as the column needs.
    void fitColumn();
    void setDensity(int density);
    // The pixels that lines closed up at `density` save, 0 at 0.
    int densitySaving(int density) const;

    const QuotePanelSource& m_source;
    QHBoxLayout* m_head = nullptr;
    // 0 as the lines are drawn where the column has room; up to kDensestColumn closed up.
    int m_density = 0;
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
