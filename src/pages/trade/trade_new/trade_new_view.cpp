#include "pages/trade/trade_new/trade_new_view.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controls/button_switch_options.h"
#include "pages/trade/trade_new/trade_new_buy_view.h"
#include "pages/trade/trade_new/trade_new_sell_view.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "widgets/button_switch_page.h"

namespace {
namespace trade_new_view {

ButtonSwitchOptions tabOptions(const TradeNewState& s)
{
    ButtonSwitchOptions options;
    options.labels = s.buttonList;
    options.selectedIndex = s.index;
    options.itemWidth = 200;
    options.itemHeight = 30;
    options.borderWidth = 1;
    options.radius = 2;
    options.background = TradeColorTool::bgColor();
    options.labelColor = TradeColorTool::leftTextColor();
    options.borderColor = TradeColorTool::borderColor();
    // Buy is red and sell green in order entry.
    options.selectedBackground = s.index == TradeNewLogic::kSell ? TradeColorTool::sellColor() : TradeColorTool::upColor();
    options.selectedBorderColor = options.selectedBackground;
    options.selectedLabelColor = ColorRef::key("COLOR_FFFFFF_2222222");
    return options;
}

}  // namespace trade_new_view
}  // namespace

TradeNewPage::TradeNewPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trade_new_page"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(20);
    m_tabs = new ButtonSwitchPage(trade_new_view::tabOptions(logic().state()), [this](int index) { logic().switchSeg(index); }, this);
    m_tabs->setObjectName(QStringLiteral("trade_new_tabs"));
    column->addWidget(m_tabs, 0, Qt::AlignHCenter);
    m_pages = new QStackedWidget(this);
    m_buy = new TradeNewBuyPage(m_pages);
    m_sell = new TradeNewSellPage(m_pages);
    m_pages->addWidget(m_buy);
    m_pages->addWidget(m_sell);
    column->addWidget(m_pages, 1);
    connect(m_buy, &TradeNewBuyPage::stockChosen, this, &TradeNewPage::stockChosen);
    connect(m_sell, &TradeNewSellPage::stockChosen, this, &TradeNewPage::stockChosen);
    refresh(QString());
}

TradeNewPage::~TradeNewPage() = default;

void TradeNewPage::refresh(const QString&)
{
    const TradeNewState& s = logic().state();
    m_tabs->setOptions(trade_new_view::tabOptions(s));
    m_pages->setCurrentIndex(s.index);
}
