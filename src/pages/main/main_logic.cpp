/*
 * Turns account data, server replies and live quotes into the one m_state that the main window
 * draws from. At start it reads the stored session, sends the first requests and subscribes the
 * event streams; from then on replies, events and user actions change m_state and then call
 * update(), with a part name when only that part must redraw. Quote bursts go through two frame
 * coalescers, so totals and index bar are redrawn per frame and not per quote. Most requests
 * return at once when nobody is signed in. Closing cancels the streams, the network watch and
 * pending frames.
 */
#include "pages/main/main_logic.h"

#include <QStringList>
#include <QVariantMap>

#include "common/frame_coalescer.h"
#include "common/market_clock.h"
#include "common/stock_universe.h"
#include "kline_chart/tz_chart_data_util.h"
#include "pages/main/main_buttons.h"
#include "pages/main/main_key_relay.h"
#include "pages/main/network_watch.h"
#include "pages/main/position_pnl.h"
#include "pages/main/session_choice.h"
#include "pages/main/window_sizing.h"
#include "services/api/login_api.h"
#include "services/api/market_api.h"
#include "services/api/message_api.h"
#include "services/api/trade_info_api.h"
#include "services/api/trade_option_api.h"
#include "services/bean/req_message.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/common/platform.h"
#include "utils/common/quote_stamp.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace main_logic {

constexpr qint64 kStockAccount = 3;
constexpr int kStockPage = 2;
constexpr int kNoticePage = 5;
const QString kPartUserAccount = QStringLiteral("UserAccount");
const QString kPartUnitAsset = QStringLiteral("UnitAsset");
const QString kPartPositions = QStringLiteral("trade_position_list");
const QString kPartNetwork = QStringLiteral("network");
const QString kPartMessageBtn = QStringLiteral("message_btn");
const QString kPartPage = QStringLiteral("page");
const QString kPartWindow = QStringLiteral("window");
const QString kPartOptionList = QStringLiteral("OptionList");

// Asked of the database at each call and not taken from m_state.loginType, so a request follows
// the stored sign-in even before initAccountStateValue has run again.
bool signedIn()
{
    return DBManager::getInstance().isStockLogin();
}

// Shared failure handler of the position, message and option requests. It shows the server's text
// even when the request ran without a loading indicator; the asset, index and user requests ignore
// their failures instead.
void toastMsg(const BaseResponse& reply)
{
    Overlay::current().toast(reply.msg);
}

}  // namespace main_logic
}  // namespace

// m_links is declared ahead of m_network, so it is already built when the watch is given it. The
// totals callback recomputes before it redraws: the asset part would otherwise show the sums of
// the frame before.
MainLogic::MainLogic(QObject* parent)
    : BaseLogic(parent),
      m_network(new NetworkWatch(m_links, this)),
      m_keys(new MainKeyRelay(this)),
      m_totals(new FrameCoalescer(
          [this] {
              dynamicCalculationAssets();
              update(main_logic::kPartUnitAsset);
              update(main_logic::kPartPositions);
          },
          this)),
      m_indexBar(new FrameCoalescer([this] { update(); }, this))
{
    m_state.itemList = MainButtons::navigationItems();
    m_state.orderBtn = MainButtons::orderButton();
    m_state.networkConnectedBtn = MainButtons::networkButton(true);
    m_state.networkErrorBtn = MainButtons::networkButton(false);
    m_state.messageBtn = MainButtons::messageButton();
    connect(m_network, &NetworkWatch::reported, this, [this](bool networkUp) { showNetwork(networkUp); });
}

MainLogic::~MainLogic() = default;

