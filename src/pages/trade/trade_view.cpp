#include "pages/trade/trade_view.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controls/button_switch_options.h"
#include "common/controls/control_colors.h"
#include "common/quote_panel_format.h"
#include "common/stock_watch_list.h"
#include "pages/trade/trade_account/trade_account_view.h"
#include "pages/trade/trade_chart_head_view.h"
#include "pages/trade/trade_new/trade_new_view.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "pages/trade/trade_tab_view.h"
#include "utils/translation/translator.h"
#include "widgets/button_switch_page.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/keep_alive_page.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/low_window.h"
#include "widgets/ob_tint_icon.h"
#include "widgets/optional_list_view.h"
#include "widgets/quote_panel_text.h"
#include "widgets/theme_role.h"

namespace {
namespace trade_view {

constexpr int kOrderBoxHeight = 453;
constexpr int kTabWidth = 140;

ColorRef lineColor()
{
    return ColorRef::key("COLOR_111111_EEF1F3");
}

// The look of the screen's tab bars; the chart tabs lie on a transparent ground.
ButtonSwitchOptions tabOptions(const QStringList& labels, int selected, qreal width, qreal height)
{
    ButtonSwitchOptions options;
    options.labels = labels;
    options.selectedIndex = selected;
    options.itemWidth = width;
    options.itemHeight = height;
    options.borderWidth = 0;
    options.background = ColorRef::key("COLOR_1E1F22_FFFFFF");
    options.labelColor = ColorRef::key("#COLOR_C5CDD8_555555");
    options.selectedBackground = ColorRef::key("#COLOR_2A2E34_F9F0E5");
    options.selectedLabelColor = ColorRef::key("#COLOR_FCBD31_DD8A06");
    return options;
}

QWidget* accentBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setFixedSize(3, 14);
    ThemeRole::setBackground(bar, ControlColors::accent());
    return bar;
}

QWidget* line(QWidget* parent, bool vertical, int width)
{
    auto* l = new QWidget(parent);
    if (vertical)
        l->setFixedWidth(width);
    else
        l->setFixedHeight(width);
    ThemeRole::setBackground(l, lineColor());
    return l;
}

// A layout on `owner` (or none yet) that lays its items edge to edge, without gaps.
template <class Box>
Box* tight(QWidget* owner = nullptr)
{
    auto* box = new Box(owner);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}

QWidget* named(QWidget* parent, const QString& name)
{
    auto* part = new QWidget(parent);
    part->setObjectName(name);
    return part;
}

// One empty slot per page in `stack`; a page is made in its slot when it first shows.
void addSlots(QStackedWidget* stack, QList<QWidget*>& slots, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        auto* slot = new QWidget(stack);
        slot->setLayout(new QVBoxLayout);
        slot->layout()->setContentsMargins(0, 0, 0, 0);
        stack->addWidget(slot);
        slots.append(slot);
    }
}

void dropSlots(QList<QWidget*>& slots)
{
    qDeleteAll(slots);
    slots.clear();
}

}  // namespace trade_view
}  // namespace

TradePage::TradePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradePage"));
    m_density = new DensityFollower(this, [this](Density) { fitUpper(); });
    ThemeRole::set(this, ThemeRole::page);
    setAttribute(Qt::WA_StyledBackground);
    const TradeState& s = logic().state();

    auto* column = trade_view::tight<QVBoxLayout>(this);
    auto* topBar = new QWidget(this);
    topBar->setFixedHeight(LowWindow::kTradeTopBar.full);
    m_topBar = topBar;
    auto* topRow = new QHBoxLayout(topBar);
    topRow->setContentsMargins(0, 0, 0, 0);
    m_topTabs = new ButtonSwitchPage(trade_view::tabOptions(s.topTitles, s.topIndex, 100, LowWindow::kTradeTopBar.full),
                                     [this](int index) { logic().changeTopType(index); }, topBar);
    m_topTabs->setObjectName(QStringLiteral("trade_top_tabs"));
    topRow->addWidget(m_topTabs);
    topRow->addStretch(1);
    column->addWidget(topBar);
    column->addWidget(trade_view::line(this, false, 2));

    auto* body = trade_view::tight<QHBoxLayout>();
    m_leftColumn = trade_view::named(this, QStringLiteral("trade_left_column"));
    m_leftLayout = trade_view::tight<QVBoxLayout>(m_leftColumn);
    m_leftLayout->addStretch(1);
    // The account box under the watch list.
    m_accountBox = new TradeAccountPage(m_leftColumn);
    m_accountBox->setObjectName(QStringLiteral("trade_account_box"));
    m_leftLayout->addWidget(m_accountBox);
    body->addWidget(m_leftColumn);

    m_topPages = new QStackedWidget(this);
    m_topPages->setObjectName(QStringLiteral("trade_top_pages"));
    m_topPages->addWidget(buildSecurities(m_topPages));
    m_topPages->addWidget(buildOptions(m_topPages));
    body->addWidget(m_topPages, 1);
    column->addLayout(body, 1);

    new ControlWatch(this, [this] { restyle(); });
    ensureWatchList();
    fitWidths();
    refresh(QString());
}

