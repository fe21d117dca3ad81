/*
 * Puts the buy and sell forms behind two tabs. A tab click goes to switchSeg in the logic, and
 * refresh then draws the tabs and the visible page from the stored index. Both forms are built at
 * the start and stay alive, so switching tabs keeps what each one holds. Sizes come in a full and
 * a low variant, which fitDensity swaps when the window's density changes.
 */
#include "pages/trade/trade_new/trade_new_view.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controls/button_switch_options.h"
#include "pages/trade/trade_new/trade_new_buy_view.h"
#include "pages/trade/trade_new/trade_new_sell_view.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "widgets/button_switch_page.h"
#include "widgets/low_window.h"

namespace {
namespace trade_new_view {

// Builds the complete option set each time, because the selected colour depends on the index and
// the height on the density.
ButtonSwitchOptions tabOptions(const TradeNewState& s, int height)
{
    ButtonSwitchOptions options;
    options.labels = s.buttonList;
    options.selectedIndex = s.index;
    options.itemWidth = 200;
    options.itemHeight = height;
    options.borderWidth = 1;
    options.radius = 2;
    options.background = TradeColorTool::bgColor();
    options.labelColor = TradeColorTool::leftTextColor();
    options.borderColor = TradeColorTool::borderColor();
    // Buy is red and sell green in order entry.
    options.selectedBackground = s.index == TradeNewLogic::kSell ? TradeColorTool::sellColor() : TradeColorTool::upColor();
    // The border takes the fill colour, so the selected tab shows no separate outline.
    options.selectedBorderColor = options.selectedBackground;
    options.selectedLabelColor = ColorRef::key("COLOR_FFFFFF_2222222");
    return options;
}

}  // namespace trade_new_view
}  // namespace

TradeNewPage::TradeNewPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trade_new_page"));
    m_density = new DensityFollower(this, [this](Density) { fitDensity(); });
    auto* column = new QVBoxLayout(this);
    m_column = column;
    column->setContentsMargins(0, LowWindow::kOrderTabsTop.full, 0, 0);
    column->setSpacing(LowWindow::kOrderTabsGap.full);
    // The first build uses the full sizes; refresh at the end of the constructor picks the height
    // for the actual density.
    m_tabs = new ButtonSwitchPage(trade_new_view::tabOptions(logic().state(), LowWindow::kOrderTabs.full), [this](int index) { logic().switchSeg(index); }, this);
    m_tabs->setObjectName(QStringLiteral("trade_new_tabs"));
    // The tabs stand in the middle; on a low window the panel's head shares their line, at its
    // left end, and the tabs stand in the middle of what it leaves.
    m_tabRow = new QHBoxLayout;
    m_tabRow->setContentsMargins(0, 0, 0, 0);
    m_tabRow->setSpacing(0);
    m_tabRow->addStretch(1);
    m_tabRow->addWidget(m_tabs);
    m_tabRow->addStretch(1);
    column->addLayout(m_tabRow);
    m_pages = new QStackedWidget(this);
    m_buy = new TradeNewBuyPage(m_pages);
    m_sell = new TradeNewSellPage(m_pages);
    // The order of adding matters: the state's index is used directly as the page index, so buy
    // must be 0 and sell 1.
    m_pages->addWidget(m_buy);
    m_pages->addWidget(m_sell);
    column->addWidget(m_pages, 1);
    connect(m_buy, &TradeNewBuyPage::stockChosen, this, &TradeNewPage::stockChosen);
    connect(m_sell, &TradeNewSellPage::stockChosen, this, &TradeNewPage::stockChosen);
    refresh(QString());
}

TradeNewPage::~TradeNewPage() = default;

void TradeNewPage::fitDensity()
{
    const int top = m_density->pick(LowWindow::kOrderTabsTop);
    const int gap = m_density->pick(LowWindow::kOrderTabsGap);
    // Margins, spacing and tab height are set only when they differ, which spares needless layout
    // work.
    if (m_column->contentsMargins().top() != top)
        m_column->setContentsMargins(0, top, 0, 0);
    if (m_column->spacing() != gap)
        m_column->setSpacing(gap);
    const int height = m_density->pick(LowWindow::kOrderTabs);
    // The height is rounded before it is compared with the whole number picked for the density.
    if (qRound(m_tabs->options().itemHeight) != height)
        m_tabs->setOptions(trade_new_view::tabOptions(logic().state(), height));
}

void TradeNewPage::setLeadingHead(QWidget* head)
{
    // Position 0 is left of the first stretch. The head gets stretch 0 and keeps its own width,
    // and the two equal stretches share the rest around the tabs.
    m_tabRow->insertWidget(0, head, 0, Qt::AlignVCenter);
}

void TradeNewPage::refresh(const QString&)
{
    const TradeNewState& s = logic().state();
    m_tabs->setOptions(trade_new_view::tabOptions(s, m_density->pick(LowWindow::kOrderTabs)));
    m_pages->setCurrentIndex(s.index);
}
