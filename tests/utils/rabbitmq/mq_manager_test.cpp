// The quote feed against the real broker of the test run.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <amqp.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>

#include "amqp_client.h"
#include "support/broker_env.h"
#include "support/test_support.h"
#include "tcp_relay.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/session_expiry.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {
namespace mq_manager_test {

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
        disconnectedSub = subscribe<EventMQDisconnected>(&context, [this](const EventMQDisconnected&) {
            ++disconnected;
            subscribedWhenDisconnected = feed->isSubscribed();
        });
        feed = std::make_unique<MQManager>();
        feed->init(settings);
    }

    // Retries within a test's patience.
    static MQManager::Timing quickTiming()
    {
        MQManager::Timing t;
        t.firstRetryDelay = std::chrono::milliseconds(100);
        t.maxRetryDelay = std::chrono::milliseconds(1000);
        return t;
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
    int disconnected = 0;
    bool subscribedWhenDisconnected = true;
    int markers = 0;
    EventSubscription marketSub;
    EventSubscription connectedSub;
    EventSubscription disconnectedSub;
};

// Starts the broker application again if a test stopped it and failed before it could.
class AppStartGuard final {
public:
    explicit AppStartGuard(const BrokerEnv& broker) : m_broker(broker) {}
    ~AppStartGuard()
    {
        if (m_stopped)
            m_broker.startApp();
    }
    bool stop() { return m_stopped = m_broker.stopApp(); }
    bool start()
    {
        m_stopped = !m_broker.startApp();
        return !m_stopped;
    }

private:
    const BrokerEnv& m_broker;
    bool m_stopped = false;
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
    const QString queue = feed->queue();
    feed->subscribe(kExchange);
    settle();
    drainEvents();
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(feed->queue(), queue);
}