TradePage::~TradePage() = default;

QHBoxLayout* TradePage::panelHead(QWidget* panel, QVBoxLayout* column, int height, int spacing)
{
    auto* box = new QWidget(panel);
    box->setFixedHeight(height);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(spacing);
    QWidget* accent = trade_view::accentBar(panel);
    row->addWidget(accent, 0, Qt::AlignVCenter);
    column->addWidget(box);
    return row;
}

QWidget* TradePage::buildSecurities(QWidget* parent)
{
    // On a window too low for the upper area's least and a record tab's least height together
    // (lower than the 667 pixels a 1280 x 720 display gives), the tab scrolls up and down rather
    // than laying one over the other; where they fit it never scrolls.
    m_securitiesScroll = new QScrollArea(parent);
    m_securitiesScroll->setObjectName(QStringLiteral("trade_securities_scroll"));
    ListDragScroll::enable(m_securitiesScroll);
    m_securitiesScroll->setFrameShape(QFrame::NoFrame);
    m_securitiesScroll->setWidgetResizable(true);
    m_securitiesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_securitiesScroll->viewport()->setAutoFillBackground(false);
    m_securitiesScroll->installEventFilter(this);
    QWidget* page = trade_view::named(m_securitiesScroll, QStringLiteral("trade_securities"));
    m_securities = page;
    page->installEventFilter(this);
    auto* column = trade_view::tight<QVBoxLayout>(page);

    m_upper = trade_view::named(page, QStringLiteral("trade_upper_area"));
    m_upper->setFixedHeight(kUpperHeight);
    auto* upper = trade_view::tight<QHBoxLayout>(m_upper);
    upper->addWidget(buildOrderPanel(m_upper));
    upper->addWidget(trade_view::line(m_upper, true, 2));
    upper->addWidget(buildChartPanel(m_upper), 1);
    column->addWidget(m_upper);
    column->addWidget(trade_view::line(page, false, 2));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 10, 0);
    m_listTabs = new ButtonSwitchPage(trade_view::tabOptions({}, 0, trade_view::kTabWidth, LowWindow::kTradeRecordTabs.full),
                                      [this](int index) { logic().changeListType(index); }, page);
    m_listTabs->setObjectName(QStringLiteral("trade_list_tabs"));
    bar->addWidget(m_listTabs);
    bar->addStretch(1);
    m_expand = new OBTintIcon(QStringLiteral("assets/images/icon_expand_more.svg"), 20,
                              ColorRef::key("#COLOR_C5CDD8_555555"), [this] { logic().changeTradeTypeList(); },
                              page);
    m_expand->setObjectName(QStringLiteral("trade_expand_button"));
    bar->addWidget(m_expand);
    column->addLayout(bar);
    column->addWidget(trade_view::line(page, false, 1));
    m_listPages = new QStackedWidget(page);
    m_listPages->setObjectName(QStringLiteral("trade_list_pages"));
    m_listPages->installEventFilter(this);
    column->addWidget(m_listPages, 1);
    m_securitiesScroll->setWidget(page);
    return m_securitiesScroll;
}

QWidget* TradePage::buildOrderPanel(QWidget* parent)
{
    QWidget* panel = trade_view::named(parent, QStringLiteral("trade_order_panel"));
    panel->setFixedWidth(kOrderPanelWidth);
    auto* column = trade_view::tight<QVBoxLayout>(panel);
    QHBoxLayout* header = panelHead(panel, column, LowWindow::kTradePanelHead.full, 8);
    m_orderHead = header->parentWidget();
    m_orderTitle = QuotePanelText::label(panel, QStringLiteral("trade_order_title"), Qt::AlignLeft | Qt::AlignVCenter);
    ThemeRole::setText(m_orderTitle, TradeColorTool::titleColor());
    header->addWidget(m_orderTitle);
    header->addStretch(1);
    m_orderColumn = column;
    m_orderHeadLine = trade_view::line(panel, false, 1);
    column->addWidget(m_orderHeadLine);
    m_orderPanel = new TradeNewPage(panel);
    // Its full height where the upper area has its own; lower, the form's rows scroll above the
    // order button.
    m_orderPanel->setMaximumHeight(trade_view::kOrderBoxHeight);
    // A stock picked in a form's search field goes the way of every choice on this screen.
    connect(m_orderPanel, &TradeNewPage::stockChosen, this, [this](const QString& code) { logic().clickOptionList(code); });
    column->addWidget(m_orderPanel, 1);
    return panel;
}

