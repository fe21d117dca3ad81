// The main window's session controller on a started app against the devserver: the start-up
// loads, live quotes on the held positions and the HKD totals, the keys and a second session.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTime>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/market_clock.h"
#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "dev_server.h"
#include "live_prices.h"
#include "pages/main/main_key_relay.h"
#include "pages/main/main_logic.h"
#include "pages/main/position_pnl.h"
#include "seed_quotes.h"
#include "seed_trade.h"
#include "services/api/login_api.h"
#include "services/bean/req_email_login.h"
#include "support/amqp_stand_in.h"
#include "support/held_market_clock.h"
#include "support/late_quotes.h"
#include "support/signed_in_user.h"
#include "support/stand_in_feed.h"
#include "support/started_app.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace main_logic_test {

class MainLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SignedInUser::storeDemo();
    }
    void TearDown() override
    {
        StartedAppTest::TearDown();
        // The feed retries a broker that is not there until it is closed.
        MQManager::getInstance().close();
    }

    // What the login window writes once the trade account has signed in (1) or not (2).
    static void setTradeStatus(qint64 status)
    {
        SignedInUser::editTradeAccount([status](DBUserTradeAccount& a) { a.status = status; });
    }

    MainLogic* start()
    {
        return ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    }
    static bool loaded(const MainLogic& logic)
    {
        const MainState& s = logic.state();
        return !s.positionList.isEmpty() && s.hkdAsset && !s.indexInfos.isEmpty();
    }

    static EventMarket quote(const QString& code, double lastPrice)
    {
        EventMarket event;
        event.quote.set_contractno1(code.toStdString());
        event.quote.set_qlastprice(lastPrice);
        return event;
    }
};

TEST_F(MainLogicTest, TheStartLoadsPositionsAssetsAndIndexesAndSubscribesTheDelayedFeed)
{
    setTradeStatus(1);
    PrefKeys::isRunning.set(false);
    MainLogic* logic = start();
    ASSERT_TRUE(waitUntil([&] { return loaded(*logic); }));
    drainEvents();

    const MainState& s = logic->state();
    EXPECT_TRUE(PrefKeys::isRunning.get());
    EXPECT_EQ(s.loginType, 2);
    EXPECT_TRUE(s.reconnect);
    EXPECT_TRUE(s.networkUp);
    EXPECT_EQ(s.user.userId, DevAccounts::kDemoUserId);
    EXPECT_EQ(s.tradeAccount.accountNo, DevAccounts::kDemoAccount);
    EXPECT_EQ(s.hkdAsset->currency, QStringLiteral("HKD"));
    // The demo user's entitlement is delayed quotes.
    ASSERT_TRUE(waitUntil([&] { return !s.quoteExchange.isEmpty(); }));
    EXPECT_EQ(s.quoteExchange, QStringLiteral("Stock"));
    EXPECT_TRUE(PrefKeys::isDelayMarket.get());

    // The HKD totals are those of the positions held.
    const PositionPnl::Sums sums = PositionPnl::sums(s.positionList.positions());
    EXPECT_DOUBLE_EQ(s.hkdAsset->totalValue, sums.marketValue);
    EXPECT_DOUBLE_EQ(s.hkdAsset->holdyk, sums.stockYk);
    EXPECT_DOUBLE_EQ(s.hkdAsset->currentCash, s.hkdAsset->realcash + s.hkdAsset->holdyk - s.hkdAsset->frozencash);
}