TEST_F(MqManagerTest, ASecondSubscribeWhileConnectingDoesNothing)
{
    feed->subscribe(kExchange);
    // The event loop is held until the first connection's consumer exists at the broker, so the
    // feed has not heard of it yet: the second call comes while it still counts as connecting.
    QElapsedTimer clock;
    clock.start();
    while (feed->hasPendingRequests() && clock.elapsed() < 15000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(feed->hasPendingRequests());
    ASSERT_FALSE(feed->isSubscribed());
    // Lands in the first connection's queue; a second chain would drop that queue and the quote.
    send(kIndexKey, QStringLiteral("000001_XSHG"));
    feed->subscribe(kExchange);

    ASSERT_TRUE(waitUntil([&] { return connected > 0; }, 15000));
    ASSERT_TRUE(flush());
    // A second chain would be among the requests the feed's thread has carried out.
    settle();
    drainEvents();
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

// The index bar's keys: bound while the bar shows them, whatever a screen does with its own keys,
// kept through a reconnect, let go when the bar's list changes.
TEST_F(MqManagerTest, TheIndexBarsKeysStayBoundForAsLongAsItShowsThem)
{
    ASSERT_TRUE(subscribeAndWait());
    const QString hk = QStringLiteral("stock.1.HKCI");
    const QString us = QStringLiteral("stock.2.USCI");
    // A default key is bound already and needs no second binding.
    feed->setIndexRoutingKeys({hk, us, kIndexKey, QString()});
    EXPECT_EQ(feed->indexKeys(), (QStringList{hk, us}));
    // The stock page showed the Hong Kong index, then another stock.
    feed->addRoutingKey(hk);
    feed->deleteAllRoutingKeys();
    settle();
    send(hk, QStringLiteral("HKCI"));
    send(us, QStringLiteral("USCI"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("HKCI")), 1);
    EXPECT_EQ(count(QStringLiteral("USCI")), 1);

    feed->setIndexRoutingKeys({us});
    settle();
    send(hk, QStringLiteral("HKCI"));
    send(us, QStringLiteral("USCI"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("HKCI")), 1);
    EXPECT_EQ(count(QStringLiteral("USCI")), 2);

    // The network went and came back: the new queue has the bar's key with the defaults.
    feed->close();
    feed->reConnect();
    ASSERT_TRUE(waitUntil([&] { return connected == 2; }, 15000));
    EXPECT_EQ(feed->indexKeys(), QStringList{us});
    send(us, QStringLiteral("USCI"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("USCI")), 3);

    // The session ended.
    feed->setIndexRoutingKeys({});
    settle();
    send(us, QStringLiteral("USCI"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("USCI")), 3);
}

// A burst that a busy screen cannot follow: older quotes of an instrument are merged away before
// they reach the bus, so the UI thread's queue holds at most one quote per instrument, and each
// instrument's quotes still come in order and end with the newest.
TEST_F(MqManagerTest, AFloodReachesTheBusAsTheNewestQuotePerInstrument)
{
    ASSERT_TRUE(subscribeAndWait());
    const QStringList codes{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                            QStringLiteral("E")};
    std::size_t deepest = 0;
    EventSubscription slow = subscribe<EventMarket>(&context, [&](const EventMarket&) {
        deepest = std::max(deepest, EventBus::of(BusId::Main).pendingCount());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    constexpr int kRounds = 600;
    for (int round = 1; round <= kRounds; ++round) {
        for (const QString& code : codes)
            send(kIndexKey, code, round);
        if (round % 20 == 0)
            waitUntil([] { return false; }, 2);  // the screen works through what has come so far
    }
    ASSERT_TRUE(flush());

    std::map<QString, std::vector<double>> prices;
    for (const HqMsg::YsHqInfo& q : quotes)
        prices[QString::fromStdString(q.contractno1())].push_back(q.qlastprice());
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        const std::vector<double>& seen = prices[code];
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end(), std::greater_equal<>()) == seen.end());
        EXPECT_DOUBLE_EQ(seen.back(), kRounds);
    }
    EXPECT_GT(feed->mergedCount(), 0);
    EXPECT_LT(quotes.size(), static_cast<std::size_t>(kRounds * codes.size()));
    // Two subscribers, five instruments and the marker: one delivery turn holds at most 12; the
    // next may be queued while one runs.
    EXPECT_LE(deepest, 24u);
}

// Many instruments for a screen that takes a millisecond a quote: the quotes reach it a slice at a
// time, with the event loop's turn in between, and while an instrument waits for its turn a newer
// quote of it takes the place of the older one, so each instrument's quotes come in order, none is
// starved, and every one ends with its newest.
TEST_F(MqManagerTest, ASlowScreenGetsTheNewestOfEveryInstrumentInSlices)
{
    ASSERT_TRUE(subscribeAndWait());
    constexpr int kInstruments = 200;
    constexpr int kRounds = 5;
    int inARow = 0;
    int mostInARow = 0;
    int instrumentsDone = 0;
    EventSubscription slow = subscribe<EventMarket>(&context, [&](const EventMarket& e) {
        mostInARow = std::max(mostInARow, ++inARow);
        instrumentsDone += e.quote.qlastprice() == kRounds;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Anything else the event loop has to do: each tick ends a run of quotes.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &context, [&] { inARow = 0; });
    tick.start(1);
    for (int round = 1; round <= kRounds; ++round) {
        for (int i = 0; i < kInstruments; ++i)
            send(kIndexKey, QStringLiteral("S%1").arg(i), round);
    }
    ASSERT_TRUE(waitUntil([&] { return instrumentsDone == kInstruments; }, 30000));

    std::map<QString, std::vector<double>> prices;
    for (const HqMsg::YsHqInfo& q : quotes)
        prices[QString::fromStdString(q.contractno1())].push_back(q.qlastprice());
    ASSERT_EQ(prices.size(), std::size_t{kInstruments});
    for (const auto& [code, seen] : prices) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end(), std::greater_equal<>()) == seen.end());
        EXPECT_DOUBLE_EQ(seen.back(), kRounds);
    }
    EXPECT_GT(feed->mergedCount(), 0);
    EXPECT_LT(quotes.size(), std::size_t{kInstruments * kRounds});
    // A slice is what the screen gets through in a few milliseconds, not the whole backlog.
    EXPECT_LT(mostInARow, 40);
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