QWidget* TradePage::buildChartPanel(QWidget* parent)
{
    QWidget* panel = trade_view::named(parent, QStringLiteral("trade_chart_panel"));
    auto* column = trade_view::tight<QVBoxLayout>(panel);
    QWidget* accent = trade_view::accentBar(panel);
    auto* head = new TradeChartHeadView(accent, panel);
    m_code = head->code();
    m_name = head->name();
    for (QLabel* label : {m_code, m_name})
        ThemeRole::setText(label, TradeColorTool::titleColor());
    m_price = head->price();
    m_change = head->change();
    m_percent = head->percent();
    column->addWidget(head);

    const TradeState& s = logic().state();
    ButtonSwitchOptions chartTabs = trade_view::tabOptions(s.kChartType, s.kChartSelectedType, 60, 26);
    chartTabs.radius = 2;
    chartTabs.background = ColorRef::fixed(0x00000000);
    m_chartTabs = new ButtonSwitchPage(chartTabs, [this](int index) { logic().changeKChartType(index); }, panel);
    m_chartTabs->setObjectName(QStringLiteral("trade_chart_tabs"));
    auto* tabsRow = new QHBoxLayout;
    tabsRow->setContentsMargins(10, 10, 10, 10);
    tabsRow->addWidget(m_chartTabs);
    tabsRow->addStretch(1);
    column->addLayout(tabsRow);

    m_charts = new StockChartStack(QStringLiteral("trade"), KLineChartPanes{80, 100, 0.13}, false, panel);
    column->addWidget(m_charts, 1);
    return panel;
}

