// The quote feed's connection against a stand-in for the broker on loopback, which writes exactly
// the bytes a test made: damaged frames, and floods too large or too finely paced for a real broker.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QObject>

#include "hq_msg.pb.h"
#include "support/amqp_stand_in.h"
#include "support/broker_env.h"
#include "support/stand_in_feed.h"
#include "support/test_support.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_connection.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {
namespace mq_connection_test {

const std::string kStandInKey = "stock.3.000001_XSHG";

std::string standInQuote(const std::string& code, double last)
{
    return quotePayload(QString::fromStdString(code), last).toStdString();
}

// A frame header that announces a body of `size` bytes on the feed's channel.
std::string frameHeader(std::uint32_t size)
{
    std::string bytes{'\x03', '\x00', '\x01'};
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>(size >> shift));
    return bytes;
}

// What a payload taken from the inbox holds: its code and last price.
std::pair<std::string, double> quoteOf(const std::string& payload)
{
    HqMsg::HqMsgReq message;
    if (!message.ParseFromString(payload))
        return {"?", 0};
    return {message.yshqinfo().contractno1(), message.yshqinfo().qlastprice()};
}

// An MQConnection consuming from a stand-in, the inbox read by the test itself.
class StandInConnection {
public:
    explicit StandInConnection(int port)
        : connection(standInFeedSettings(port), &context,
                     [this](const MQConnection::Report& r) { ready |= r.kind == MQConnection::Report::Kind::ConsumerReady; },
                     [] {})
    {
        connection.subscribe(QStringLiteral("Stock"), {QString::fromStdString(kStandInKey)});
    }

    // Waits until `count` quotes wait in the inbox.
    bool waitFor(std::size_t count)
    {
        return waitUntil([&] { return connection.waitingCount() == count; });
    }

    std::vector<std::pair<std::string, double>> take(std::size_t most)
    {
        std::vector<std::pair<std::string, double>> quotes;
        for (const std::string& payload : connection.takeInbox(most).payloads)
            quotes.push_back(quoteOf(payload));
        return quotes;
    }

    QObject context;
    bool ready = false;
    MQConnection connection;
};

std::string instrument(int i)
{
    return "S" + std::to_string(i);
}

}  // namespace mq_connection_test
}  // namespace

// A frame that announces far more than a frame may hold, after quotes have started, then the end
// of the stream: the quotes before it are delivered, the connection counts as lost and is not
// spoken to again, and the feed comes back under its recovery rules.
TEST(FeedOnAStandIn, AFrameLongerThanAFrameMayBeEndsTheConnectionAndTheFeedComesBack)
{
    AmqpStandIn::Stream stream;
    for (int i = 0; i < 20; ++i)
        stream.add(mq_connection_test::kStandInKey, mq_connection_test::standInQuote(mq_connection_test::instrument(i), 1 + i));
    stream.addRaw(mq_connection_test::frameHeader(64u << 20) + std::string(200, 'x'));
    AmqpStandIn broker(stream, AmqpStandIn::AtTheEnd::HangUp);
    ASSERT_GT(broker.port(), 0);
    broker.release();

    QObject context;
    std::vector<HqMsg::YsHqInfo> quotes;
    int connected = 0;
    int disconnected = 0;
    const EventSubscription marketSub =
        subscribe<EventMarket>(&context, [&](const EventMarket& e) { quotes.push_back(e.quote); });
    const EventSubscription connectedSub = subscribe<EventMQConnected>(&context, [&](const EventMQConnected&) { ++connected; });
    const EventSubscription lostSub =
        subscribe<EventMQDisconnected>(&context, [&](const EventMQDisconnected&) { ++disconnected; });

    MQManager feed;
    MQManager::Timing timing;
    timing.firstRetryDelay = std::chrono::milliseconds(100);
    feed.setTiming(timing);
    feed.init(standInFeedSettings(broker.port()));
    ConsoleCapture console;
    feed.subscribe(QStringLiteral("Stock"));
    ASSERT_TRUE(waitUntil([&] { return disconnected >= 1; }));
    ASSERT_TRUE(waitUntil([&] { return connected >= 2 && broker.connections() >= 2; }));
    ASSERT_GE(quotes.size(), 20u);
    EXPECT_EQ(quotes[19].contractno1(), mq_connection_test::instrument(19));
    EXPECT_EQ(quotes[19].qlastprice(), 20);
    EXPECT_TRUE(console.all().contains(QStringLiteral("MQ连接断开"))) << console.all().toStdString();
    // The feed goes on breaking off and coming back; it is closed while it does.
    waitUntil([] { return false; }, 300);
    feed.close();
}

