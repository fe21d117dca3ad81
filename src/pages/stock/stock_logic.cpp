/*
 * Drives the stock page from events: a chosen stock, a page change, a message connection, a
 * language change and live quotes arrive through subscriptions made in onInit. Choosing a stock
 * while the page is hidden only records it; showing the page runs reload and so onStockClick,
 * which adds the quote key and starts the snapshot, membership and chart requests. A live quote
 * must pass the contract check and the loader's admission before it is merged into the shared
 * state, and update then names the parts that changed. Membership replies carry a tag, so a late
 * one leaves another stock's button alone.
 */
#include "pages/stock/stock_logic.h"

#include <optional>
#include <string>
#include <utility>

#include "common/stock_watch_list.h"
#include "kline_chart/stock_chart_tabs.h"
#include "pages/stock/stock_buttons.h"
#include "pages/stock/stock_quote_merge.h"
#include "services/api/market_api.h"
#include "services/bean/quote_routing_key.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/common/quote_stamp.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace stock_logic {

constexpr int kStockPage = 2;
// Group 3 of the server's watch list holds stocks.
constexpr qint64 kStockPageGroup = 3;

const QString kMembership = QStringLiteral("membership");
const QString kMembershipChange = QStringLiteral("membership_change");

// "isDelay" and the delayed-quote badge: quotes are delayed while the preference is true.
bool quotesDelayed()
{
    return PrefKeys::isDelayMarket.get();
}

// The membership check, the add and the delete all send this same request, with the numeric id
// written as decimal text.
ReqOptional membershipRequest(const StockInfo& stock)
{
    ReqOptional request;
    request.types = kStockPageGroup;
    request.id = QString::number(stock.id);
    return request;
}

}  // namespace stock_logic
}  // namespace

// Both side panels start open and full screen off. Membership starts as false and is corrected by
// the reply to isStockOptional.
StockLogic::StockLogic(QObject* parent) : BaseLogic(parent)
{
    m_state.showOptionalListBtn = StockButtons::showOptionalList(true);
    m_state.showStockDetailBtn = StockButtons::showStockDetail(true);
    m_state.isOptionalBtn = StockButtons::isOptional(false);
    m_state.fullScreenBtn = StockButtons::fullScreen(false);
    m_state.kChartType = StockChartTabs::titles(false);
    // The page shows an empty book side of the snapshot as the server sent it.
    m_chart.setKeepEmptyBook(true);
}

StockLogic::~StockLogic()
{
    QObject::disconnect(m_keysCleared);
}

void StockLogic::onInit()
{
    m_streamMarket = ::subscribe<EventMarket>(this, [this](const EventMarket& event) { handleMarket(event.quote); });
    m_streamChooseStock =
        ::subscribe<EventChooseStock>(this, [this](const EventChooseStock& event) { onChooseStock(event); });
    m_streamPageView =
        ::subscribe<EventPageViewChange>(this, [this](const EventPageViewChange& event) { onPageView(event); });
    m_streamMQConnected = ::subscribe<EventMQConnected>(this, [this](const EventMQConnected&) { onMQConnected(); });
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { changeLanguage(); });
    // A list screen's subscription replaces every market key, the shown stock's too: without its
    // key again the page's quotes would stop until the stock is chosen anew.
    m_keysCleared = connect(&MQManager::getInstance(), &MQManager::marketKeysCleared, this, [this] { addShownKey(); });
}

// Undoes everything onInit set up, the signal connection included, so no event reaches the
// controller afterwards.
void StockLogic::onClose()
{
    m_streamChooseStock.cancel();
    m_streamMarket.cancel();
    m_streamPageView.cancel();
    m_streamMQConnected.cancel();
    m_streamLanguage.cancel();
    QObject::disconnect(m_keysCleared);
}

void StockLogic::onChooseStock(const EventChooseStock& event)
{
    // Such an event only offers a default and must not replace a stock that is already shown.
    if (event.onlyIfNoneShown && m_state.stock)
        return;
    m_state.isIndex = event.isIndex;
    m_state.stock = event.stock;
    // While the page is hidden the stock is stored without any request; onPageView loads it when
    // the page is shown.
    if (m_state.isActive)
        reload(event.isIndex);
    else
        update();
}

void StockLogic::onPageView(const EventPageViewChange& event)
{
    if (event.page != stock_logic::kStockPage) {
        m_state.isActive = false;
        return;
    }
    // A repeated event for the page already in front must not load everything again.
    if (m_state.isActive)
        return;
    m_state.isActive = true;
    if (StockWatchList* watchList = StockWatchList::current()) {
        // An empty watch list has nothing to subscribe to, so its contents are requested instead.
        if (watchList->hasStocks())
            watchList->subscribe();
        else
            watchList->getOptionalList();
    }
    reload(m_state.isIndex);
}

