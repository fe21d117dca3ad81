/*
 * Turns taps, bus events and live quotes into changes of m_state and tells the view which part to
 * redraw through update(). A chosen stock passes through clickOptionList, which hands its code to
 * the order form on show, and then through onStockClick, which binds the routing key, replaces the
 * stock and loads the chart. Quotes come back through handleMarket, but only while isShowing is
 * set; onPageView sets and clears that flag and reloads the chart on each return to the screen.
 * onInit opens the subscriptions this depends on, and onClose cancels them.
 */
#include "pages/trade/trade_logic.h"

#include <optional>
#include <string>

#include <QTimer>

#include "common/controller_registry.h"
#include "common/quote_fields.h"
#include "common/stock_watch_list.h"
#include "kline_chart/stock_chart_tabs.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_logic.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "services/bean/quote_routing_key.h"
#include "utils/common/console.h"
#include "utils/common/quote_stamp.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {
namespace trade_logic {

constexpr int kStockPage = 2;

QStringList chartTitles()
{
    return {QStringLiteral("分时"),   QStringLiteral("1分钟"), QStringLiteral("5分钟"), QStringLiteral("10分钟"),
            QStringLiteral("30分钟"), QStringLiteral("1小时"), QStringLiteral("日K")};
}

}  // namespace trade_logic
}  // namespace

TradeLogic::TradeLogic(QObject* parent) : BaseLogic(parent)
{
    m_state.kChartType = trade_logic::chartTitles();
    // The trade screen's K-line chart keeps chart type 1 on every tab.
    m_feed.setFixedChartType(1);
    // The option titles are filled once here; configureRQType later renews only the pages, so both
    // must come from the same TradeTabs::optionPages() order.
    for (TradeTabPage page : TradeTabs::optionPages())
        m_state.optionTitles.append(TradeTabs::titleKey(page));
}

TradeLogic::~TradeLogic()
{
    // Covers a controller destroyed without onClose; disconnecting a connection that is already
    // gone does nothing.
    QObject::disconnect(m_keysCleared);
}

void TradeLogic::onInit()
{
    // Quotes that arrive while another page shows are dropped, which loses nothing for good
    // because onPageView reloads the chart on return.
    m_streamMarket = ::subscribe<EventMarket>(this, [this](const EventMarket& event) {
        if (m_state.isShowing)
            handleMarket(event.quote);
    });
    m_streamPageView =
        ::subscribe<EventPageViewChange>(this, [this](const EventPageViewChange& event) { onPageView(event); });
    m_streamAlgorithmSwitch = ::subscribe<EventAlgorithmSwitch>(this, [this](const EventAlgorithmSwitch&) { configureRQType(); });
    m_streamSkipToOrderView =
        ::subscribe<EventSkipToOrderPage>(this, [this](const EventSkipToOrderPage& event) { onSkipToOrderPage(event.algorithmId); });
    // A hidden screen needs no key here: its next showing runs reload(), and that binds the key
    // through onStockClick.
    m_streamMQConnected = ::subscribe<EventMQConnected>(this, [this](const EventMQConnected&) {
        if (m_state.isShowing)
            addShownKey();
    });
    // The watch list's subscription replaces every market key, the chart stock's too; its key is
    // bound again so the chart stays live while the screen shows.
    m_keysCleared = connect(&MQManager::getInstance(), &MQManager::marketKeysCleared, this, [this] {
        if (m_state.isShowing)
            addShownKey();
    });
    configureRQType();
}

void TradeLogic::onClose()
{
    m_streamMarket.cancel();
    m_streamPageView.cancel();
    m_streamAlgorithmSwitch.cancel();
    m_streamSkipToOrderView.cancel();
    m_streamMQConnected.cancel();
    QObject::disconnect(m_keysCleared);
}

void TradeLogic::configureRQType()
{
    const DBUser user = DBManager::getInstance().getUser();
    if (const std::optional<QList<TradeTabPage>> pages = TradeTabs::bottomPagesOf(user)) {
        m_state.listPages = *pages;
        // The loop below appends, so without this clear a second run, such as after
        // EventAlgorithmSwitch, would double the titles and break their match by index with
        // listPages.
        m_state.listTitles.clear();
        for (TradeTabPage page : *pages)
            m_state.listTitles.append(TradeTabs::titleKey(page));
    } else {
        Console::print(QStringLiteral("trade: lending state %1 names no tab set, the tabs stay").arg(user.rqstate.value_or(0)));
    }
    m_state.optionPages = TradeTabs::optionPages();
    // Raised on every run, even when the user's state names no tab set and the lists stayed as
    // they were.
    ++m_state.listGeneration;
    update();
}