// Stored values are put into the state first, so the window has something to show while the
// requests are under way. The streams stay subscribed until onClose, which has to cancel each one
// added here.
void MainLogic::onInit()
{
    m_keys->attach();
    PrefKeys::isRunning.set(true);
    m_state.reconnect = true;
    m_network->start(Platform::current());

    initAccountStateValue();
    initUserInfo();
    getStockMarketIndex();
    getUserTradeInfoList(false);
    getPositionList();
    getMessageList();
    queryMarketSub();

    // One market quote is offered to all three consumers, as the same code may be an index in the
    // bar, the underlying of an option and a held position. Each of them ignores codes it does not
    // hold.
    m_streamMarket = ::subscribe<EventMarket>(this, [this](const EventMarket& event) {
        updateStockMarketIndex(event.quote);
        updateOptionPrice(event.quote);
        calculationStockRealTimeYK(event.quote);
    });
    m_streamJumpPageView = ::subscribe<EventJumpPageView>(this, [this](const EventJumpPageView& event) {
        switchTap(event.page);
    });
    // Only the assets are asked for again; the position list keeps its rows, and its sums are
    // applied to the new HKD record when the reply arrives.
    m_streamAsset = ::subscribe<EventAssetRefresh>(this, [this](const EventAssetRefresh&) {
        getUserTradeInfoList(false);
    });
    m_streamMessage = ::subscribe<EventMessageRefresh>(this, [this](const EventMessageRefresh&) {
        m_state.hasUnreadMessage = true;
        update(main_logic::kPartMessageBtn);
    });
    m_streamTradeLost = ::subscribe<EventTradeDisconnected>(this, [this](const EventTradeDisconnected&) {
        showTradeLink(false);
    });
    m_streamTradeBack = ::subscribe<EventTradeConnected>(this, [this](const EventTradeConnected&) {
        showTradeLink(true);
    });
    // subscribePosition adds no keys while the feed is unsubscribed, so positions loaded before
    // the connection get theirs here.
    m_streamMQConnect = ::subscribe<EventMQConnected>(this, [this](const EventMQConnected&) {
        m_state.quoteFeedLost = false;
        update(main_logic::kPartNetwork);
        subscribePosition();
    });
    m_streamMQDisconnect = ::subscribe<EventMQDisconnected>(this, [this](const EventMQDisconnected&) {
        m_state.quoteFeedLost = true;
        update(main_logic::kPartNetwork);
    });
    m_streamTheme = ::subscribe<EventNight>(this, [this](const EventNight&) {
        changeTheme();
        update();
    });
    // The language switch rebuilds the whole application; the views read the new descriptors then.
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { changeLanguage(); });
    m_streamAccountDay = ::subscribe<EventAccountDay>(this, [this](const EventAccountDay& event) { onAccountDay(event.day); });
}

void MainLogic::onReady()
{
    m_state.windowSize = WindowSizing::forPlatform(Platform::current());
    update(main_logic::kPartWindow);

    // The account is read from the database here, not from m_state.tradeAccount. The reminder
    // needs the flag, a date and an apply id together; the last is optional and is dereferenced
    // only after the test has found it present.
    const DBUserTradeAccount account = DBManager::getInstance().getTradeAccount(main_logic::kStockAccount);
    if (account.expireRemind == 1 && !account.expireDate.isEmpty() && account.applyId) {
        const QVariantMap argument{{QStringLiteral("expireDate"), account.expireDate},
                                   {QStringLiteral("applyId"), *account.applyId}};
        Navigator::current().showDialog(kFinanceRemindDialog, argument, this, {});
    }
    checkAnnualState();
}

// After this no event, network report or delayed frame should reach the controller. Keep the list
// in step with the streams subscribed in onInit.
void MainLogic::onClose()
{
    m_streamMarket.cancel();
    m_streamMessage.cancel();
    m_streamJumpPageView.cancel();
    m_streamAsset.cancel();
    m_streamTradeLost.cancel();
    m_streamTradeBack.cancel();
    m_network->stop();
    m_streamMQConnect.cancel();
    m_streamMQDisconnect.cancel();
    m_streamTheme.cancel();
    m_streamLanguage.cancel();
    m_streamAccountDay.cancel();
    m_keys->detach();
    // The bar goes with the window: its indexes no longer need to arrive.
    if (!m_state.indexInfos.isEmpty())
        MQManager::getInstance().setIndexRoutingKeys({});
    // A frame requested by the last quotes may still be pending; cancelling keeps its callback
    // from recomputing and redrawing for a closed window.
    m_totals->cancel();
    m_indexBar->cancel();
}

// Both values are taken on each report: networkUp from the argument, reconnect from the watch's
// own view of the links, so the two may differ.
void MainLogic::showNetwork(bool networkUp)
{
    m_state.networkUp = networkUp;
    m_state.reconnect = m_network->linksOpen();
    update(main_logic::kPartNetwork);
}