void StockLogic::onMQConnected()
{
    if (!m_state.isActive)
        return;
    if (StockWatchList* watchList = StockWatchList::current())
        watchList->subscribe();
    // Added after the watch list's subscription, because a subscription that replaces the market
    // keys would take the shown stock's key with it.
    addShownKey();
}

void StockLogic::addShownKey()
{
    if (m_state.stock)
        MQManager::getInstance().addRoutingKey(QuoteRoutingKey::forStock(m_state.stock->type, m_state.stock->innerCode));
}

// Passes the reload flag because the stock is already in the state: onStockClick would otherwise
// see the same inner code and return without loading. The flag also keeps the selected chart tab.
void StockLogic::reload(bool isIndex)
{
    if (m_state.stock)
        onStockClick(*m_state.stock, isIndex, true);
}

void StockLogic::onStockClick(const StockInfo& stock, bool isIndex, bool reload)
{
    if (m_state.stock && m_state.stock->innerCode == stock.innerCode && !reload)
        return;
    m_state.isIndex = isIndex;
    m_state.kChartType = StockChartTabs::titles(isIndex);
    MQManager::getInstance().addRoutingKey(QuoteRoutingKey::forStock(stock.type, stock.innerCode));
    // The argument may be the shown record itself.
    const StockInfo chosen = stock;
    m_state.stock = chosen;
    // Reads the market number from the state, so it has to run after the new stock is stored.
    initDelay();
    m_state.detailList.clear();
    // With no day set, the next admitted quote with a readable day starts the tick list afresh.
    // The running count of added rows is deliberately not reset, since views measure new rows
    // against it.
    m_state.detailDay = QDate();
    // Lets an unreadable quote time be logged once more for the newly loaded stock.
    m_unreadableTimeLogged = false;
    m_chart.load();
    isStockOptional();
    // A reload stays on the current tab, while a click on another stock goes back to the minute
    // chart.
    changeKChartType(reload ? m_state.kChartSelectedType : StockChartTabs::kMinuteTab);
    update();
}

void StockLogic::getStockTick(const QString& innerCode)
{
    m_chart.getStockTick(innerCode);
}

void StockLogic::isStockOptional()
{
    if (!m_state.stock)
        return;
    // Taken before the request goes out, so that the reply can be matched against the stock shown
    // when it arrives.
    const StockChartLoader::Tag tag = m_chart.begin(stock_logic::kMembership);
    MarketApi::isStockOptional(
        this, stock_logic::membershipRequest(*m_state.stock),
        [this, tag](const BaseResponse& reply) {
            if (!m_chart.stillShown(stock_logic::kMembership, tag))
                return;
            // A reply whose data is not a boolean counts as not being on the watch list.
            m_state.isOptionalBtn.selected = reply.data.isBool() && reply.data.toBool();
            update(StockState::kPartButtons);
        },
        {});
}

void StockLogic::isOptionalBtnClick()
{
    if (m_state.isOptionalBtn.selected)
        deleteStockOptional();
    else
        addStockOptional();
}

void StockLogic::addStockOptional()
{
    changeMembership(true);
}

void StockLogic::deleteStockOptional()
{
    changeMembership(false);
}

// Sends the add or the delete and flips the button only in the success callback, so a failed
// request leaves the button as it was. The toast and the watch list refresh happen even if another
// stock is shown by then, because the server's list has changed either way.
void StockLogic::changeMembership(bool add)
{
    if (!m_state.stock)
        return;
    const StockChartLoader::Tag tag = m_chart.begin(stock_logic::kMembershipChange);
    const auto done = [this, tag, add](const BaseResponse&) {
        Overlay::current().dismissLoading();
        Overlay::current().toast(Translator::tr(add ? QStringLiteral("添加自选成功") : QStringLiteral("删除自选成功")));
        if (StockWatchList* watchList = StockWatchList::current())
            watchList->getOptionalList();
        // The button shows the shown stock; a change made for another one leaves it be.
        m_chart.finish(stock_logic::kMembershipChange, tag);
        if (m_state.stock && m_state.stock->innerCode == tag.innerCode) {
            m_state.isOptionalBtn.selected = add;
            update(StockState::kPartButtons);
        }
    };
    if (add)
        MarketApi::addStockOptional(this, stock_logic::membershipRequest(*m_state.stock), done, {});
    else
        MarketApi::deleteStockOptional(this, stock_logic::membershipRequest(*m_state.stock), done, {});
}

void StockLogic::initDelay()
{
    // The badge needs both the delay preference and a stock whose market number is neither 101 nor
    // 102.
    const bool show = stock_logic::quotesDelayed() && m_state.stock && m_state.stock->marketNo != QLatin1String("101")
                      && m_state.stock->marketNo != QLatin1String("102");
    // Redraws the badge only when it really flips, as this runs on every load.
    if (show == m_state.showDelay)
        return;
    m_state.showDelay = show;
    update(StockState::kPartDelay);
}

