// The quote feed against the real broker of the test run.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTcpServer>

#include "amqp_client.h"
#include "broker_env.h"
#include "support/test_support.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/session_expiry.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {

const QString kExchange = QStringLiteral("Stock");
const QString kIndexKey = QStringLiteral("stock.3.000001_XSHG");
const QString kStockKey = QStringLiteral("stock.1.00700_XHKG");

class MqManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLocalState();
        broker = BrokerEnv::load();
        ASSERT_TRUE(broker.isKnown()) << "no broker: run through ctest (label broker) or set ORBADESK_BROKER_STATE";
        settings = MQConnection::Settings{QStringLiteral("127.0.0.1"), broker.port, QStringLiteral("guest"),
                                          QStringLiteral("guest")};
        ASSERT_TRUE(openPublisher()) << publisher.lastError().toStdString();
        marketSub = subscribe<EventMarket>(&context, [this](const EventMarket& e) { quotes.push_back(e.quote); });
        connectedSub = subscribe<EventMQConnected>(&context, [this](const EventMQConnected&) { ++connected; });
        feed = std::make_unique<MQManager>();
        feed->init(settings);
    }

    void TearDown() override
    {
        feed.reset();
        drainEvents();
    }

    bool openPublisher()
    {
        return publisher.open(QStringLiteral("127.0.0.1"), broker.port, QStringLiteral("guest"), QStringLiteral("guest"))
               && publisher.declareExchange(kExchange);
    }

    bool subscribeAndWait()
    {
        const int before = connected;
        feed->subscribe(kExchange);
        return waitUntil([&] { return connected > before; }, 15000);
    }

    // Binds and unbinds have been carried out by the broker.
    void settle() { ASSERT_TRUE(waitUntil([&] { return !feed->hasPendingRequests(); })); }

    void send(const QString& key, const QString& code, double last = 1.0)
    {
        ASSERT_TRUE(publisher.publish(kExchange, key, quotePayload(code, last))) << publisher.lastError().toStdString();
    }

    // Publishes a marker on an index key and waits for it: what this publisher sent before it
    // to keys the queue is bound to has arrived by then (one channel, one queue, in order).
    bool flush()
    {
        const QString marker = QStringLiteral("marker-%1").arg(++markers);
        send(kIndexKey, marker);
        return waitUntil([&] { return count(marker) > 0; });
    }

    int count(const QString& code) const
    {
        int n = 0;
        for (const HqMsg::YsHqInfo& q : quotes)
            n += QString::fromStdString(q.contractno1()) == code;
        return n;
    }

    BrokerEnv broker;
    MQConnection::Settings settings;
    AmqpClient publisher;
    QObject context;
    std::unique_ptr<MQManager> feed;
    std::vector<HqMsg::YsHqInfo> quotes;
    int connected = 0;
    int markers = 0;
    EventSubscription marketSub;
    EventSubscription connectedSub;
};

TEST_F(MqManagerTest, SubscribeConnectsOnceAndDeliversQuotesOfTheDefaultKeys)
{
    ConsoleCapture console;
    ASSERT_TRUE(subscribeAndWait());
    EXPECT_TRUE(feed->isSubscribed());
    EXPECT_EQ(feed->exchange(), kExchange);
    EXPECT_FALSE(feed->queue().isEmpty());
    EXPECT_TRUE(feed->hasHeartBeat());
    EXPECT_EQ(console.lines(), (QStringList{QStringLiteral("连接成功"), QStringLiteral("创建exchange"), QStringLiteral("创建consumer")}));

    HqMsg::HqMsgReq message;
    HqMsg::YsHqInfo& q = *message.mutable_yshqinfo();
    q.set_contractno1("399001_XSHE");
    q.set_qlastprice(9650.48);
    for (const double p : {9650.4, 9650.3, 9650.2})
        q.add_qbidprice(p);
    for (const qint64 n : {100, 200, 300})
        q.add_qbidqty(n);
    ASSERT_TRUE(publisher.publish(kExchange, QStringLiteral("stock.3.399001_XSHE"),
                                  QByteArray::fromStdString(message.SerializeAsString())));
    send(QStringLiteral("stock.3.000300_XSHG"), QStringLiteral("000300_XSHG"));
    ASSERT_TRUE(flush());
    ASSERT_EQ(count(QStringLiteral("399001_XSHE")), 1);
    EXPECT_DOUBLE_EQ(quotes[0].qlastprice(), 9650.48);
    ASSERT_EQ(quotes[0].qbidprice_size(), 3);
    EXPECT_EQ(quotes[0].qbidqty(2), 300);
    EXPECT_EQ(count(QStringLiteral("000300_XSHG")), 1);

    // Subscribing again while subscribed changes nothing.
    feed->subscribe(kExchange);
    drainEvents();
    EXPECT_EQ(connected, 1);
}