TEST_F(MainLogicTest, AQuoteBurstMovesItsPositionAndTheHkdTotalWithOneRedraw)
{
    setTradeStatus(1);
    MainLogic* logic = start();
    ASSERT_TRUE(waitUntil([&] { return loaded(*logic); }));
    drainEvents();

    const MainState& s = logic->state();
    const StockPositionInfo held = s.positionList.positions().first();
    const double totalBefore = s.hkdAsset->totalValue;
    const double hkdValueBefore = held.hkdValue;
    const double price = held.currentPrice + 1.25;

    int assetRedraws = 0;
    QObject::connect(logic, &BaseLogic::changed, logic, [&](const QString& part) {
        assetRedraws += part == QStringLiteral("UnitAsset");
    });
    // A burst of quotes on one delivery: an unheld stock, the held one moving, a change below the
    // third decimal, then its last price.
    auto burst = std::make_shared<std::vector<EventMarket>>();
    burst->push_back(quote(QStringLiteral("NOT_HELD"), 99));
    for (int i = 1; i <= 20; ++i)
        burst->push_back(quote(held.innerCode, price - 0.01 * i));
    burst->push_back(quote(held.innerCode, price + 0.0004));
    burst->push_back(quote(held.innerCode, price));
    publishAll(std::shared_ptr<const std::vector<EventMarket>>(burst));
    ASSERT_TRUE(waitUntil([&] { return s.hkdAsset->totalValue != totalBefore; }));
    drainEvents();

    const StockPositionInfo* moved = s.positionList.find(held.innerCode);
    ASSERT_NE(moved, nullptr);
    EXPECT_DOUBLE_EQ(moved->currentPrice, AppTool::doubleToDouble(price, 3));
    EXPECT_DOUBLE_EQ(moved->holdYk, (moved->currentPrice - held.avgPrice) * held.holdCount);
    EXPECT_DOUBLE_EQ(moved->totalValue, moved->currentPrice * held.holdCount);
    EXPECT_NEAR(s.hkdAsset->totalValue - totalBefore, moved->hkdValue - hkdValueBefore, 1e-6);
    EXPECT_DOUBLE_EQ(s.hkdAsset->totalValue, PositionPnl::sums(s.positionList.positions()).marketValue);

    EXPECT_EQ(assetRedraws, 1);
}

TEST_F(MainLogicTest, ANotSignedInTradeAccountLoadsNoAssetsAndGetsDelayedQuotes)
{
    setTradeStatus(2);
    PrefKeys::isDelayMarket.set(false);
    MainLogic* logic = start();
    ASSERT_TRUE(waitUntil([&] { return !logic->state().indexInfos.isEmpty(); }));
    drainEvents();
    EXPECT_EQ(logic->state().loginType, 1);
    EXPECT_TRUE(logic->state().positionList.isEmpty());
    EXPECT_FALSE(logic->state().hkdAsset);
    EXPECT_EQ(logic->state().quoteExchange, QStringLiteral("Stock"));
    for (const auto& request : server->requests())
        EXPECT_FALSE(request.path.contains(QStringLiteral("queryStockHolding"))) << request.path.toStdString();
}

// The index bar and the positions show the quote of the clock's trading day with the newest stamp.
TEST_F(MainLogicTest, ALateWildOrOlderQuoteMovesNoIndexNorPosition)
{
    const HeldMarketClock clock(HeldMarketClock::awayDay(), QTime(10, 30));
    setTradeStatus(1);
    MainLogic* logic = start();
    ASSERT_TRUE(waitUntil([&] { return loaded(*logic); }));
    drainEvents();
    const MainState& s = logic->state();
    // The cases' times are Hong Kong's and the mainland's.
    StockRef index;
    for (const StockRef& i : s.indexInfos)
        if (!index && i->type != 2)
            index = i;
    ASSERT_TRUE(index);
    QString holding;
    for (const StockPositionInfo& p : s.positionList.positions())
        if (holding.isEmpty() && p.type != 2)
            holding = p.innerCode;
    ASSERT_FALSE(holding.isEmpty());
    double shownIndex = index->lastPrice;
    double shownPosition = s.positionList.find(holding)->currentPrice;
    for (const LateQuotes::Case& c : LateQuotes::cases()) {
        SCOPED_TRACE(c.what);
        publish(LateQuotes::quote(index->innerCode, c));
        publish(LateQuotes::quote(holding, c));
        drainEvents();
        if (c.taken) {
            shownIndex = c.price;
            shownPosition = c.price;
        }
        EXPECT_EQ(index->lastPrice, shownIndex);
        EXPECT_DOUBLE_EQ(s.positionList.find(holding)->currentPrice, shownPosition);
    }
}