void MainLogic::showTradeLink(bool up)
{
    m_state.tradeLinkLost = !up;
    update(main_logic::kPartNetwork);
}

// Derives loginType from the two stored flags. unitAssetRefresh acts only on the value 2, so this
// must run again whenever either flag changes for the refresh button to follow.
void MainLogic::initAccountStateValue()
{
    DBManager& db = DBManager::getInstance();
    m_state.loginType = SessionChoice::loginType(db.isStockEnable(), db.isStockLogin());
    update(main_logic::kPartUserAccount);
    update(main_logic::kPartUnitAsset);
}

void MainLogic::initUserInfo()
{
    DBManager& db = DBManager::getInstance();
    m_state.user = db.getUser();
    m_state.tradeAccount = db.getTradeAccount(main_logic::kStockAccount);
    // A user record without this field leaves the former organUserType in place instead of
    // resetting it to 0.
    if (m_state.user.organUserType)
        m_state.organUserType = *m_state.user.organUserType;
    update(main_logic::kPartUserAccount);
}

// The reply goes to the database first and initUserInfo then reads it back, so the session's copy
// and the stored row come from the same record. On failure both keep what they had.
void MainLogic::getUserInfo()
{
    LoginApi::getUserInfo(
        this,
        [this](const RespEmailLogin& reply) {
            DBManager::getInstance().saveUser(reply);
            initUserInfo();
        },
        [](const BaseResponse&) {}, false);
}

void MainLogic::getUserTradeInfoList(bool withLoading)
{
    if (!main_logic::signedIn())
        return;
    TradeInfoApi::getTradeInfo(
        this,
        [this](const RespUnitAsset& reply) {
            // The two currencies are treated differently: a reply without a CNH record clears the
            // CNH asset, while the HKD one survives. For example, records HKD, CNH, HKD leave the
            // second HKD record and the CNH one.
            m_state.cnhAsset.reset();
            // The last record of a currency wins; without an HKD record the old one stays.
            for (const UnitAssetInfo& asset : reply.data) {
                if (asset.currency == QLatin1String("HKD"))
                    m_state.hkdAsset = asset;
                else if (asset.currency == QLatin1String("CNH"))
                    m_state.cnhAsset = asset;
            }
            // The new HKD record carries the server's figures, so the sums of the loaded positions
            // are applied again before the redraw.
            dynamicCalculationAssets();
            update(main_logic::kPartUnitAsset);
        },
        [](const BaseResponse&) {}, withLoading);
}

// Loads the positions and everything that hangs on them: the feed's routing keys, the totals and
// the redraws. withLoading also decides whether an empty answer is announced, so background
// reloads stay quiet.
void MainLogic::getPositionList(qint64 ispush, bool withLoading)
{
    if (!main_logic::signedIn())
        return;
    // The day is noted when the request is sent, not when it is answered; onAccountDay compares
    // against it. Without a server time it stays empty, and the steady time on the next line lets
    // the day be worked out later.
    m_positionsDay = MarketClock::hasServerTime() ? std::optional(MarketClock::accountDay()) : std::nullopt;
    m_positionsAskedAt = MarketClock::steadyMillis();
    TradeInfoApi::getTradePositionList(
        this, ispush,
        [this, withLoading](const RespStockPositionList& reply) {
            m_state.positionList.load(reply.data, StockUniverse::current().rateMaps);
            publish(EventPositionRefreshOver{});
            // The keys are taken from the list just loaded, so this has to follow load(); called
            // earlier it would bind the previous positions.
            subscribePosition();
            // A pending quote step would add nothing: the load has just computed every figure.
            m_totals->cancel();
            if (!m_state.positionList.isEmpty()) {
                dynamicCalculationAssets();
                update(main_logic::kPartPositions);
            }
            if (reply.data.isEmpty() && withLoading)
                Overlay::current().toast(Translator::tr(QStringLiteral("暂无数据")));
            update(main_logic::kPartUnitAsset);
        },
        main_logic::toastMsg, withLoading);
}