QWidget* TradePage::buildOptions(QWidget* parent)
{
    QWidget* page = trade_view::named(parent, QStringLiteral("trade_options"));
    auto* column = trade_view::tight<QVBoxLayout>(page);
    const TradeState& s = logic().state();
    m_optionTabs = new ButtonSwitchPage(trade_view::tabOptions(s.optionTitles, s.optionSelectedType, trade_view::kTabWidth, LowWindow::kTradeRecordTabs.full),
                                        [this](int index) { logic().changeOptionListType(index); }, page);
    m_optionTabs->setObjectName(QStringLiteral("trade_option_tabs"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_optionTabs);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(trade_view::line(page, false, 1));
    m_optionPages = new QStackedWidget(page);
    m_optionPages->setObjectName(QStringLiteral("trade_option_pages"));
    column->addWidget(m_optionPages, 1);
    return page;
}

void TradePage::ensureWatchList()
{
    if (m_watchList || !StockWatchList::current())
        return;
    m_watchList = new OptionalListView([this](const StockInfo& stock) { logic().watchListClick(stock.innerCode); },
                                       m_leftColumn,
                                       [this](const StockInfo& stock) { logic().watchListDoubleClick(stock); });
    m_watchList->setObjectName(QStringLiteral("trade_watch_list"));
    m_leftLayout->insertWidget(0, m_watchList, 1);
    // The stretch that held the place goes.
    delete m_leftLayout->takeAt(1);
    fitWidths();
}

void TradePage::fitWidths()
{
    const int fifth = (window() ? window()->width() : width()) / 5;
    m_leftColumn->setFixedWidth(fifth + 2);
    if (m_watchList)
        m_watchList->setListWidth(fifth);
    ButtonSwitchOptions top = m_topTabs->options();
    // Half the left column each, or what the longer title needs ("Securities Trading").
    const QFontMetrics metrics(ControlPaint::font(this, int(top.textSelectedSize), true));
    int title = 0;
    for (const QString& label : top.labels)
        title = std::max(title, metrics.horizontalAdvance(Translator::tr(label)) + 16);
    const qreal item = std::max((fifth + 2) / 2.0, qreal(title));
    if (!qFuzzyCompare(top.itemWidth, item)) {
        top.itemWidth = item;
        m_topTabs->setOptions(top);
    }
}

void TradePage::fitUpper()
{
    if (!m_securities || !m_listPages)
        return;
    // The scroll area scrolls up and down only: across, it asks for what the tab needs, as the
    // tab itself did, so that the panels give way side by side as they did without it.
    m_securitiesScroll->setMinimumWidth(m_securities->minimumSizeHint().width());
    // A low window stands the tab bars lower, and the order panel's head joins the line of the
    // buy and sell tabs.
    const bool low = m_density->isLow();
    const int head = m_density->pick(LowWindow::kTradePanelHead);
    if (m_orderHead->height() != head || m_orderHead->minimumHeight() != head)
        m_orderHead->setFixedHeight(head);
    if (low && m_orderHead->parentWidget() != m_orderPanel) {
        // As wide as its title there, not wider.
        m_orderHead->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        m_orderPanel->setLeadingHead(m_orderHead);
        m_orderHeadLine->hide();
    } else if (!low && m_orderHead->parentWidget() == m_orderPanel) {
        m_orderHead->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_orderColumn->insertWidget(0, m_orderHead);
        m_orderHeadLine->show();
    }

    const int topHeight = m_density->pick(LowWindow::kTradeTopBar);
    if (m_topBar->height() != topHeight || m_topBar->minimumHeight() != topHeight) {
        m_topBar->setFixedHeight(topHeight);
        ButtonSwitchOptions top = m_topTabs->options();
        top.itemHeight = topHeight;
        m_topTabs->setOptions(top);
    }
    const int tabHeight = m_density->pick(LowWindow::kTradeRecordTabs);
    ButtonSwitchOptions tabs = m_listTabs->options();
    if (!qFuzzyCompare(tabs.itemHeight, qreal(tabHeight))) {
        tabs.itemHeight = tabHeight;
        m_listTabs->setOptions(tabs);
    }
    // Each record tab's least height holds its head rows, its column titles and three records.
    // The tab shown holds the record area to it (the others lie hidden), so its records are never
    // pressed together; a tab that needs more than the window leaves scrolls with the screen.
    const QWidget* shown = m_listPages->currentWidget();
    const int lists = shown ? shown->minimumSizeHint().height() : 0;
    if (m_listPages->minimumHeight() != lists)
        m_listPages->setMinimumHeight(lists);
    // The tab bar's row and the lines around it, as the tab's layout lays them.
    const int bar = std::max(tabHeight + 3, m_securities->layout()->minimumSize().height() - m_upper->minimumHeight() - lists);
    // The least the panels need: the order panel's head and form, the chart's head and tabs.
    const int least = m_upper->minimumSizeHint().height();
    const int room = m_securitiesScroll->viewport()->height();
    // The split follows the window, never the tab: the record area keeps the same height whichever
    // tab or sub-tab is chosen and whatever a tab shows while it loads, so the tab bar stays put.
    m_upper->setFixedHeight(qMax(least, qMin(int(kUpperHeight), room - bar - kRecordsHeight)));
}

bool TradePage::eventFilter(QObject* watched, QEvent* event)
{
    // The securities tab's height, or the least height of a record tab (a head row that wrapped
    // on a narrow window), changed.
    if ((watched == m_securitiesScroll && event->type() == QEvent::Resize)
        || ((watched == m_listPages || watched == m_securities) && event->type() == QEvent::LayoutRequest))
        fitUpper();
    return QWidget::eventFilter(watched, event);
}

void TradePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitWidths();
}

void TradePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ensureWatchList();
    fitWidths();
}

void TradePage::refresh(const QString& part)
{
    if (part == TradeState::kPartQuote) {
        refreshHead();
        return;
    }
    if (part == TradeState::kPartChart) {
        m_charts->showChart(logic().state());
        refreshHead();
        return;
    }
    if (part == TradeState::kPartChartTabs) {
        refreshChartTabs();
        return;
    }
    if (part == TradeState::kPartTabs) {
        refreshTabs();
        return;
    }
    if (part == TradeState::kPartExpanded) {
        refreshExpanded();
        return;
    }
    if (part == TradeState::kPartFocus) {
        ensureWatchList();
        if (m_watchList)
            m_watchList->list()->setFocus(Qt::OtherFocusReason);
        return;
    }
    ensureWatchList();
    restyle();
}