void TradeLogic::changeListType(int index)
{
    // A tap on the tab already showing: the tabs take it as a second tap (the orders tab drops
    // its algorithm filter).
    if (m_state.listPage == index)
        publish(EventTradePageViewChange{double(m_state.listPage), 0});
    // Only the marked tab changes here. listPage must be left to showListPage, which compares it
    // with the index and would otherwise return before publishing the page change.
    m_state.listSelectedType = index;
    showListPage(index);
    update(TradeState::kPartTabs);
}

void TradeLogic::showListPage(int index)
{
    if (m_state.listPage == index)
        return;
    m_state.listPage = index;
    // The event carries the algorithm id stored by onSkipToOrderPage. With page 0 showing and id 7
    // stored, a skip sends page 1 with id 7; an ordinary change of tab sends 0.
    publish(EventTradePageViewChange{double(index), m_state.skipAlgorithmId});
    // The id outlives the event by 1000 ms and is then zeroed, so a tab change after that wait
    // carries no filter unless a new skip has stored one.
    QTimer::singleShot(kSkipResetMs, this, [this] { m_state.skipAlgorithmId = 0; });
}

void TradeLogic::onSkipToOrderPage(int algorithmId)
{
    // Stored before the tab changes, because showListPage reads it while publishing.
    m_state.skipAlgorithmId = algorithmId;
    changeListType(kOrdersTab);
}

void TradeLogic::changeTopType(int index)
{
    m_state.topIndex = index;
    update(TradeState::kPartTabs);
}

void TradeLogic::changeOptionListType(int index)
{
    m_state.optionSelectedType = index;
    update(TradeState::kPartTabs);
}

void TradeLogic::changeTradeTypeList()
{
    // Flipped before the event goes out, so a listener that reads the state finds the new value.
    m_state.listExpanded = !m_state.listExpanded;
    publish(EventTradeTypeRefresh{});
    update(TradeState::kPartExpanded);
}

void TradeLogic::clickOptionList(const QString& innerCode)
{
    const StockRef stock = StockUniverse::current().stock(innerCode);
    // A position, pool or algorithmic-order row may name a stock the universe lacks: form and
    // chart stay as they are.
    if (!stock) {
        Console::print(QStringLiteral("trade: %1 is not in the stock list, the choice is ignored").arg(innerCode));
        return;
    }
    // Only top tab 0 passes the code on to an order form; on the other top tabs the choice reaches
    // the chart alone.
    if (m_state.topIndex == 0) {
        ControllerRegistry& registry = ControllerRegistry::instance();
        const TradeNewLogic* panel = registry.find<TradeNewLogic>();
        LimitFormLogic* form = nullptr;
        // The sell form is taken only when the panel exists and stands on kSell. Every other case,
        // a missing panel included, falls to the buy form, and a form that is not registered is
        // skipped.
        if (panel && panel->state().index == TradeNewLogic::kSell)
            form = registry.find<TradeNewSellLogic>();
        else
            form = registry.find<TradeNewBuyLogic>();
        if (form)
            form->clickStock(innerCode);
    }
    onStockClick(stock);
}

void TradeLogic::watchListClick(const QString& innerCode)
{
    // The code is captured by value because the caller's string may be gone when the timer fires.
    // The timer is bound to this object, so it dies with the controller, and the universe is asked
    // again after the wait.
    QTimer::singleShot(kWatchClickDelayMs, this, [this, innerCode] {
        clickOptionList(innerCode);
        if (StockWatchList* watch = StockWatchList::current()) {
            if (const StockRef stock = StockUniverse::current().stock(innerCode))
                watch->onStockClick(*stock);
        }
    });
}

void TradeLogic::watchListDoubleClick(const StockInfo& stock)
{
    // The choice is published before the jump, so the stock is announced ahead of the page change.
    publish(EventChooseStock{stock, false, false});
    publish(EventJumpPageView{trade_logic::kStockPage});
}