TEST_F(MqManagerTest, ASecondSubscribeWhileConnectingDoesNothing)
{
    feed->subscribe(kExchange);
    feed->subscribe(kExchange);
    ASSERT_TRUE(waitUntil([&] { return connected > 0; }, 15000));
    send(kIndexKey, QStringLiteral("000001_XSHG"));
    ASSERT_TRUE(flush());
    waitUntil([] { return false; }, 300);  // room for a second chain to show itself
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(count(QStringLiteral("000001_XSHG")), 1);
}

TEST_F(MqManagerTest, AddRoutingKeyIgnoresWhatItCannotOrNeedNotBind)
{
    ConsoleCapture console;
    feed->addRoutingKey(kStockKey);  // before the subscription
    EXPECT_TRUE(feed->marketKeys().isEmpty());
    EXPECT_TRUE(console.lines().isEmpty());

    ASSERT_TRUE(subscribeAndWait());
    feed->addRoutingKey(QString());
    feed->addRoutingKey(QStringLiteral("stock.3.") + QString(300, QLatin1Char('x')));  // longer than AMQP allows
    feed->addRoutingKey(kStockKey);
    feed->addRoutingKey(kStockKey);
    EXPECT_EQ(feed->marketKeys(), QStringList{kStockKey});
    EXPECT_EQ(console.lines().count(QStringLiteral("增加routingKey ") + kStockKey), 1);
    settle();
    send(kStockKey, QStringLiteral("00700_XHKG"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("00700_XHKG")), 1);

    feed->close();
    feed->addRoutingKey(QStringLiteral("stock.2.AAPL_XNAS"));
    EXPECT_EQ(feed->marketKeys(), QStringList{kStockKey});  // kept by close, nothing added after it
}

TEST_F(MqManagerTest, KeysBindUnbindAndBindAgain)
{
    ASSERT_TRUE(subscribeAndWait());
    ConsoleCapture console;
    feed->addRoutingKey(kStockKey);
    feed->addPositionRoutingKey(QStringLiteral("stock.2.AAPL_XNAS"));
    settle();
    send(kStockKey, QStringLiteral("00700_XHKG"));
    send(QStringLiteral("stock.2.AAPL_XNAS"), QStringLiteral("AAPL_XNAS"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("00700_XHKG")), 1);
    EXPECT_EQ(count(QStringLiteral("AAPL_XNAS")), 1);

    feed->deleteAllRoutingKeys();
    feed->deleteAllPositionRoutingKeys();
    EXPECT_TRUE(feed->marketKeys().isEmpty());
    EXPECT_TRUE(feed->positionKeys().isEmpty());
    settle();
    send(kStockKey, QStringLiteral("00700_XHKG"));
    send(QStringLiteral("stock.2.AAPL_XNAS"), QStringLiteral("AAPL_XNAS"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("00700_XHKG")), 1);
    EXPECT_EQ(count(QStringLiteral("AAPL_XNAS")), 1);

    feed->addRoutingKey(kStockKey);
    settle();
    send(kStockKey, QStringLiteral("00700_XHKG"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("00700_XHKG")), 2);
    EXPECT_TRUE(console.lines().contains(QStringLiteral("增加持仓routingKey stock.2.AAPL_XNAS")));
    EXPECT_TRUE(console.lines().contains(QStringLiteral("清除routingKey")));
    EXPECT_TRUE(console.lines().contains(QStringLiteral("清除持仓routingKey")));
}