void TradePage::refreshTabs()
{
    const TradeState& s = logic().state();
    if (m_builtGeneration != s.listGeneration)
        rebuildListPages();
    ButtonSwitchOptions top = m_topTabs->options();
    top.labels = s.topTitles;
    top.selectedIndex = s.topIndex;
    m_topTabs->setOptions(top);
    m_topPages->setCurrentIndex(s.topIndex);
    ButtonSwitchOptions list = m_listTabs->options();
    list.labels = s.listTitles;
    list.selectedIndex = s.listSelectedType;
    m_listTabs->setOptions(list);
    ButtonSwitchOptions option = m_optionTabs->options();
    option.labels = s.optionTitles;
    option.selectedIndex = s.optionSelectedType;
    m_optionTabs->setOptions(option);
    // The top titles may be of another language now.
    fitWidths();
    ensureShownPages();
}

void TradePage::rebuildListPages()
{
    const TradeState& s = logic().state();
    m_builtGeneration = s.listGeneration;
    // A page already made keeps its controller and what the user did there (a typed code, a
    // sub-tab, a sort, a filter) across a new layout of the tabs: it is set aside, and a tab of
    // the same kind takes it back when it shows. A page whose tab went stays aside, for the day
    // the tab comes back.
    parkPages(m_listSlots, m_listSlotPages);
    parkPages(m_optionSlots, m_optionSlotPages);
    trade_view::dropSlots(m_listSlots);
    trade_view::dropSlots(m_optionSlots);
    trade_view::addSlots(m_listPages, m_listSlots, s.listPages.size());
    trade_view::addSlots(m_optionPages, m_optionSlots, s.optionPages.size());
    m_listSlotPages = s.listPages;
    m_optionSlotPages = s.optionPages;
}

void TradePage::parkPages(const QList<QWidget*>& slots, const QList<TradeTabPage>& pages)
{
    if (!m_parking) {
        m_parking = new QWidget(this);
        m_parking->setObjectName(QStringLiteral("trade_parked_pages"));
        m_parking->hide();
    }
    for (qsizetype i = 0; i < slots.size() && i < pages.size(); ++i) {
        QLayout* layout = slots.at(i)->layout();
        if (layout->count() == 0)
            continue;
        QWidget* built = layout->itemAt(0)->widget();
        layout->removeWidget(built);
        built->setParent(m_parking);
        m_parked.insert(pages.at(i), built);
    }
}

void TradePage::ensureShownPages()
{
    const TradeState& s = logic().state();
    // A page is made the first time it shows and then kept alive while other tabs show.
    const auto show = [this](QStackedWidget* stack, const QList<QWidget*>& slots, const QList<TradeTabPage>& pages,
                             int index) {
        if (slots.isEmpty())
            return;
        const int i = qBound(0, index, int(slots.size()) - 1);
        QWidget* slot = slots.at(i);
        if (slot->layout()->count() == 0) {
            QWidget* built = m_parked.take(pages.at(i));
            if (!built)
                built = new KeepAlivePage(TradeTabView::make(pages.at(i), logic(), nullptr), slot);
            slot->layout()->addWidget(built);
            built->show();
        }
        stack->setCurrentWidget(slot);
    };
    show(m_listPages, m_listSlots, s.listPages, s.listPage);
    show(m_optionPages, m_optionSlots, s.optionPages, s.optionSelectedType);
    // A page just made may need more room than the ones before it.
    fitUpper();
}

void TradePage::refreshHead()
{
    const TradeState& s = logic().state();
    const StockInfo* stock = s.stockInfo.get();
    const QString none = QStringLiteral("--");
    m_code->setText(stock ? stock->code : none);
    m_name->setText(stock ? stock->name : none);
    QuotePanelText::show(m_price, QuotePanelFormat::headPrice(stock, stock ? stock->lastPrice : 0, s.decimals));
    QuotePanelText::show(m_change, QuotePanelFormat::headPrice(stock, stock ? stock->riseNum : 0, s.decimals));
    QuotePanelText::show(m_percent, QuotePanelFormat::panelHeadPercent(stock));
}

void TradePage::refreshChartTabs()
{
    const TradeState& s = logic().state();
    ButtonSwitchOptions tabs = m_chartTabs->options();
    tabs.labels = s.kChartType;
    tabs.selectedIndex = s.kChartSelectedType;
    m_chartTabs->setOptions(tabs);
}

void TradePage::refreshExpanded()
{
    m_upper->setVisible(!logic().state().listExpanded);
}

void TradePage::restyle()
{
    m_orderTitle->setText(Translator::tr(QStringLiteral("下单交易")));
    TradeTabView::retranslate(this);
    refreshTabs();
    refreshHead();
    refreshChartTabs();
    m_charts->showChart(logic().state());
    refreshExpanded();
}
