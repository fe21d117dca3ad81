/*
 * Shows the buy form by joining a LimitFormView and an AlgoFormRows over the one TradeNewBuyLogic
 * that the host holds. A stock enters through setStock and goes to the logic; one chosen in the
 * form comes back out as stockChosen. Drawing goes one way: refresh reads the state, sets the
 * order kind on both views, then hands the form two finished lines of text.
 */
#include "pages/trade/trade_new/trade_new_buy_view.h"

#include <QVBoxLayout>

#include "common/app_tool.h"
#include "pages/trade/trade_new/view/algo_form_rows.h"
#include "pages/trade/trade_new/view/limit_form_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

TradeNewBuyPage::TradeNewBuyPage(QWidget* parent) : QWidget(parent), m_host(this, &TradeNewBuyPage::refresh)
{
    setObjectName(QStringLiteral("trade_buy_page"));
    m_form = new LimitFormView(&m_host.logic(), LimitFormView::Host::TradeScreen, QStringLiteral("trade_buy"), this);
    m_algoRows = new AlgoFormRows(&m_host.logic(), QStringLiteral("trade_buy"), this);
    m_form->addRowsBelowSearch(m_algoRows);
    m_form->setMarketSelector(m_algoRows->marketSelector());
    connect(m_algoRows, &AlgoFormRows::triggerFieldMade, m_form, &LimitFormView::setTriggerField);
    // The signal covers a trigger field made from now on; this call hands over one that already
    // exists, or nullptr when findChild meets none.
    m_form->setTriggerField(m_algoRows->findChild<QWidget*>(QStringLiteral("trade_buy_algo_trigger_price")));
    m_form->setKindTap([this](QWidget* anchor) { m_algoRows->openKinds(anchor); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_form);
    // Signal to signal: the logic's choice is passed on unchanged to whoever hosts the page.
    connect(&m_host.logic(), &TradeNewBuyLogic::stockChosen, this, &TradeNewBuyPage::stockChosen);
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) { refresh(QString()); });
}

TradeNewBuyPage::~TradeNewBuyPage() = default;

void TradeNewBuyPage::setStock(const QString& innerCode)
{
    m_host.logic().clickStock(innerCode);
}

void TradeNewBuyPage::refresh(const QString&)
{
    const TradeNewBuyState& s = m_host.state();
    // The translated caption is escaped for HTML before the amber figure is joined to it.
    const QString count = LimitFormView::caption(QStringLiteral("可买股数")).toHtmlEscaped()
                          + LimitFormView::amber(AppTool::formatMoney(s.canBuyCount));
    const QString figures = LimitFormView::caption(QStringLiteral("保证金占用")) + AppTool::formatMoney(s.marginMoney, 2)
                            + QStringLiteral(" HKD     ") + LimitFormView::caption(QStringLiteral("保证金比例"))
                            + LimitFormView::percentText(s.marginPercent) + QStringLiteral("%");
    showOrderKind(s.typeList.value(s.typeIndex), s.isAlgorithm);
    m_form->refresh(count, figures);
}

void TradeNewBuyPage::showOrderKind(const QString& kindKey, bool canOpen)
{
    m_form->setOrderKind(kindKey, canOpen);
    // The rows take their column widths from the form, so their labels and fields line up with the
    // form's own.
    m_algoRows->setColumns(m_form->labelWidth(), m_form->fieldWidth());
    m_algoRows->refresh();
    // A market price shows the rival level where the price field stands.
    m_form->showPriceField(!m_algoRows->showsMarketPrice());
}