// A screen that lists an index or a held stock and then clears its keys must not stop the index
// bar or the position's live figures.
TEST_F(MqManagerTest, ClearingOneListKeepsTheKeysAnotherListHolds)
{
    ASSERT_TRUE(subscribeAndWait());
    const QString indexKey = QStringLiteral("stock.3.399001_XSHE");
    feed->addRoutingKey(indexKey);
    feed->addRoutingKey(kStockKey);
    feed->addPositionRoutingKey(kStockKey);
    settle();

    feed->deleteAllRoutingKeys();
    settle();
    EXPECT_TRUE(feed->marketKeys().isEmpty());
    send(indexKey, QStringLiteral("399001_XSHE"));
    send(kStockKey, QStringLiteral("00700_XHKG"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("399001_XSHE")), 1);
    EXPECT_EQ(count(QStringLiteral("00700_XHKG")), 1);

    // Once no list holds it, the key goes.
    feed->deleteAllPositionRoutingKeys();
    settle();
    send(kStockKey, QStringLiteral("00700_XHKG"));
    send(indexKey, QStringLiteral("399001_XSHE"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("00700_XHKG")), 1);
    EXPECT_EQ(count(QStringLiteral("399001_XSHE")), 2);
}

TEST_F(MqManagerTest, QuotesArriveInTheBrokersOrder)
{
    ASSERT_TRUE(subscribeAndWait());
    constexpr int kCount = 2000;
    for (int i = 0; i < kCount; ++i)
        send(kIndexKey, QStringLiteral("000001_XSHG"), i);
    ASSERT_TRUE(flush());
    ASSERT_EQ(count(QStringLiteral("000001_XSHG")), kCount);
    for (int i = 0; i < kCount; ++i)
        ASSERT_DOUBLE_EQ(quotes[i].qlastprice(), i) << "at " << i;
}

TEST_F(MqManagerTest, APayloadThatIsNoQuoteIsSkippedAndCounted)
{
    ASSERT_TRUE(subscribeAndWait());
    ConsoleCapture console;
    send(kIndexKey, QStringLiteral("first"));
    ASSERT_TRUE(publisher.publish(kExchange, kIndexKey, QByteArrayLiteral("not a quote")));
    send(kIndexKey, QStringLiteral("second"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("first")), 1);
    EXPECT_EQ(count(QStringLiteral("second")), 1);
    EXPECT_EQ(quotes.size(), 3u);  // with the marker
    EXPECT_EQ(feed->undecodableCount(), 1);
    EXPECT_TRUE(console.all().contains(QStringLiteral("MQ消息无法解析")));
}

TEST_F(MqManagerTest, TheHeartbeatPublishesHeartAfterEachInterval)
{
    AmqpClient probe;
    ASSERT_TRUE(probe.open(QStringLiteral("127.0.0.1"), broker.port, QStringLiteral("guest"), QStringLiteral("guest")));
    ASSERT_TRUE(probe.declareExchange(kExchange));
    ASSERT_TRUE(probe.consume(kExchange, {QStringLiteral("heart")}));
    constexpr int kIntervalMs = 200;
    feed->setHeartBeatInterval(std::chrono::milliseconds(kIntervalMs));
    EXPECT_FALSE(feed->hasHeartBeat());
    ConsoleCapture console;
    QElapsedTimer clock;
    clock.start();
    feed->subscribe(kExchange);

    std::vector<AmqpClient::Message> hearts;
    ASSERT_TRUE(waitUntil([&] {
        if (auto m = probe.next(5))
            hearts.push_back(*m);
        return hearts.size() >= 2;
    }, 10000));
    // Coarse timers may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 2 * kIntervalMs * 9 / 10);
    EXPECT_EQ(hearts[0].routingKey, QStringLiteral("heart"));
    EXPECT_EQ(hearts[0].body, QByteArrayLiteral("heart"));
    EXPECT_GE(console.lines().count(QStringLiteral("MQ心跳")), 2);

    feed->close();
    EXPECT_FALSE(feed->hasHeartBeat());
    hearts.clear();
    waitUntil([&] {
        if (auto m = probe.next(5))
            hearts.push_back(*m);
        return false;
    }, 3 * kIntervalMs);
    EXPECT_TRUE(hearts.empty());
}