void TradeLogic::onPageView(const EventPageViewChange& event)
{
    if (int(event.page) != kTradePage) {
        m_state.isShowing = false;
        return;
    }
    // A second tap on the page's own tab refreshes the focus part even though the screen already
    // shows and the rest is skipped.
    if (event.reTap)
        update(TradeState::kPartFocus);
    if (m_state.isShowing)
        return;
    update(TradeState::kPartFocus);
    // Must be set before the watch list subscribes: that replaces the market keys, and the
    // marketKeysCleared handler binds the chart stock's key again only while this flag is true.
    m_state.isShowing = true;
    if (StockWatchList* watch = StockWatchList::current()) {
        // A list that already holds stocks only needs its quote keys again; an empty one is
        // fetched first.
        if (watch->hasStocks())
            watch->subscribe();
        else
            watch->getOptionalList();
    }
    reload();
}

void TradeLogic::addShownKey()
{
    if (m_state.stockInfo)
        MQManager::getInstance().addRoutingKey(QuoteRoutingKey::forStock(m_state.stockInfo->type, m_state.stockInfo->innerCode));
}

void TradeLogic::reload()
{
    // The reload flag gets past the same-stock test in onStockClick and keeps the chart tab the
    // user had selected.
    if (m_state.stockInfo)
        onStockClick(m_state.stockInfo, true);
}

void TradeLogic::onStockClick(const StockRef& stock, bool reload)
{
    if (!stock)
        return;
    // Choosing the stock already shown is ignored, so a repeated tap neither restarts the chart
    // nor throws it back to the minute tab.
    if (m_state.stockInfo && m_state.stockInfo->innerCode == stock->innerCode && !reload)
        return;
    MQManager::getInstance().addRoutingKey(QuoteRoutingKey::forStock(stock->type, stock->innerCode));
    // Set before m_chart.load(), since the loader fetches the current stock through the callback
    // given to it in the class.
    m_state.stockInfo = stock;
    m_state.currentSession.clear();
    m_chart.load();
    changeKChartType(reload ? m_state.kChartSelectedType : StockChartTabs::kMinuteTab);
    update();
}

void TradeLogic::changeKChartType(int index)
{
    m_chart.selectTab(index);
    update(TradeState::kPartChartTabs);
    update(TradeState::kPartChart);
}

void TradeLogic::getStockTick(const QString& innerCode)
{
    m_chart.getStockTick(innerCode);
}

void TradeLogic::getTradeTime()
{
    m_chart.getTradeTime();
}

void TradeLogic::getKLineData(int klineType)
{
    m_chart.getKLineData(klineType);
}

void TradeLogic::getMinuteData()
{
    m_chart.getMinuteData();
}

void TradeLogic::handleMarket(const HqMsg::YsHqInfo& quote)
{
    if (!m_state.stockInfo)
        return;
    const std::string& contract = quote.contractno1();
    // Compares the raw bytes as Latin-1, which spares building a QString for each quote of another
    // stock.
    if (m_state.stockInfo->innerCode != QLatin1StringView(contract.data(), qsizetype(contract.size())))
        return;
    const std::optional<qint64> time = QuoteStamp::toMillis(quote.tapidtstamp(), m_feed.zone());
    // A quote of another day than the one shown, or older than the one shown, changes nothing.
    if (!m_chart.admitQuote(time))
        return;
    StockInfo& stock = *m_state.stockInfo;
    // The stock takes the new figures first, because both feed updates below are handed this same
    // stock.
    QuoteFields::fromLiveWithPanel(stock, quote);
    const StockChartFeed::ChartUpdate minute = m_feed.updateMinuteData(m_state, stock, time);
    const StockChartFeed::ChartUpdate kLine = m_feed.updateKLineData(m_state, stock, time);
    // The quote part is redrawn for every admitted quote, the chart only when the minute or the
    // K-line data changed.
    update(TradeState::kPartQuote);
    if (minute == StockChartFeed::ChartUpdate::Changed || kLine == StockChartFeed::ChartUpdate::Changed)
        update(TradeState::kPartChart);
    // The chart's data is of a day before the one shown (loaded before the open): it reloads, once.
    if (minute == StockChartFeed::ChartUpdate::NextDay || kLine == StockChartFeed::ChartUpdate::NextDay)
        m_chart.reloadStaleData();
}