void MainLogic::onAccountDay(const QDate& day)
{
    // Positions asked for before a server had stated its time (the first replies of a start) are of
    // the day that time says they were asked on.
    if (!m_positionsDay)
        m_positionsDay = MarketClock::accountDayAt(m_positionsAskedAt);
    // Say the positions were asked for on the 3rd: an event for the 3rd ends here, one for the 4th
    // goes on. An empty m_positionsDay never equals a day, which is why it is filled in just
    // above.
    if (day == m_positionsDay || !main_logic::signedIn())
        return;
    // Each position's profit of the day and its closable quantity rest on the day's holding and
    // previous close, and the assets' on the day's opening cash: a program left running over the
    // night reloads them as the refresh buttons do, once per new day.
    getUserTradeInfoList(false);
    // This also sets m_positionsDay from the market clock again, so a repeated event for that same
    // day asks for nothing more.
    getPositionList();
}

// Settles whether quotes are delayed and then subscribes the feed. Each of the three outcomes
// (signed out, answered, failed) stores the preference before it calls subscribe(), because
// subscribe() picks the exchange from that preference. A failed query still subscribes, with the
// choice made for an unknown answer.
void MainLogic::queryMarketSub()
{
    if (!main_logic::signedIn()) {
        PrefKeys::isDelayMarket.set(SessionChoice::isDelayMarket(false, std::nullopt));
        subscribe();
        return;
    }
    MarketApi::queryMarketSub(
        this,
        [this](const RespSubStockMarket& reply) {
            PrefKeys::isDelayMarket.set(SessionChoice::isDelayMarket(true, reply.data.open));
            subscribe();
        },
        [this](const BaseResponse&) {
            PrefKeys::isDelayMarket.set(SessionChoice::isDelayMarket(true, std::nullopt));
            subscribe();
        });
}

void MainLogic::subscribe()
{
    m_state.quoteExchange = SessionChoice::quoteExchange(PrefKeys::isDelayMarket.get());
    MQManager::getInstance().subscribe(m_state.quoteExchange);
}

void MainLogic::getMessageList()
{
    if (!main_logic::signedIn())
        return;
    ReqMessage request;
    request.start = 0;
    // One record is enough, since the reply is only tested for being empty.
    request.size = 1;
    request.state = 2;
    MessageApi::getMessageList(
        this, request,
        [this](const RespMessage& reply) {
            m_state.hasUnreadMessage = !reply.data.isEmpty();
            update(main_logic::kPartMessageBtn);
        },
        main_logic::toastMsg);
}

void MainLogic::getStockMarketIndex()
{
    MarketApi::getStockMarketIndex(
        this,
        [this](const RespStockMarketIndex& reply) {
            const StockMap& indexes = StockUniverse::current().stockIndexListMaps;
            // The bar is rebuilt from the reply, in the reply's order. Codes the universe does not
            // know are left out, so the bar can hold fewer entries than were received.
            m_state.indexInfos.clear();
            for (const IndexInfo& entry : reply.data.indexInfos) {
                const StockRef stock = indexes.value(entry.code);
                if (!stock)
                    continue;
                // The figures are written into the universe's own record, which the bar shares, so
                // other holders of that record see them too.
                stock->riseNum = entry.changeValue;
                stock->risePercent = entry.changeRate;
                stock->lastPrice = entry.lastPrice;
                m_state.indexInfos.append(stock);
            }
            // The keys are built from indexInfos, so they can be bound only once the list is
            // complete.
            bindIndexKeys();
            update();
        },
        [](const BaseResponse&) {});
}

void MainLogic::bindIndexKeys()
{
    // The bar's indexes move only while their keys are bound; the feed keeps them through its
    // outages and reconnects, and drops the last list when it gets a new one.
    QStringList keys;
    // A record with type 3 and inner code 800000, for instance, gives the key "stock.3.800000". An
    // empty bar passes an empty list, which clears the former keys.
    for (const StockRef& stock : std::as_const(m_state.indexInfos))
        keys.append(QStringLiteral("stock.%1.%2").arg(stock->type).arg(stock->innerCode));
    MQManager::getInstance().setIndexRoutingKeys(keys);
}

