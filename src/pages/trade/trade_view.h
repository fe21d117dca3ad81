#pragma once

#include <QMap>
#include <QList>
#include <QWidget>

#include "pages/trade/trade_logic.h"
#include "widgets/screen_host.h"
#include "widgets/stock_chart_stack.h"

class ButtonSwitchPage;
class DensityFollower;
class OBTintIcon;
class OptionalListView;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TradeNewPage;
class TZKLineChart;
class TZMinuteLineChart;

// Page 3 of the main window: the compact watch list over the account box on the left; on the
// right the securities and options tabs. Securities: the order panel beside the chart panel of
// the chosen stock (the upper area, which the user may hide), then the record tabs by the user's
// flags. Everything it shows is the trade controller's state.
class TradePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradePage)
public:
    static constexpr int kUpperHeight = 486;
    static constexpr int kOrderPanelWidth = 590;
    // The record area's height under an upper area that gives way on a low window: every record
    // tab's head, column titles (two lines in English) and three records fit in it.
    static constexpr int kRecordsHeight = 200;

    explicit TradePage(QWidget* parent = nullptr);
    ~TradePage() override;

    TradeLogic& logic() const { return m_host.logic(); }
    TradeNewPage* orderPanel() const { return m_orderPanel; }
    OptionalListView* watchList() const { return m_watchList; }
    QWidget* upperArea() const { return m_upper; }
    QStackedWidget* chartStack() const { return m_charts; }
    TZMinuteLineChart* minuteChart() const { return m_charts->minuteChart(); }
    TZKLineChart* kLineChart() const { return m_charts->kLineChart(); }
    QStackedWidget* listPages() const { return m_listPages; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(const QString& part);
    void refreshTabs();
    void refreshHead();
    void refreshChartTabs();
    void refreshExpanded();
    // Fresh pages after a configuration of the tabs; each is made when first shown.
    void rebuildListPages();
    // Sets aside the pages made in `slots` (of the kinds `pages`).
    void parkPages(const QList<QWidget*>& slots, const QList<TradeTabPage>& pages);
    void ensureShownPages();
    void ensureWatchList();
    void fitWidths();
    // The upper area's height in the securities tab: its own where the record area keeps its
    // height below it, else what is left above that, down to the least its panels need; the
    // same for every record tab. The bars and the order panel's head follow the window's density.
    void fitUpper();
    void restyle();
    QWidget* buildOrderPanel(QWidget* parent);
    QWidget* buildChartPanel(QWidget* parent);
    QWidget* buildSecurities(QWidget* parent);
    QWidget* buildOptions(QWidget* parent);
    // The head row of a panel, `height` high at the top of its `column`: the accent bar, then what
    // the caller adds.
    QHBoxLayout* panelHead(QWidget* panel, QVBoxLayout* column, int height, int spacing);

    ScreenHost<TradeLogic> m_host{this, &TradePage::refresh};
    DensityFollower* m_density = nullptr;
    ButtonSwitchPage* m_topTabs = nullptr;
    QWidget* m_leftColumn = nullptr;
    QVBoxLayout* m_leftLayout = nullptr;
    OptionalListView* m_watchList = nullptr;
    QWidget* m_accountBox = nullptr;
    QStackedWidget* m_topPages = nullptr;
    QScrollArea* m_securitiesScroll = nullptr;
    QWidget* m_securities = nullptr;
    QWidget* m_upper = nullptr;
    TradeNewPage* m_orderPanel = nullptr;
    QLabel* m_orderTitle = nullptr;
    QWidget* m_orderHead = nullptr;
    QWidget* m_orderHeadLine = nullptr;
    QVBoxLayout* m_orderColumn = nullptr;
    QWidget* m_topBar = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_change = nullptr;
    QLabel* m_percent = nullptr;
    ButtonSwitchPage* m_chartTabs = nullptr;
    StockChartStack* m_charts = nullptr;
    ButtonSwitchPage* m_listTabs = nullptr;
    OBTintIcon* m_expand = nullptr;
    QStackedWidget* m_listPages = nullptr;
    QList<QWidget*> m_listSlots;
    // The kind of page each slot holds, and the pages set aside by a new layout of the tabs.
    QList<TradeTabPage> m_listSlotPages;
    QList<TradeTabPage> m_optionSlotPages;
    QMap<TradeTabPage, QWidget*> m_parked;
    QWidget* m_parking = nullptr;
    int m_builtGeneration = -1;
    ButtonSwitchPage* m_optionTabs = nullptr;
    QStackedWidget* m_optionPages = nullptr;
    QList<QWidget*> m_optionSlots;
};