TEST_F(MainLogicTest, ReadySizesTheWindowAndF6ClosesTwoDialogsAndShowsTheWatchList)
{
    setTradeStatus(1);
    platform.screenSize = QSize(1920, 1080);
    platform.screenScale = 1.0;
    MainLogic* logic = start();
    logic->onReady();
    EXPECT_DOUBLE_EQ(logic->state().windowSize.width(), 1689.6);
    EXPECT_DOUBLE_EQ(logic->state().windowSize.height(), 1000.08);

    std::vector<EventKeyBoard> keys;
    EventSubscription seen = subscribe<EventKeyBoard>(logic, [&](const EventKeyBoard& e) { keys.push_back(e); });
    MainKeyRelay relay;
    navigator.modalRoutes = 3;
    relay.relay(QKeyEvent(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier));
    relay.relay(QKeyEvent(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier, QString(), true));  // held down
    relay.relay(QKeyEvent(QEvent::KeyRelease, Qt::Key_F6, Qt::NoModifier));
    drainEvents();
    EXPECT_EQ(navigator.closedModalRoutes, 2);
    EXPECT_EQ(logic->state().selectedIndex, 1);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].kind, EventKeyBoard::Kind::Down);
    EXPECT_EQ(keys[1].kind, EventKeyBoard::Kind::Repeat);
    EXPECT_EQ(keys[2].kind, EventKeyBoard::Kind::Up);
}

TEST_F(MainLogicTest, ASecondSessionAfterCloseLeavesOneWatchAndOneKeyRelay)
{
    setTradeStatus(1);
    MainLogic* first = start();
    EXPECT_EQ(platform.networkWatchers(), 1);
    ControllerRegistry::instance().remove(first);
    EXPECT_EQ(platform.networkWatchers(), 0);
    EXPECT_EQ(MainKeyRelay::attachedCount(), 0);

    MainLogic* second = start();
    drainEvents();
    EXPECT_EQ(platform.networkWatchers(), 1);
    EXPECT_EQ(MainKeyRelay::attachedCount(), 1);

    // The feed's own state is kept apart from the network link. The service list names no broker
    // that answers, so the feed's own outage is announced first; the events below come after it.
    ASSERT_TRUE(waitUntil([&] { return second->state().quoteFeedLost; }));
    publish(EventMQConnected{});
    drainEvents();
    EXPECT_FALSE(second->state().quoteFeedLost);
    publish(EventMQDisconnected{});
    drainEvents();
    EXPECT_TRUE(second->state().quoteFeedLost);
    publish(EventMQConnected{});
    drainEvents();
    EXPECT_FALSE(second->state().quoteFeedLost);
    platform.reportNetwork(NetworkKind::None);
    EXPECT_FALSE(second->state().networkUp);
    EXPECT_FALSE(second->state().reconnect);
}

TEST_F(MainLogicTest, TheNetworkButtonReadsLostWhileTheNetworkTheTradingLinkOrTheQuoteFeedIs)
{
    setTradeStatus(1);
    // The service list names a broker that never answers: the feed never comes up, which reads lost.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int closedPort = closed.serverPort();
    closed.close();
    MQManager& feed = MQManager::getInstance();
    feed.init(standInFeedSettings(closedPort));
    MainLogic* logic = start();
    const auto shown = [logic] { return logic->state().networkStatusBtn().title; };
    const QString up = logic->state().networkConnectedBtn.title;
    const QString lost = logic->state().networkErrorBtn.title;
    ASSERT_NE(up, lost);
    ASSERT_TRUE(waitUntil([&] { return shown() == lost; }));
    // The broker answers once the network is back: the feed comes up and the button with it.
    AmqpStandIn::Stream noQuotes;
    AmqpStandIn broker(noQuotes);
    ASSERT_GT(broker.port(), 0);
    feed.init(standInFeedSettings(broker.port()));
    platform.reportNetwork(NetworkKind::None);
    platform.reportNetwork(NetworkKind::Wired);
    ASSERT_TRUE(waitUntil([&] { return shown() == up; }));
    // The trading server ended the connection: lost at once, back once it has signed in again.
    publish(EventTradeDisconnected{});
    drainEvents();
    EXPECT_EQ(shown(), lost);
    EXPECT_TRUE(logic->state().networkUp);
    publish(EventTradeConnected{});
    drainEvents();
    EXPECT_EQ(shown(), up);
    // Either one lost is enough.
    platform.reportNetwork(NetworkKind::None);
    publish(EventTradeDisconnected{});
    drainEvents();
    platform.reportNetwork(NetworkKind::Wired);
    EXPECT_EQ(shown(), lost);
    publish(EventTradeConnected{});
    drainEvents();
    EXPECT_EQ(shown(), up);
    // The quote feed's connection broke: no price moves until its consumer is back.
    publish(EventMQDisconnected{});
    drainEvents();
    EXPECT_EQ(shown(), lost);
    publish(EventMQConnected{});
    drainEvents();
    EXPECT_EQ(shown(), up);
    // The network's return asked the socket for a reconnect.
    SocketManager::getInstance().resetForTest();
    feed.close();
}