void MainLogic::updateStockMarketIndex(const HqMsg::YsHqInfo& quote)
{
    const QString code = QString::fromStdString(quote.contractno1());
    for (const StockRef& stock : m_state.indexInfos) {
        // A late quote of the day before, a stamp of a day to come or one older than the one
        // shown changes nothing; an unchanged last price not even the change figures.
        if (stock->innerCode != code
            || !m_quoteDays.takeQuote(*stock, QuoteStamp::toMillis(quote.tapidtstamp(), TZDataUtil::marketZone()))
            || quote.qlastprice() == stock->lastPrice)
            continue;
        stock->lastPrice = quote.qlastprice();
        stock->risePercent = quote.qchangerate();
        stock->riseNum = quote.qchangevalue();
        m_indexBar->request();
    }
}

// Replaces the whole set of position keys, so a position no longer held loses its key. It runs
// after a position load and after the feed connects; whichever comes second finds both the list
// and the subscription and binds the keys.
void MainLogic::subscribePosition()
{
    MQManager& feed = MQManager::getInstance();
    feed.deleteAllPositionRoutingKeys();
    // Before the feed is subscribed the keys are left out; its EventMQConnected brings them.
    if (!feed.isSubscribed())
        return;
    for (const StockPositionInfo& position : m_state.positionList.positions())
        feed.addPositionRoutingKey(QStringLiteral("stock.%1.%2").arg(position.type).arg(position.innerCode));
}

void MainLogic::calculationStockRealTimeYK(const HqMsg::YsHqInfo& quote)
{
    if (m_state.positionList.isEmpty())
        return;
    const QString code = QString::fromStdString(quote.contractno1());
    // A frame is requested only when applyQuote answers true. The totals are then recomputed in
    // the m_totals callback, once for all the quotes that came in before it.
    if (m_state.positionList.applyQuote(code, quote.qlastprice(), StockUniverse::current().rateMaps,
                                        QuoteStamp::toMillis(quote.tapidtstamp(), TZDataUtil::marketZone())))
        m_totals->request();
}

// Writes the position sums into the HKD record in place; the CNH record is not touched. Assets and
// positions may arrive in either order: without an HKD record nothing happens here, and the asset
// reply calls this again.
void MainLogic::dynamicCalculationAssets()
{
    if (!m_state.hkdAsset)
        return;
    PositionPnl::applyTotals(*m_state.hkdAsset, m_state.positionList.sums());
}

// The request is copied into the callback because the reply comes after the caller's reference may
// have gone; changeLanguage even passes the one held in m_state.
void MainLogic::getOptionList(const RepTradeOption& request, bool withLoading)
{
    if (!main_logic::signedIn())
        return;
    // The list asked again after a language switch must not stand over the user's newer query.
    const quint64 tag = ++m_optionListTag;
    TradeOptionApi::getOptionList(
        this, request,
        [this, tag, request, withLoading](const QList<TradeOptionModel>& reply) {
            if (tag != m_optionListTag)
                return;
            m_state.optionList = reply;
            // Kept only with an accepted reply, so the stored request is the one that produced the
            // list shown, and a language switch repeats exactly that one.
            m_state.optionRequest = request;
            if (reply.isEmpty() && withLoading)
                Overlay::current().toast(Translator::tr(QStringLiteral("暂无数据")));
            update(main_logic::kPartOptionList);
        },
        main_logic::toastMsg, withLoading);
}

void MainLogic::updateOptionPrice(const HqMsg::YsHqInfo& quote)
{
    if (m_state.optionList.isEmpty())
        return;
    const QString code = QString::fromStdString(quote.contractno1());
    // The loop goes on after a match, since several contracts can rest on the same underlying and
    // each needs the new price.
    for (TradeOptionModel& contract : m_state.optionList) {
        if (contract.innerCode != code)
            continue;
        contract.price = quote.qlastprice();
        update(main_logic::kPartOptionList);
    }
}

// With page 2 shown, a tap on 2 publishes the event and a tap on 3 only changes the state. Leaving
// the notices also comes through here, which is why the notice button's selection is cleared.
void MainLogic::switchTap(int page)
{
    // The page view does not move for the page already shown, so its screens hear the tap here.
    if (page == m_state.currentPage)
        publish(EventPageViewChange{double(page), true});
    m_state.selectedIndex = page;
    m_state.currentPage = page;
    update(main_logic::kPartPage);
    if (m_state.messageBtnSelected) {
        m_state.messageBtnSelected = false;
        update(main_logic::kPartMessageBtn);
    }
}