// Quotes taken a slice at a time: once the taken part is half of what waits, the list is compacted,
// and a newer quote of an instrument that still waits takes its place as before.
TEST(FeedOnAStandIn, TheInboxIsCompactedAndNewerQuotesStillTakeTheirInstrumentsPlaces)
{
    AmqpStandIn::Stream stream;
    for (int i = 0; i < 1000; ++i)
        stream.add(mq_connection_test::kStandInKey, mq_connection_test::standInQuote(mq_connection_test::instrument(i), 1));
    const std::size_t firstPart = stream.bytes().size();
    for (int i = 700; i < 1000; ++i)
        stream.add(mq_connection_test::kStandInKey, mq_connection_test::standInQuote(mq_connection_test::instrument(i), 2));
    for (int i = 0; i < 10; ++i)
        stream.add(mq_connection_test::kStandInKey, mq_connection_test::standInQuote("N" + std::to_string(i), 2));
    AmqpStandIn broker(stream);
    mq_connection_test::StandInConnection feed(broker.port());
    ASSERT_TRUE(waitUntil([&] { return feed.ready && broker.consuming(); }));

    broker.release(firstPart);
    ASSERT_TRUE(feed.waitFor(1000));
    std::vector<std::pair<std::string, double>> taken = feed.take(300);
    ASSERT_EQ(taken.size(), 300u);
    EXPECT_EQ(taken.back().first, mq_connection_test::instrument(299));
    taken = feed.take(300);  // 600 of 1000 taken: the list drops them
    ASSERT_EQ(taken.size(), 300u);
    EXPECT_EQ(taken.back().first, mq_connection_test::instrument(599));
    ASSERT_EQ(feed.connection.waitingCount(), 400u);

    broker.release();
    ASSERT_TRUE(feed.waitFor(410));
    const MQConnection::Inbox rest = feed.connection.takeInbox();
    EXPECT_EQ(rest.merged, 300);
    std::vector<std::pair<std::string, double>> expected;
    for (int i = 600; i < 1000; ++i)
        expected.emplace_back(mq_connection_test::instrument(i), i < 700 ? 1 : 2);
    for (int i = 0; i < 10; ++i)
        expected.emplace_back("N" + std::to_string(i), 2);
    std::vector<std::pair<std::string, double>> got;
    for (const std::string& payload : rest.payloads)
        got.push_back(mq_connection_test::quoteOf(payload));
    EXPECT_EQ(got, expected);
}

// More instruments than the connection keeps for good: once everything is taken it forgets them,
// and numbers the next ones afresh; a quote that waits is still replaced by a newer one of its own.
TEST(FeedOnAStandIn, InstrumentsPastTheKeptNumberAreForgottenOnceAllIsTaken)
{
    constexpr int kMany = 8192 + 100;
    AmqpStandIn::Stream stream;
    for (int i = 0; i < kMany; ++i)
        stream.add(mq_connection_test::kStandInKey, mq_connection_test::standInQuote(mq_connection_test::instrument(i), 1));
    const std::size_t firstPart = stream.bytes().size();
    for (int i = 1; i <= 3; ++i)
        stream.add(mq_connection_test::kStandInKey, mq_connection_test::standInQuote(mq_connection_test::instrument(i), 2));
    const std::size_t secondPart = stream.bytes().size();
    stream.add(mq_connection_test::kStandInKey, mq_connection_test::standInQuote(mq_connection_test::instrument(1), 3));
    stream.add(mq_connection_test::kStandInKey, mq_connection_test::standInQuote(mq_connection_test::instrument(2), 4));
    stream.add(mq_connection_test::kStandInKey, mq_connection_test::standInQuote(mq_connection_test::instrument(kMany + 1), 3));
    AmqpStandIn broker(stream);
    mq_connection_test::StandInConnection feed(broker.port());
    ASSERT_TRUE(waitUntil([&] { return feed.ready && broker.consuming(); }));

    broker.release(firstPart);
    ASSERT_TRUE(feed.waitFor(kMany));
    ASSERT_EQ(feed.take(kMany).size(), static_cast<std::size_t>(kMany));
    broker.release(secondPart);
    ASSERT_TRUE(feed.waitFor(3));
    broker.release();
    ASSERT_TRUE(feed.waitFor(4));
    const std::vector<std::pair<std::string, double>> expected = {
        {mq_connection_test::instrument(1), 3}, {mq_connection_test::instrument(2), 4}, {mq_connection_test::instrument(3), 2}, {mq_connection_test::instrument(kMany + 1), 3}};
    EXPECT_EQ(feed.take(10), expected);
}
