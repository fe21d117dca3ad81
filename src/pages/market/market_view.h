#pragma once

#include <vector>

#include <QWidget>

#include "pages/market/market_logic.h"
#include "widgets/screen_host.h"

class OBChooseMarketBtn;
class QPropertyAnimation;
class QTableView;
class QTimer;
class QuoteCellDelegate;
class QuoteTableModel;

// Page 0 of the main window: the market buttons, then one table of the chosen market's rows
// whose header and horizontal scroll bar move together with the rows. The table shows the
// universe's records through a model; a quote repaints its own row.
class MarketPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarketPage)
public:
    // The table's rows are whole pixels; the controller's row rules count in the design's 36.8.
    static constexpr int kRowPixels = 37;
    // Scrolling that has been quiet this long has ended.
    static constexpr int kScrollQuietMs = 120;

    explicit MarketPage(QWidget* parent = nullptr);
    ~MarketPage() override;

    MarketLogic& logic() const { return m_host.logic(); }
    QTableView* table() const { return m_table; }
    QuoteCellDelegate* delegate() const { return m_delegate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const QString& part);
    void refreshButtons();
    void refreshColumns();
    void refreshStyle();
    void showDropDown(int index);
    void scrollTo(double offset, bool animate);
    void reportGeometry();
    double designOffset() const;

    ScreenHost<MarketLogic> m_host{this, &MarketPage::refresh};
    std::vector<OBChooseMarketBtn*> m_buttons;
    QWidget* m_lineTop = nullptr;
    QWidget* m_lineBottom = nullptr;
    QTableView* m_table = nullptr;
    QuoteTableModel* m_model = nullptr;
    QuoteCellDelegate* m_delegate = nullptr;
    QTimer* m_scrollQuiet = nullptr;
    QPropertyAnimation* m_scrollAnimation = nullptr;
    int m_pressedRow = -1;
    int m_dropDownIndex = -1;
};