// The button stays selected until switchTap shows another page. The unread flag is left alone:
// opening the notices does not clear it here.
void MainLogic::messageBtnClick()
{
    m_state.messageBtnSelected = true;
    // The notice centre has no item on the rail: the lit notice button says where the user is,
    // and an item left lit would say the page behind it is still shown.
    m_state.selectedIndex = -1;
    m_state.currentPage = main_logic::kNoticePage;
    update(main_logic::kPartPage);
    update(main_logic::kPartMessageBtn);
}

void MainLogic::order()
{
    Navigator::current().showDialog(kQuickOrderDialog, {}, this, {});
}

void MainLogic::setting()
{
    Navigator::current().showDialog(kSettingDialog, {}, this, {});
}

// Publishes the stock first and the jump second. The jump returns through this class's own
// EventJumpPageView stream to switchTap, so the page state has a single place of change.
// chooseSearchedStock differs only in the last flag of the choice.
void MainLogic::onStockDoubleClick(const StockInfo& stock)
{
    publish(EventChooseStock{stock, false, true});
    publish(EventJumpPageView{main_logic::kStockPage});
}

void MainLogic::chooseSearchedStock(const StockInfo& stock)
{
    publish(EventChooseStock{stock, false, false});
    publish(EventJumpPageView{main_logic::kStockPage});
}

void MainLogic::onPositionClick(const StockPositionInfo& position)
{
    m_state.positionList.select(position.innerCode);
    update(main_logic::kPartPositions);
}

// Rebuilds the worded buttons without calling update(). The option list is repeated only if one
// was loaded before, and both requests run without a loading indicator.
void MainLogic::changeLanguage()
{
    m_state.itemList = MainButtons::navigationItems();
    m_state.orderBtn = MainButtons::orderButton();
    m_state.networkConnectedBtn = MainButtons::networkButton(true);
    m_state.networkErrorBtn = MainButtons::networkButton(false);
    // A position's side ("买入") and a contract's direction, structure and status are the server's
    // words in the session's language: the lists shown are asked for again to read in the new one.
    getPositionList();
    if (m_state.optionRequest)
        getOptionList(*m_state.optionRequest, false);
}

// Draws nothing itself: the EventNight handler calls update() afterwards, and any other caller has
// to do the same.
void MainLogic::changeTheme()
{
    // The order button keeps the colour it was built with until the next language switch.
    m_state.itemList = MainButtons::navigationItems();
    m_state.networkConnectedBtn = MainButtons::networkButton(true);
    m_state.networkErrorBtn = MainButtons::networkButton(false);
}

// The asset request shows its loading indicator; the user request beside it runs silently.
void MainLogic::unitAssetRefresh()
{
    if (m_state.loginType != 2)
        return;
    getUserTradeInfoList(true);
    getUserInfo();
}

// Reads the user row afresh, so a state saved since initUserInfo counts. A missing annualState is
// taken as 0 and, like any value other than 1 or 2, opens no dialog.
void MainLogic::checkAnnualState()
{
    if (!main_logic::signedIn())
        return;
    const DBUser user = DBManager::getInstance().getUser();
    switch (user.annualState.value_or(0)) {
    case 1:
        // The prompt sends the one-click update itself and closes only once it went through.
        Navigator::current().showDialog(kPeriodicReviewDialog, {}, this, [this](const QVariant& answer) {
            if (answer.toBool())
                oneClickUpdated();
        });
        break;
    case 2:
        Navigator::current().showDialog(kPeriodicReviewNoticeDialog,
                                        QVariantMap{{QStringLiteral("annualMark"), user.annualMark}}, this, {});
        break;
    default:
        break;
    }
}

// The user is fetched again so that the stored row, which checkAnnualState reads, takes the
// server's state after the update.
void MainLogic::oneClickUpdated()
{
    getUserInfo();
    Overlay::current().toast(Translator::tr(QStringLiteral("提交更新成功")));
}

// The session's copy is set first and the database is written from it. The plain update() redraws
// the whole window, as user data is not tied to one part.
void MainLogic::saveUser(const DBUser& user)
{
    m_state.user = user;
    DBManager::getInstance().saveUserByDBUser(m_state.user);
    update();
}