// A message larger than one frame reaches the feed in pieces: put together, it is the quote
// that was sent, and the small quotes around it are unharmed.
TEST_F(MqManagerTest, AQuoteLargerThanAFrameArrivesWhole)
{
    ASSERT_TRUE(subscribeAndWait());
    HqMsg::HqMsgReq large;
    large.mutable_yshqinfo()->set_contractno1("large");
    large.mutable_yshqinfo()->set_qlastprice(7.5);
    const std::string text(3 * AMQP_DEFAULT_FRAME_SIZE + 17, 'x');  // four frames
    large.mutable_yshqinfo()->set_qindustryinfo(text);
    send(kIndexKey, QStringLiteral("before"));
    ASSERT_TRUE(publisher.publish(kExchange, kIndexKey, QByteArray::fromStdString(large.SerializeAsString())));
    send(kIndexKey, QStringLiteral("after"));
    ASSERT_TRUE(flush());
    ASSERT_EQ(count(QStringLiteral("large")), 1);
    const auto it = std::find_if(quotes.begin(), quotes.end(), [](const HqMsg::YsHqInfo& q) { return q.contractno1() == "large"; });
    EXPECT_EQ(it->qlastprice(), 7.5);
    EXPECT_EQ(it->qindustryinfo(), text);
    EXPECT_EQ(count(QStringLiteral("before")), 1);
    EXPECT_EQ(count(QStringLiteral("after")), 1);
    EXPECT_EQ(feed->undecodableCount(), 0);
}

// Quotes that come between two hand-overs: of each instrument only the newest is decoded and
// delivered; a newest payload that is no quote is counted and dropped, and the quote before it is
// delivered in its place, as nothing newer of that instrument came.
TEST_F(MqManagerTest, BetweenHandOversOnlyTheNewestQuoteOfEachInstrumentIsDecoded)
{
    MQManager::Timing timing;
    timing.deliveryInterval = std::chrono::milliseconds(1500);  // every send below falls in one
    feed->setTiming(timing);
    ASSERT_TRUE(subscribeAndWait());
    // A lone quote goes at once; the next hand-over is an interval later.
    send(kIndexKey, QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("first")) == 1; }));
    const int decodedBefore = feed->decodedCount();
    const int mergedBefore = feed->mergedCount();

    QByteArray cut = quotePayload(QStringLiteral("Z"), 2);
    cut.chop(3);
    struct Step {
        QString code;
        double last;
        QByteArray bad;  // sent instead of a quote when set
    };
    const std::vector<Step> steps = {
        {QStringLiteral("X"), 1, {}},
        {QStringLiteral("Y"), 1, {}},
        {QStringLiteral("X"), 2, {}},
        {QStringLiteral("Z"), 1, {}},
        {QStringLiteral("X"), 3, {}},
        {QStringLiteral("Y"), 2, QByteArrayLiteral("not a quote")},
        {QStringLiteral("Z"), 2, cut},
    };
    for (const Step& step : steps) {
        if (step.bad.isEmpty())
            send(kIndexKey, step.code, step.last);
        else
            ASSERT_TRUE(publisher.publish(kExchange, kIndexKey, step.bad));
    }
    ASSERT_TRUE(flush());

    std::vector<std::pair<std::string, double>> delivered;
    for (const HqMsg::YsHqInfo& q : quotes)
        delivered.emplace_back(q.contractno1(), q.qlastprice());
    const std::vector<std::pair<std::string, double>> expected = {
        {"first", 1}, {"X", 3}, {"Y", 1}, {"Z", 1}, {"marker-1", 1}};
    EXPECT_EQ(delivered, expected);
    EXPECT_EQ(feed->undecodableCount(), 2);
    EXPECT_EQ(feed->mergedCount() - mergedBefore, 2);
    // X, Y, Z and the marker once each, and the two bad payloads on arrival.
    EXPECT_EQ(feed->decodedCount() - decodedBefore, 6);
}

TEST_F(MqManagerTest, TheHeartbeatPublishesHeartAfterEachInterval)
{
    AmqpClient probe;
    ASSERT_TRUE(probe.open(QStringLiteral("127.0.0.1"), broker.port, QStringLiteral("guest"), QStringLiteral("guest")));
    ASSERT_TRUE(probe.declareExchange(kExchange));
    ASSERT_TRUE(probe.consume(kExchange, {QStringLiteral("heart")}));
    constexpr int kIntervalMs = 200;
    MQManager::Timing timing;
    timing.heartBeatInterval = std::chrono::milliseconds(kIntervalMs);
    feed->setTiming(timing);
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
    ASSERT_TRUE(waitUntil([&] { return !fresh.hasPendingRequests(); }));
    drainEvents();
    EXPECT_FALSE(fresh.isSubscribed());
    EXPECT_EQ(connected, 0);
}