TEST_F(MqManagerTest, CloseStopsTheQuotesAndKeepsTheLists)
{
    ASSERT_TRUE(subscribeAndWait());
    feed->addRoutingKey(kStockKey);
    settle();
    ConsoleCapture console;
    feed->close();
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("关闭MQ")});
    EXPECT_FALSE(feed->isSubscribed());
    EXPECT_EQ(feed->marketKeys(), QStringList{kStockKey});
    EXPECT_EQ(feed->exchange(), kExchange);

    send(kIndexKey, QStringLiteral("000001_XSHG"));
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(quotes.empty());
}

TEST_F(MqManagerTest, ReConnectEmptiesTheListsAndSubscribesAgain)
{
    ASSERT_TRUE(subscribeAndWait());
    feed->addRoutingKey(kStockKey);
    feed->addPositionRoutingKey(QStringLiteral("stock.2.AAPL_XNAS"));
    settle();
    feed->close();
    ConsoleCapture console;
    feed->reConnect();
    EXPECT_EQ(console.lines().value(0), QStringLiteral("重连MQ"));
    EXPECT_TRUE(feed->marketKeys().isEmpty());
    EXPECT_TRUE(feed->positionKeys().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return connected == 2; }, 15000));
    EXPECT_TRUE(feed->isSubscribed());

    send(kStockKey, QStringLiteral("00700_XHKG"));  // the new queue has the default keys only
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("00700_XHKG")), 0);
}

TEST_F(MqManagerTest, ReConnectWithoutAnEarlierSubscribeConnectsNothing)
{
    MQManager fresh;
    fresh.reConnect();
    waitUntil([] { return false; }, 200);
    EXPECT_FALSE(fresh.isSubscribed());
    EXPECT_EQ(connected, 0);
}

TEST_F(MqManagerTest, ABrokerRestartIsSurvivedThroughReConnect)
{
    ASSERT_TRUE(subscribeAndWait());
    ConsoleCapture console;
    ASSERT_TRUE(broker.restart());
    ASSERT_TRUE(waitUntil([&] { return console.all().contains(QStringLiteral("MQ连接断开")); }, 15000));
    // The broken connection is not acted on by the feed itself: binds fail at once.
    feed->addRoutingKey(kStockKey);
    EXPECT_TRUE(feed->marketKeys().isEmpty());

    feed->close();
    feed->reConnect();
    ASSERT_TRUE(waitUntil([&] { return connected == 2; }, 15000));
    ASSERT_TRUE(openPublisher()) << publisher.lastError().toStdString();
    send(kIndexKey, QStringLiteral("000001_XSHG"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("000001_XSHG")), 1);
}

TEST_F(MqManagerTest, AFailedSubscribeEndsTheChainAndLogsNoPassword)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int closedPort = closed.serverPort();
    closed.close();

    struct Case {
        int port;
        QString password;
    };
    for (const Case& c : {Case{closedPort, QStringLiteral("guest")}, Case{broker.port, QStringLiteral("wrong-secret-pw")}}) {
        SCOPED_TRACE(c.port);
        MQConnection::Settings bad = settings;
        bad.port = c.port;
        bad.password = c.password;
        MQManager failing;
        failing.init(bad);
        ConsoleCapture console;
        failing.subscribe(kExchange);
        ASSERT_TRUE(waitUntil([&] { return console.all().contains(QStringLiteral("MQ订阅失败")); }, 15000));
        EXPECT_FALSE(failing.isSubscribed());
        EXPECT_FALSE(console.all().contains(QStringLiteral("wrong-secret-pw")));
        EXPECT_EQ(connected, 0);
    }

    // With good settings a later subscribe connects.
    feed->init(settings);
    EXPECT_TRUE(subscribeAndWait());
}

TEST_F(MqManagerTest, AnExpiredSessionClosesTheFeed)
{
    RecordingOverlay overlay;
    RecordingNavigator navigator;
    Overlay::install(&overlay);
    Navigator::install(&navigator);
    MQManager& shared = MQManager::getInstance();
    shared.init(settings);
    shared.subscribe(kExchange);
    ASSERT_TRUE(waitUntil([&] { return shared.isSubscribed(); }, 15000));

    // The feed only hears of it through the logout the app's services installed.
    EXPECT_TRUE(SessionExpiry::announce());
    EXPECT_FALSE(shared.isSubscribed());
    EXPECT_FALSE(shared.hasHeartBeat());
    Overlay::install(nullptr);
    Navigator::install(nullptr);
}

}  // namespace
