#pragma once

#include <QWidget>

#include "pages/stock/stock_logic.h"
#include "widgets/screen_host.h"
#include "widgets/stock_chart_stack.h"

class ButtonSwitchPage;
class OBClickImageAndTitleBtn;
class OBIconButton;
class OptionalListView;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QuotePanel;
class TZKLineChart;
class TZMinuteLineChart;

// Page 2 of the main window: the compact watch list on the left, the chart column in the middle
// (the chart head with its buttons, the period tabs and the minute or K-line chart) and the quote
// column on the right. Everything it shows is the stock controller's state.
class StockPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockPage)
public:
    explicit StockPage(QWidget* parent = nullptr);

    StockLogic& logic() const { return m_host.logic(); }
    QuotePanel* quotePanel() const { return m_quotePanel; }
    // The compact list, made once the watch-list controller exists; nullptr before.
    OptionalListView* watchList() const { return m_watchList; }
    QStackedWidget* chartStack() const { return m_charts; }
    TZMinuteLineChart* minuteChart() const { return m_charts->minuteChart(); }
    TZKLineChart* kLineChart() const { return m_charts->kLineChart(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(const QString& part);
    void refreshHead();
    // Fits the name and the session text into what the head row leaves them: the session text
    // whole where it can be, the name cut with "…" first.
    void fitHead();
    void fitTabs();
    void refreshTabs();
    void refreshButtons();
    void restyle();
    // The compact list needs the watch-list controller, which the watch-list page registers.
    void ensureWatchList();
    void fitWatchList();
    void openQuickOrder();

    ScreenHost<StockLogic> m_host{this, &StockPage::refresh};
    QHBoxLayout* m_columns = nullptr;
    OptionalListView* m_watchList = nullptr;
    QWidget* m_chartColumn = nullptr;
    OBIconButton* m_leftToggle = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_change = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_session = nullptr;
    QWidget* m_headBox = nullptr;
    // The head: the stock's figures, then the session text and the buttons; on one row, or on two
    // when one cannot show them (a narrow window with both side panels).
    QBoxLayout* m_head = nullptr;
    QHBoxLayout* m_headFigures = nullptr;
    QHBoxLayout* m_headTools = nullptr;
    // The texts before fitting.
    QString m_nameText;
    QString m_sessionText;
    OBClickImageAndTitleBtn* m_order = nullptr;
    OBIconButton* m_optional = nullptr;
    OBIconButton* m_fullScreen = nullptr;
    OBIconButton* m_rightToggle = nullptr;
    QWidget* m_headLine = nullptr;
    ButtonSwitchPage* m_tabs = nullptr;
    StockChartStack* m_charts = nullptr;
    QWidget* m_columnLine = nullptr;
    QuotePanel* m_quotePanel = nullptr;
};
