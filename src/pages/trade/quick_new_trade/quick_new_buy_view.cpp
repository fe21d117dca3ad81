/*
 * Pairs a LimitFormView with the buy logic held by m_host. The form is given the logic directly,
 * while this page writes only the two lines that belong to buying: the share count and the margin
 * figures. refresh() rebuilds both from the state and hands them to the form.
 */
#include "pages/trade/quick_new_trade/quick_new_buy_view.h"

#include <QVBoxLayout>

#include "common/app_tool.h"
#include "pages/trade/trade_new/view/limit_form_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

QuickNewBuyPage::QuickNewBuyPage(const QString& stockCode, QWidget* parent)
    : QWidget(parent), m_host(this, &QuickNewBuyPage::refresh, std::make_unique<QuickNewBuyLogic>(stockCode))
{
    setObjectName(QStringLiteral("quick_buy_page"));
    m_form = new LimitFormView(&m_host.logic(), LimitFormView::Host::QuickDialog, QStringLiteral("quick"), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_form);
    // refresh() ignores its argument, so the empty string stands for no particular part.
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) { refresh(QString()); });
}

QuickNewBuyPage::~QuickNewBuyPage() = default;

void QuickNewBuyPage::refresh(const QString&)
{
    const QuickNewBuyState& s = m_host.state();
    // The caption is escaped because it is joined to the markup that amber() returns.
    const QString count = LimitFormView::caption(QStringLiteral("可买股数")).toHtmlEscaped()
                          + LimitFormView::amber(AppTool::formatMoney(s.canBuyCount));
    const QString figures = LimitFormView::caption(QStringLiteral("保证金占用")) + AppTool::formatMoney(s.marginMoney, 2)
                            + QStringLiteral(" HKD     ") + LimitFormView::caption(QStringLiteral("保证金比例"))
                            + LimitFormView::percentText(s.marginPercent) + QStringLiteral("%");
    m_form->refresh(count, figures);
}