// Merges one live quote into the page. Quotes of other contracts are dropped first, then those the
// loader does not admit. What the merge reports decides which parts are redrawn: a quote without a
// deal normally leaves the tick list alone, and an unchanged chart is not repainted.
void StockLogic::handleMarket(const HqMsg::YsHqInfo& quote)
{
    if (!m_state.stock)
        return;
    const std::string& contract = quote.contractno1();
    // Compares against a view over the message's own bytes, so the many quotes of other contracts
    // cost no string copy.
    if (m_state.stock->innerCode != QLatin1StringView(contract.data(), qsizetype(contract.size())))
        return;
    // Empty when the stamp does not read; the quote may still move the figures, but not the
    // charts.
    const std::optional<qint64> time = QuoteStamp::toMillis(quote.tapidtstamp(), m_feed.zone());
    // A quote of another day than the one shown, or older than the one shown, changes nothing.
    if (!m_chart.admitQuote(time))
        return;
    const StockQuoteMerge::Result result = StockQuoteMerge::apply(m_state, quote, m_feed, m_chart.quoteDay(), time);
    update(StockState::kPartQuote);
    if (result.detailChanged)
        update(StockState::kPartDetail);
    if (result.kLine == StockChartFeed::ChartUpdate::Changed || result.minute == StockChartFeed::ChartUpdate::Changed)
        update(StockState::kPartChart);
    // The exchange runs only for an unreadable time, so the first one sets the flag and logs, and
    // later ones stay silent until onStockClick clears it.
    if (result.unreadableTime && !std::exchange(m_unreadableTimeLogged, true))
        Console::print(QStringLiteral("stock: quote time \"%1\" of %2 does not read; the charts keep still")
                           .arg(m_state.stock->quote().quoteTime, m_state.stock->innerCode));
    // The quote belongs to a later day than the chart data, which cannot be extended by one point
    // and has to be requested again.
    if (result.minute == StockChartFeed::ChartUpdate::NextDay || result.kLine == StockChartFeed::ChartUpdate::NextDay)
        m_chart.reloadStaleData();
}

void StockLogic::showOptionalListBtnClick()
{
    m_state.showOptionalListBtn.selected = !m_state.showOptionalListBtn.selected;
    // The title follows the selection, so it is set after the flip.
    StockButtons::titleOptionalList(m_state.showOptionalListBtn);
    update(StockState::kPartButtons);
}

void StockLogic::showStockDetailBtnClick()
{
    m_state.showStockDetailBtn.selected = !m_state.showStockDetailBtn.selected;
    StockButtons::titleStockDetail(m_state.showStockDetailBtn);
    update(StockState::kPartButtons);
}

// Full screen and the side panels exclude each other: entering sets both panels to closed, and
// leaving opens both, even one that was closed before. All three titles are then rebuilt from the
// new selections.
void StockLogic::fullScreenBtnClick()
{
    m_state.fullScreenBtn.selected = !m_state.fullScreenBtn.selected;
    m_state.showOptionalListBtn.selected = !m_state.fullScreenBtn.selected;
    m_state.showStockDetailBtn.selected = !m_state.fullScreenBtn.selected;
    StockButtons::titleOptionalList(m_state.showOptionalListBtn);
    StockButtons::titleStockDetail(m_state.showStockDetailBtn);
    StockButtons::titleFullScreen(m_state.fullScreenBtn);
    update(StockState::kPartButtons);
}

// Titles are stored already translated, so a new language means building them again. Only the tabs
// and buttons are announced; nothing is requested from the server.
void StockLogic::changeLanguage()
{
    m_state.kChartType = StockChartTabs::titles(m_state.isIndex);
    // The buttons' titles (their tooltips) in the new words; each keeps its state, so the same
    // panels show.
    m_state.showOptionalListBtn = StockButtons::showOptionalList(m_state.showOptionalListBtn.selected);
    m_state.showStockDetailBtn = StockButtons::showStockDetail(m_state.showStockDetailBtn.selected);
    m_state.isOptionalBtn = StockButtons::isOptional(m_state.isOptionalBtn.selected);
    m_state.fullScreenBtn = StockButtons::fullScreen(m_state.fullScreenBtn.selected);
    update(StockState::kPartTabs);
    update(StockState::kPartButtons);
}

// The loader makes the selection and requests the data; the tab strip is announced here at once,
// without waiting for the reply.
void StockLogic::changeKChartType(int tab)
{
    m_chart.selectTab(tab);
    update(StockState::kPartTabs);
}

void StockLogic::getKLineData(int klineType)
{
    m_chart.getKLineData(klineType);
}

void StockLogic::getMinuteData()
{
    m_chart.getMinuteData();
}

void StockLogic::getTradeTime()
{
    m_chart.getTradeTime();
}
