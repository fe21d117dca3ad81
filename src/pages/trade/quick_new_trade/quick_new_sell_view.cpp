/*
 * Pairs a LimitFormView with the sell logic held by m_host. The form is given the logic directly,
 * and this page adds the sellable count and the estimated amount. refresh() writes both lines
 * again from the state, also after a language switch.
 */
#include "pages/trade/quick_new_trade/quick_new_sell_view.h"

#include <QVBoxLayout>

#include "common/app_tool.h"
#include "pages/trade/trade_new/view/limit_form_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

QuickNewSellPage::QuickNewSellPage(const QString& stockCode, QWidget* parent)
    : QWidget(parent), m_host(this, &QuickNewSellPage::refresh, std::make_unique<QuickNewSellLogic>(stockCode))
{
    setObjectName(QStringLiteral("quick_sell_page"));
    m_form = new LimitFormView(&m_host.logic(), LimitFormView::Host::QuickDialog, QStringLiteral("quick"), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_form);
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) { refresh(QString()); });
}

QuickNewSellPage::~QuickNewSellPage() = default;

void QuickNewSellPage::refresh(const QString&)
{
    const QuickNewSellState& s = m_host.state();
    QString count = LimitFormView::caption(QStringLiteral("可卖股数")).toHtmlEscaped()
                    + LimitFormView::amber(AppTool::formatMoney(s.availableCount));
    // The lending figure follows in brackets only while the logic reports lending; it is shown
    // beside the total and not added to it here.
    if (m_host.logic().showsLending()) {
        count += QStringLiteral(" (") + Translator::tr(QStringLiteral("融券")).toHtmlEscaped() + QStringLiteral(": ")
                 + AppTool::formatMoney(s.kynum) + QStringLiteral(")");
    }
    // The decimals follow the state's digitInt, where the buy page writes its margin with a fixed
    // 2.
    const QString figures = LimitFormView::caption(QStringLiteral("预估总金额"))
                            + AppTool::formatMoney(s.estimateFounds, s.digitInt) + QStringLiteral("  HKD");
    m_form->refresh(count, figures);
}