// The feed notices the dropped connection, says so, and comes back by itself with the exchange, a
// new queue and every binding: the default keys, the screens' keys and the positions' keys.
TEST_F(MqManagerTest, ABrokerRestartIsRecoveredWithEveryBinding)
{
    feed->setTiming(quickTiming());
    ASSERT_TRUE(subscribeAndWait());
    const QString positionKey = QStringLiteral("stock.2.AAPL_XNAS");
    feed->addRoutingKey(kStockKey);
    feed->addPositionRoutingKey(positionKey);
    settle();
    const QString firstQueue = feed->queue();

    ConsoleCapture console;
    ASSERT_TRUE(broker.restart());
    ASSERT_TRUE(waitUntil([&] { return disconnected == 1; }, 15000));
    EXPECT_FALSE(subscribedWhenDisconnected);
    EXPECT_TRUE(console.all().contains(QStringLiteral("MQ连接断开")));
    // A screen that binds during the outage is served once the feed is back.
    const QString lateKey = QStringLiteral("stock.1.00005_XHKG");
    feed->addRoutingKey(lateKey);

    ASSERT_TRUE(waitUntil([&] { return connected == 2; }, 30000));
    EXPECT_TRUE(feed->isSubscribed());
    EXPECT_EQ(disconnected, 1);
    EXPECT_NE(feed->queue(), firstQueue);
    EXPECT_EQ(feed->marketKeys(), (QStringList{kStockKey, lateKey}));
    EXPECT_EQ(feed->positionKeys(), QStringList{positionKey});
    settle();
    ASSERT_TRUE(openPublisher()) << publisher.lastError().toStdString();
    send(kStockKey, QStringLiteral("00700_XHKG"));
    send(positionKey, QStringLiteral("AAPL_XNAS"));
    send(lateKey, QStringLiteral("00005_XHKG"));
    send(kIndexKey, QStringLiteral("000001_XSHG"));
    ASSERT_TRUE(flush());
    for (const QString& code : {QStringLiteral("00700_XHKG"), QStringLiteral("AAPL_XNAS"), QStringLiteral("00005_XHKG"),
                                QStringLiteral("000001_XSHG")})
        EXPECT_EQ(count(code), 1) << code.toStdString();
}

// The network watch reopens the feed while the broker is still down: the feed keeps trying, each
// wait longer than the last up to the cap, and subscribes once the broker is back.
TEST_F(MqManagerTest, AReconnectWhileTheBrokerIsDownIsRetriedWithAGrowingCappedDelay)
{
    MQManager::Timing timing;
    timing.firstRetryDelay = std::chrono::milliseconds(50);
    timing.maxRetryDelay = std::chrono::milliseconds(400);
    feed->setTiming(timing);
    ASSERT_TRUE(subscribeAndWait());
    AppStartGuard app(broker);
    ASSERT_TRUE(app.stop());
    ASSERT_TRUE(waitUntil([&] { return disconnected == 1; }, 15000));

    feed->close();
    ConsoleCapture console;
    feed->reConnect();
    const QRegularExpression retry(QStringLiteral("^MQ将在(\\d+)毫秒后重连（第(\\d+)次）$"));
    std::vector<int> delays;
    ASSERT_TRUE(waitUntil([&] {
        delays.clear();
        for (const QString& line : console.lines()) {
            if (const QRegularExpressionMatch m = retry.match(line); m.hasMatch())
                delays.push_back(m.captured(1).toInt());
        }
        return delays.size() >= 6;
    }, 20000)) << console.all().toStdString();
    EXPECT_EQ(feed->state(), MQManager::State::Connecting);
    EXPECT_EQ(connected, 1);
    // Each wait is its step (50, 100, 200, 400, 400 ...) shortened by at most a quarter.
    const int steps[] = {50, 100, 200, 400, 400, 400};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_LE(delays[i], steps[i]) << "retry " << i + 1;
        EXPECT_GE(delays[i], steps[i] * 3 / 4) << "retry " << i + 1;
    }

    ASSERT_TRUE(app.start());
    ASSERT_TRUE(waitUntil([&] { return connected == 2; }, 20000));
    EXPECT_TRUE(feed->isSubscribed());
    ASSERT_TRUE(openPublisher()) << publisher.lastError().toStdString();
    send(kIndexKey, QStringLiteral("000001_XSHG"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("000001_XSHG")), 1);
}

