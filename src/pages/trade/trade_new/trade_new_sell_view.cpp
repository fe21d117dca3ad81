/*
 * Shows the sell form by joining a LimitFormView and an AlgoFormRows over the one
 * TradeNewSellLogic that the host holds. setStock passes a stock in to the logic, and stockChosen
 * reports one chosen in the form. Each refresh reads the state afresh, builds the sellable count
 * and the estimated total as text, sets the order kind on both views and then hands the texts to
 * the form.
 */
#include "pages/trade/trade_new/trade_new_sell_view.h"

#include <QVBoxLayout>

#include "common/app_tool.h"
#include "pages/trade/trade_new/view/algo_form_rows.h"
#include "pages/trade/trade_new/view/limit_form_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

TradeNewSellPage::TradeNewSellPage(QWidget* parent) : QWidget(parent), m_host(this, &TradeNewSellPage::refresh)
{
    setObjectName(QStringLiteral("trade_sell_page"));
    m_form = new LimitFormView(&m_host.logic(), LimitFormView::Host::TradeScreen, QStringLiteral("trade_sell"), this);
    m_algoRows = new AlgoFormRows(&m_host.logic(), QStringLiteral("trade_sell"), this);
    m_form->addRowsBelowSearch(m_algoRows);
    m_form->setMarketSelector(m_algoRows->marketSelector());
    connect(m_algoRows, &AlgoFormRows::triggerFieldMade, m_form, &LimitFormView::setTriggerField);
    // A trigger field made before the connection above would be missed by the signal, so it is
    // looked up by name; nullptr is passed when there is none.
    m_form->setTriggerField(m_algoRows->findChild<QWidget*>(QStringLiteral("trade_sell_algo_trigger_price")));
    m_form->setKindTap([this](QWidget* anchor) { m_algoRows->openKinds(anchor); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_form);
    connect(&m_host.logic(), &TradeNewSellLogic::stockChosen, this, &TradeNewSellPage::stockChosen);
    // The captions are translated while refresh builds them, so a language event has to build them
    // again.
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) { refresh(QString()); });
}

TradeNewSellPage::~TradeNewSellPage() = default;

void TradeNewSellPage::setStock(const QString& innerCode)
{
    m_host.logic().clickStock(innerCode);
}

void TradeNewSellPage::refresh(const QString&)
{
    const TradeNewSellState& s = m_host.state();
    QString count = LimitFormView::caption(QStringLiteral("可卖股数")).toHtmlEscaped()
                    + LimitFormView::amber(AppTool::formatMoney(s.availableCount));
    // The bracket with kynum is added only when the logic says lending shows; otherwise the count
    // ends after availableCount.
    if (m_host.logic().showsLending()) {
        count += QStringLiteral(" (") + Translator::tr(QStringLiteral("融券")).toHtmlEscaped() + QStringLiteral(": ")
                 + AppTool::formatMoney(s.kynum) + QStringLiteral(")");
    }
    // The total is written with the stock's digitInt decimals, unlike the share counts above.
    const QString figures = LimitFormView::caption(QStringLiteral("预估总金额"))
                            + AppTool::formatMoney(s.estimateFounds, s.digitInt) + QStringLiteral("  HKD");
    showOrderKind(s.typeList.value(s.typeIndex), s.isAlgorithm);
    m_form->refresh(count, figures);
}

void TradeNewSellPage::showOrderKind(const QString& kindKey, bool canOpen)
{
    // The kind is set first, then the form's widths are read for the rows, and the price field is
    // settled last from what the rows show.
    m_form->setOrderKind(kindKey, canOpen);
    m_algoRows->setColumns(m_form->labelWidth(), m_form->fieldWidth());
    m_algoRows->refresh();
    // A market price shows the rival level where the price field stands.
    m_form->showPriceField(!m_algoRows->showsMarketPrice());
}
