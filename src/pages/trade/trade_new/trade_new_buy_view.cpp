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
    m_form->addRowsBelowKind(m_algoRows);
    m_form->setKindTap([this](QWidget* anchor) { m_algoRows->openKinds(anchor); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_form);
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
    const QString count = LimitFormView::caption(QStringLiteral("可买股数")).toHtmlEscaped()
                          + LimitFormView::amber(AppTool::formatMoney(s.canBuyCount));
    const QString figures = LimitFormView::caption(QStringLiteral("保证金占用")) + AppTool::formatMoney(s.marginMoney, 2)
                            + QStringLiteral(" HKD     ") + LimitFormView::caption(QStringLiteral("保证金比例"))
                            + LimitFormView::percentText(s.marginPercent) + QStringLiteral("%");
    m_form->setOrderKind(s.typeList.value(s.typeIndex), s.isAlgorithm);
    m_algoRows->setLabelWidth(m_form->labelWidth());
    m_algoRows->refresh();
    m_form->refresh(count, figures);
}