// A broker that stops answering without closing the connection (a hung host, a network that
// swallows packets) is found out by the missed heartbeats, not left looking subscribed.
TEST_F(MqManagerTest, ABrokerThatFallsSilentIsFoundOutByHeartbeatsAndRecovered)
{
    TcpRelay relay(broker.port);
    ASSERT_GT(relay.port(), 0);
    MQConnection::Settings relayed = settings;
    relayed.port = relay.port();
    MQManager::Timing timing = quickTiming();
    timing.amqpHeartbeatSeconds = 1;
    feed->setTiming(timing);
    feed->init(relayed);
    ASSERT_TRUE(subscribeAndWait());

    ConsoleCapture console;
    relay.setFrozen(true);
    ASSERT_TRUE(waitUntil([&] { return disconnected == 1; }, 15000));
    EXPECT_FALSE(feed->isSubscribed());
    EXPECT_TRUE(console.all().contains(QStringLiteral("heartbeat"))) << console.all().toStdString();

    relay.setFrozen(false);
    ASSERT_TRUE(waitUntil([&] { return connected == 2; }, 40000));
    send(kIndexKey, QStringLiteral("000001_XSHG"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(count(QStringLiteral("000001_XSHG")), 1);
}

// Quitting stops the feed's thread. A broker that takes the connection and never answers, one that
// never completes the handshake and one that falls silent while quotes flow must not hold the
// window: the feed cuts its connection rather than wait out the broker's time-outs (ten seconds).
TEST_F(MqManagerTest, QuittingDoesNotWaitOnASilentBroker)
{
    enum class Silence {
        AcceptsNeverAnswers,
        DropsTheHandshake,
        StopsWhileConsuming,
    };
    for (const Silence silence :
         {Silence::AcceptsNeverAnswers, Silence::DropsTheHandshake, Silence::StopsWhileConsuming}) {
        SCOPED_TRACE(static_cast<int>(silence));
        SilentPort silent(silence == Silence::DropsTheHandshake);
        TcpRelay relay(broker.port);
        MQConnection::Settings target = settings;
        target.port = silence == Silence::StopsWhileConsuming ? relay.port() : silent.port();
        auto quitting = std::make_unique<MQManager>();
        quitting->init(target);
        quitting->subscribe(kExchange);
        if (silence == Silence::StopsWhileConsuming) {
            ASSERT_TRUE(waitUntil([&] { return quitting->isSubscribed(); }, 15000));
            relay.setFrozen(true);
        }
        waitUntil([] { return false; }, 300);  // the feed's thread is inside its broker call by now

        QElapsedTimer clock;
        clock.start();
        quitting.reset();
        // Far below the broker's time-outs; the feed itself allows itself about half a second.
        EXPECT_LT(clock.elapsed(), 2000);
    }
}

// An unreachable broker is tried again; refused credentials would be refused again, so the chain
// ends there. Neither prints the password. Both leave the feed down, which is said once.
TEST_F(MqManagerTest, AFailedSubscribeIsRetriedUnlessTheBrokerRefusedTheLogin)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int closedPort = closed.serverPort();
    closed.close();

    struct Case {
        int port;
        QString password;
        bool retried;
    };
    for (const Case& c : {Case{closedPort, QStringLiteral("guest-secret-pw"), true},
                          Case{broker.port, QStringLiteral("wrong-secret-pw"), false}}) {
        SCOPED_TRACE(c.port);
        MQConnection::Settings bad = settings;
        bad.port = c.port;
        bad.password = c.password;
        disconnected = 0;
        MQManager failing;
        MQManager::Timing timing;
        timing.firstRetryDelay = std::chrono::milliseconds(50);
        failing.setTiming(timing);
        failing.init(bad);
        ConsoleCapture console;
        failing.subscribe(kExchange);
        ASSERT_TRUE(waitUntil([&] { return console.all().contains(QStringLiteral("MQ订阅失败")); }, 15000));
        if (c.retried) {
            EXPECT_TRUE(waitUntil([&] { return console.all().count(QStringLiteral("MQ订阅失败")) >= 3; }, 15000));
            EXPECT_EQ(failing.state(), MQManager::State::Connecting);
        } else {
            waitUntil([] { return false; }, 500);
            EXPECT_EQ(console.all().count(QStringLiteral("MQ订阅失败")), 1);
            EXPECT_EQ(failing.state(), MQManager::State::Closed);
        }
        EXPECT_FALSE(failing.isSubscribed());
        EXPECT_FALSE(console.all().contains(c.password));
        EXPECT_EQ(connected, 0);
        EXPECT_EQ(disconnected, 1);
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

}  // namespace mq_manager_test
}  // namespace
