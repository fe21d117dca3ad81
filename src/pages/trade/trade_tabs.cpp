/*
 * Decides which tabs the trade screen offers and under which title keys. bottomPagesOf filters the
 * table of bottomTabs by the user's flags and titleKey searches the same table, while the two
 * option pages are fixed and get their titles apart from it.
 */
#include "pages/trade/trade_tabs.h"

#include "utils/database/db_user.h"

const QList<TradeTabs::Tab>& TradeTabs::bottomTabs()
{
    static const QList<Tab> tabs{
        {TradeTabPage::Positions, "持仓", Need::Always},
        {TradeTabPage::Orders, "委托", Need::Always},
        {TradeTabPage::Algorithm, "算法单", Need::AlgorithmOn},
        {TradeTabPage::History, "历史", Need::Always},
        {TradeTabPage::Pool, "券池", Need::LendingOn},
    };
    return tabs;
}

std::optional<QList<TradeTabPage>> TradeTabs::bottomPagesOf(const DBUser& user)
{
    const qint64 lending = user.rqstate.value_or(0);
    // None is not the same as an empty list: an rqstate of 2 gives none even if algorithmState is
    // 1.
    if (lending != 0 && lending != 1)
        return std::nullopt;
    // Absent or any value but 1 leaves the tab out; with an rqstate of 1 the result is then
    // Positions, Orders, History and Pool.
    const bool algorithm = user.algorithmState.value_or(0) == 1;
    QList<TradeTabPage> pages;
    for (const Tab& tab : bottomTabs()) {
        switch (tab.need) {
        case Need::Always:
            pages.append(tab.page);
            break;
        case Need::AlgorithmOn:
            if (algorithm)
                pages.append(tab.page);
            break;
        case Need::LendingOn:
            if (lending == 1)
                pages.append(tab.page);
            break;
        }
    }
    return pages;
}

QString TradeTabs::titleKey(TradeTabPage page)
{
    switch (page) {
    case TradeTabPage::OptionContracts:
        return QStringLiteral("持仓合约");
    case TradeTabPage::OptionHistory:
        return QStringLiteral("历史合约");
    // Named one by one without a default, so the compiler can warn about a new page.
    case TradeTabPage::Positions:
    case TradeTabPage::Orders:
    case TradeTabPage::Algorithm:
    case TradeTabPage::History:
    case TradeTabPage::Pool:
        break;
    }
    for (const Tab& tab : bottomTabs()) {
        if (tab.page == page)
            return QString::fromUtf8(tab.titleKey);
    }
    return QString();
}

const QList<TradeTabPage>& TradeTabs::optionPages()
{
    static const QList<TradeTabPage> pages{TradeTabPage::OptionContracts, TradeTabPage::OptionHistory};
    return pages;
}
