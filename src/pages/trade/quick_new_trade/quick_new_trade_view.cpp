/*
 * Builds the frame of the dialog: a head, the segment bar and a stack holding the order forms. A
 * click on a segment goes to switchSeg() in the logic, and the new index comes back through
 * refresh(), which picks the form and recolours the bar. The index in the logic's state therefore
 * decides which side shows. The forms keep logic of their own and get nothing from the frame but
 * the opener's stock code.
 */
#include "pages/trade/quick_new_trade/quick_new_trade_view.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controls/button_switch_options.h"
#include "common/controls/control_colors.h"
#include "common/quick_order_route.h"
#include "pages/trade/quick_new_trade/quick_new_buy_view.h"
#include "pages/trade/quick_new_trade/quick_new_sell_view.h"
#include "utils/translation/translator.h"
#include "widgets/button_switch_page.h"
#include "widgets/control_paint.h"
#include "widgets/my_alert_head_page.h"

namespace {
namespace quick_new_trade_view {
constexpr QSize kSize(600, 491);

// Built anew at each refresh because the selected colour follows the side: index 0 takes the buy
// colour, any other index the sell colour.
ButtonSwitchOptions segmentOptions(const QuickNewTradeState& state)
{
    ButtonSwitchOptions o;
    o.labels = state.buttonList;
    o.selectedIndex = state.index;
    o.itemWidth = 200;
    o.itemHeight = 30;
    o.radius = 2;
    o.background = ControlColors::tradeCancelBackground();
    o.labelColor = ControlColors::tradeLabel();
    o.selectedBackground = state.index == 0 ? ControlColors::tradeBuy() : ControlColors::tradeSell();
    o.selectedLabelColor = ControlColors::tradeCancelText();
    o.borderColor = ControlColors::switchBorder();
    return o;
}
}  // namespace quick_new_trade_view
}  // namespace

QuickNewTradePage::QuickNewTradePage(const QString& stockCode, QWidget* parent)
    : RouteDialog(parent), m_host(this, &QuickNewTradePage::refresh, std::make_unique<QuickNewTradeLogic>(stockCode))
{
    setObjectName(QStringLiteral("quick_order"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(quick_new_trade_view::kSize);

    auto* head = new MyAlertHeadPage([this] { reject(); }, Translator::tr(QStringLiteral("快速下单")), this);
    m_segments = new ButtonSwitchPage(quick_new_trade_view::segmentOptions(m_host.state()), [this](int i) { m_host.logic().switchSeg(i); }, this);
    m_segments->setObjectName(QStringLiteral("quick_segments"));
    // Two segments of itemWidth 200 and itemHeight 30 make 400 by 30, so this size and
    // segmentOptions() must change together.
    m_segments->setFixedSize(400, 30);

    m_pages = new QStackedWidget(this);
    m_buy = new QuickNewBuyPage(stockCode, m_pages);
    m_pages->addWidget(m_buy);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(head);
    column->addSpacing(10);
    column->addWidget(m_segments, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(m_pages, 1);
}

QuickNewTradePage::~QuickNewTradePage() = default;

RouteDialog* QuickNewTradePage::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new QuickNewTradePage(QuickOrderRoute::stockCode(argument), parent);
}

void QuickNewTradePage::refresh(const QString&)
{
    const QuickNewTradeState& s = m_host.state();
    if (s.index == 1 && !m_sell) {
        // Made on the first visit, with the opener's stock rather than the buy form's choice.
        m_sell = new QuickNewSellPage(s.stockCode, m_pages);
        m_pages->addWidget(m_sell);
    }
    // With index 1 the sell page exists by now. The cast gives the conditional a common type,
    // which two sibling page pointers lack. Going back to a side shows the same page again, not a
    // new one.
    m_pages->setCurrentWidget(s.index == 1 ? static_cast<QWidget*>(m_sell) : m_buy);
    m_segments->setOptions(quick_new_trade_view::segmentOptions(s));
    update();
}

void QuickNewTradePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void QuickNewTradePage::showEvent(QShowEvent* event)
{
    // The base class handles the event first; the centring is then repeated at each show.
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}