// A program started on a Tuesday at 09:26, before the open, with the servers' clock as the
// devserver's replies state it: it loads Monday's day base. A trading server three minutes fast
// pushes stamps past 09:30, which turn nothing; at 09:30 by the servers' clock the positions and the
// assets are asked for again, once, so each "今日盈亏" and closable quantity rests on Tuesday's
// holding and previous close. Stamps a day ahead and back, forty a day apart, 2099 and a ratchet of
// ever later ones ask for nothing more; the servers' clock jumping over Wednesday, found by asking
// when a stamp of Thursday comes, asks once more. A program started in a session asks for nothing
// when the servers' time becomes known.
TEST_F(MainLogicTest, ANewAccountsDayReloadsPositionsAndAssetsOnce)
{
    ASSERT_FALSE(server->hasTradeAccount()) << "the account was seeded before its day was set";
    std::optional<HeldMarketClock> held;
    // How far the servers' clock runs ahead of the held one: it jumps without the client knowing.
    qint64 serverAheadMs = 0;
    server->livePrices().setClock(
        [&] { return held ? held->wall().addMSecs(serverAheadMs) : SeedQuotes::brokerTime(QDate(2026, 12, 7), QTime(10, 30)); });
    // Monday's buys are seeded at half past ten.
    held.emplace(QDate(2026, 12, 7), QTime(10, 30));
    server->tradeAccount();
    held.reset();
    held.emplace(QDate(2026, 12, 8), QTime(9, 26));
    held->clock().listen();
    setTradeStatus(1);
    MainLogic* logic = start();
    ASSERT_TRUE(waitUntil([&] { return loaded(*logic); }));
    ASSERT_TRUE(waitUntil([] { return MarketClock::hasServerTime(); }));
    drainEvents();
    const MainState& s = logic->state();
    const auto boughtToday = [&] {
        const QList<StockPositionInfo>& rows = s.positionList.positions();
        return std::any_of(rows.begin(), rows.end(), [](const StockPositionInfo& p) { return p.todaybuyvalue != 0; });
    };
    ASSERT_TRUE(boughtToday()) << "before Tuesday's open the base is not Monday's";
    const QString holdings = QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding");
    const QString assets = QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList");
    const QString markets = QStringLiteral("ZadovodAvuVUD/trade/queryMarkets");
    const auto settle = [] {
        drainEvents();
        waitUntil([] { return false; }, 300);
    };
    server->clearRequests();

    // The trading server's clock runs three minutes fast.
    held->advance(30 * 1000);
    publish(EventServerStamp{QStringLiteral("2026-12-08 09:29:30")});
    held->advance(1000);
    publish(EventServerStamp{QStringLiteral("2026-12-08 09:30:10")});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(markets) == 1; })) << "a stamp of another day asks";
    settle();
    EXPECT_EQ(server->requestCount(holdings), 0) << "the accounts' day turned at 09:27";
    EXPECT_TRUE(boughtToday());

    held->advance(4 * 60 * 1000);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(holdings) == 1 && !boughtToday(); })) << "no reload";
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(assets) == 1; }));
    drainEvents();
    QHash<QString, QJsonObject> served;
    for (const QJsonValue& v : server->tradeAccount().positions())
        served.insert(v.toObject().value(QStringLiteral("innerCode")).toString(), v.toObject());
    ASSERT_EQ(s.positionList.positions().size(), served.size());
    for (const StockPositionInfo& p : s.positionList.positions()) {
        SCOPED_TRACE(p.contractNo.toStdString());
        const QJsonObject day = served.value(p.innerCode);
        EXPECT_EQ(p.beginCount, p.holdCount);
        EXPECT_EQ(p.availableCount, p.holdCount);
        EXPECT_EQ(p.todaybuyvalue, 0.0);
        EXPECT_DOUBLE_EQ(p.lastprice, day.value(QStringLiteral("lastprice")).toDouble());
        EXPECT_DOUBLE_EQ(p.todayYk, p.totalValue - p.lastprice * double(p.holdCount));
    }
    // The day's opening cash, which the account's "今日盈亏" rests on, is Tuesday's.
    double lastdaycash = 0;
    for (const QJsonValue& v : server->tradeAccount().assets())
        if (v.toObject().value(QStringLiteral("currency")).toString() == QStringLiteral("HKD"))
            lastdaycash = v.toObject().value(QStringLiteral("lastdaycash")).toDouble();
    ASSERT_TRUE(s.hkdAsset);
    EXPECT_NEAR(s.hkdAsset->lastdaycash, lastdaycash, 0.005);

    // Stamps by an order push and by quotes: a day ahead and back, 2099, forty a day apart, and a
    // ratchet ahead by 4 min 50 s a step.
    const auto stamped = [](const QDateTime& at) {
        EventMarket event = quote(QStringLiteral("NOT_HELD"), 1);
        event.quote.set_tapidtstamp(at.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString());
        return event;
    };
    const QDateTime open(QDate(2026, 12, 8), QTime(9, 33));
    held->advance(1000);
    publish(EventServerStamp{QStringLiteral("2026-12-09 09:33:01")});
    publish(stamped(open));
    publish(stamped(open.addYears(73)));
    for (int step = 1; step <= 40; ++step) {
        held->advance(200);
        publish(stamped(open.addDays(step)));
        publish(stamped(open.addSecs(290 * step)));
        drainEvents();
    }
    settle();
    EXPECT_EQ(server->requestCount(holdings), 1);
    EXPECT_EQ(server->requestCount(assets), 1);
    EXPECT_LE(server->requestCount(markets), 2) << "asked more than once a minute";

    // The servers' market jumps over Wednesday to Thursday; a minute later a quote of Thursday asks.
    serverAheadMs = 2 * 24 * 3600 * 1000;
    held->advance(61 * 1000);
    publish(stamped(open.addDays(2).addSecs(120)));
    EXPECT_TRUE(waitUntil([&] { return server->requestCount(holdings) == 2 && server->requestCount(assets) == 2; }));
    EXPECT_EQ(MarketClock::calendarDay(), QDate(2026, 12, 10));
    settle();
    EXPECT_EQ(server->requestCount(holdings), 2);

    // A second session, started in Thursday's session before any server has spoken: the day the
    // first reply states is the day its positions were asked on.
    ControllerRegistry::instance().remove(logic);
    held.reset();
    serverAheadMs = 0;
    held.emplace(QDate(2026, 12, 10), QTime(10, 0));
    held->clock().listen();
    logic = start();
    ASSERT_TRUE(waitUntil([&] { return loaded(*logic); }));
    server->clearRequests();
    held->advance(5000);
    settle();
    EXPECT_TRUE(MarketClock::hasServerTime());
    EXPECT_EQ(server->requestCount(holdings), 0);
    // The devserver's clock must not outlive the held one.
    server->livePrices().runFrom(held->wall());
}

}  // namespace main_logic_test
}  // namespace
