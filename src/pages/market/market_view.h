#pragma once

#include <QWidget>

#include "pages/market/market_logic.h"
#include "widgets/quote_list_table.h"
#include "widgets/screen_host.h"

class QTimer;
class QuoteCellDelegate;
class QuoteListBar;

// Page 0 of the main window: the market buttons, then one table of the chosen market's rows
// whose header and horizontal scroll bar move together with the rows. The table shows the
// universe's records through a model; a quote repaints its own row.
class MarketPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarketPage)
public:
    static constexpr int kRowPixels = QuoteListTable::kRowPixels;
    // Scrolling that has been quiet this long has ended.
    static constexpr int kScrollQuietMs = 120;

    explicit MarketPage(QWidget* parent = nullptr);
    ~MarketPage() override;

    MarketLogic& logic() const { return m_host.logic(); }
    QTableView* table() const { return m_table; }
    QuoteCellDelegate* delegate() const { return m_table->quoteDelegate(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const QString& part);
    void refreshButtons();
    void refreshColumns();
    void refreshStyle();
    void showDropDown(int index);

    ScreenHost<MarketLogic> m_host{this, &MarketPage::refresh};
    QuoteListBar* m_bar = nullptr;
    QuoteListTable* m_table = nullptr;
    QTimer* m_scrollQuiet = nullptr;
    int m_dropDownIndex = -1;
};
