/*
 * Builds the page behind each tab of the trade screen and ties it to TradeLogic. make picks the
 * page class by tab, gives it an object name and, for the positions, algorithm and pool pages,
 * forwards the stock chosen there to clickOptionList. placeholder makes a bare titled page, and
 * retranslate later finds those titles again by their object name and the key stored on the label.
 */
#include "pages/trade/trade_tab_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "pages/trade/option/option_history_view.h"
#include "pages/trade/option/option_trade_view.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"
#include "pages/trade/trade_history/trade_history_view.h"
#include "pages/trade/trade_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_view.h"
#include "pages/trade/trade_pool/trade_pool_logic.h"
#include "pages/trade/trade_pool/trade_pool_view.h"
#include "pages/trade/trade_position/trade_position_logic.h"
#include "pages/trade/trade_position/trade_position_view.h"
#include "utils/translation/translator.h"
#include "widgets/theme_role.h"

namespace TradeTabView {

namespace {
namespace trade_tab_view {
// Written by placeholder and read by retranslate: the label's text is already translated, so its
// key has to be kept beside it.
constexpr char kTitleKey[] = "titleKey";
}  // namespace trade_tab_view
}  // namespace

QWidget* placeholder(const QString& titleKey, const QString& objectName, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(Translator::tr(titleKey), page);
    title->setObjectName(QStringLiteral("placeholder_title"));
    title->setProperty(trade_tab_view::kTitleKey, titleKey);
    title->setAlignment(Qt::AlignCenter);
    ThemeRole::set(title, ThemeRole::secondary);
    layout->addWidget(title);
    return page;
}

// One line per page: swap the placeholder for the page once it is built.
void retranslate(QWidget* root)
{
    // Searches the whole tree under root, so titles on hidden tabs change too. The object name has
    // to stay the one placeholder sets.
    for (QLabel* title : root->findChildren<QLabel*>(QStringLiteral("placeholder_title"))) {
        const QVariant key = title->property(trade_tab_view::kTitleKey);
        if (key.isValid())
            title->setText(Translator::tr(key.toString()));
    }
}

QWidget* make(TradeTabPage page, TradeLogic& logic, QWidget* parent)
{
    const QString title = TradeTabs::titleKey(page);
    switch (page) {
    case TradeTabPage::Positions: {
        auto* positions = new TradePositionPage(parent);
        positions->setObjectName(QStringLiteral("trade_tab_positions"));
        // With logic as the context object the connection ends when either side is destroyed, so
        // the lambda does not outlive the reference it holds.
        QObject::connect(&positions->logic(), &TradePositionLogic::stockChosen, &logic,
                         [&logic](const QString& innerCode) { logic.clickOptionList(innerCode); });
        return positions;
    }
    case TradeTabPage::Orders: {
        // The id as it stands while the page is made. It goes back to 0 one second after a jump,
        // so a page first made later starts with 0.
        auto* orders = new TradeOrderListPage(logic.state().skipAlgorithmId, parent);
        orders->setObjectName(QStringLiteral("trade_tab_orders"));
        return orders;
    }
    case TradeTabPage::Algorithm: {
        auto* algorithm = new TradeAlgorithmPage(parent);
        algorithm->setObjectName(QStringLiteral("trade_tab_algorithm"));
        QObject::connect(&algorithm->logic(), &TradeAlgorithmLogic::stockChosen, &logic,
                         [&logic](const QString& innerCode) { logic.clickOptionList(innerCode); });
        return algorithm;
    }
    case TradeTabPage::History: {
        auto* history = new TradeHistoryPage(parent);
        history->setObjectName(QStringLiteral("trade_tab_history"));
        return history;
    }
    case TradeTabPage::Pool: {
        auto* pool = new TradePoolPage(parent);
        pool->setObjectName(QStringLiteral("trade_tab_pool"));
        QObject::connect(&pool->logic(), &TradePoolLogic::stockChosen, &logic,
                         [&logic](const QString& innerCode) { logic.clickOptionList(innerCode); });
        return pool;
    }
    case TradeTabPage::OptionContracts: {
        auto* contracts = new OptionTradePage(parent);
        contracts->setObjectName(QStringLiteral("trade_tab_option_contracts"));
        return contracts;
    }
    case TradeTabPage::OptionHistory: {
        auto* ended = new OptionHistoryPage(parent);
        ended->setObjectName(QStringLiteral("trade_tab_option_history"));
        return ended;
    }
    }
    // Each page listed in TradeTabPage returns from its case above. A new one added without a case
    // ends here, under the title that titleKey finds for it.
    return placeholder(title, QString(), parent);
}

}  // namespace TradeTabView
