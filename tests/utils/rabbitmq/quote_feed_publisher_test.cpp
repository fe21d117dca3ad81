// The devserver's quote publisher against the real broker, watched by plain consumers.
#include <vector>

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "amqp_client.h"
#include "support/broker_env.h"
#include "hq_msg.pb.h"
#include "live_prices.h"
#include "quote_feed_publisher.h"
#include "seed_quotes.h"
#include "support/test_support.h"

namespace {
namespace quote_feed_publisher_test {

// Runs the devserver's quote feed against a live broker and checks what reaches one plain consumer
// per exchange. Setup takes the feed from the running server and attaches the consumers before a
// test starts the feed, because a broker drops what is published to an exchange with no bound
// queue. Tests then start the feed, let it walk prices or post to the dev controls over HTTP, and
// collect the messages with receive(), one list per exchange. Waiting goes through waitUntil, so
// server, feed and consumers make progress together.
class QuoteFeedPublisherTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        broker = BrokerEnv::load();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the feed
        // and the probes unchecked.
        ASSERT_TRUE(broker.isKnown()) << "no broker: run through ctest (label broker) or set ORBADESK_BROKER_STATE";
        feed = QuoteFeedPublisher::of(server.get());
        ASSERT_NE(feed, nullptr);
        for (const QString& exchange : QuoteFeedPublisher::exchanges()) {
            auto probe = std::make_unique<AmqpClient>();
            ASSERT_TRUE(probe->open(QStringLiteral("127.0.0.1"), broker.port, QStringLiteral("guest"), QStringLiteral("guest")));
            ASSERT_TRUE(probe->declareExchange(exchange));
            ASSERT_TRUE(probe->consume(exchange, {QStringLiteral("stock.#")}));
            // Probes keep the order of exchanges(), so index i in receive()'s result stands for
            // the same exchange in every test.
            probes.push_back(std::move(probe));
        }
    }

    QuoteFeedPublisher::Broker brokerSettings() const
    {
        QuoteFeedPublisher::Broker b;
        b.port = broker.port;
        return b;
    }

    // Messages of each probe, read while the event loop runs, until each has `n`.
    std::vector<std::vector<AmqpClient::Message>> receive(std::size_t n)
    {
        std::vector<std::vector<AmqpClient::Message>> got(probes.size());
        waitUntil([&] {
            bool all = true;
            // Each pass takes at most one message from each probe that is still short, so one busy
            // exchange can't hold up the other, and no list grows beyond n.
            for (std::size_t i = 0; i < probes.size(); ++i) {
                if (got[i].size() < n) {
                    if (auto m = probes[i]->next(2))
                        got[i].push_back(*m);
                }
                all = all && got[i].size() >= n;
            }
            return all;
        }, 10000);
        // The outcome of the wait is not reported: after a timeout the lists are simply shorter,
        // so callers check the sizes before indexing.
        return got;
    }

    // The path is appended to the base URL as it stands. A reply that is no JSON object gives an
    // empty object, whose "code" reads as an empty string and matches neither "0" nor "1".
    QJsonObject post(const QString& path, const QJsonObject& body)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(server->restBaseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson());
        waitUntil([&] { return reply->isFinished(); });
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

    BrokerEnv broker;
    QuoteFeedPublisher* feed = nullptr;
    std::vector<std::unique_ptr<AmqpClient>> probes;
};

TEST_F(QuoteFeedPublisherTest, PublishesARandomWalkWithFiveLevelsOnBothExchanges)
{
    // A Tuesday morning, when Hong Kong and the mainland trade: between sessions nothing moves.
    server->livePrices().setClock([] { return SeedQuotes::brokerTime(QDate(2026, 12, 8), QTime(10, 30)); });
    // The clock is set before the start so that the first quotes already fall within trading
    // hours. Seed 7 is used again for the two walks compared below.
    ASSERT_TRUE(feed->start(brokerSettings(), 500, 7));
    const auto got = receive(12);
    for (const auto& messages : got) {
        ASSERT_GE(messages.size(), 12u);
        for (const AmqpClient::Message& m : messages) {
            HqMsg::HqMsgReq message;
            ASSERT_TRUE(message.ParseFromArray(m.body.constData(), static_cast<int>(m.body.size())));
            const HqMsg::YsHqInfo& q = message.yshqinfo();
            const QString code = QString::fromStdString(q.contractno1());
            EXPECT_TRUE(m.routingKey.endsWith(QLatin1Char('.') + code)) << m.routingKey.toStdString();
            ASSERT_EQ(q.qbidprice_size(), 5);
            ASSERT_EQ(q.qaskprice_size(), 5);
            ASSERT_EQ(q.qbidqty_size(), 5);
            // The book of the snapshots: the best bid is the last price cut to its step.
            EXPECT_LE(q.qbidprice(0), q.qlastprice());
            // Strict, unlike the bid: a last price lying on a step, say 10.05 with a step of 0.05,
            // is itself the best bid, so the best ask has to be above it.
            EXPECT_GT(q.qaskprice(0), q.qlastprice());
            EXPECT_GE(q.qlastprice(), q.qlimitdownprice());
            EXPECT_LE(q.qlastprice(), q.qlimitupprice());
        }
    }
    // Both exchanges carry the same quotes, the index bar's indexes first.
    EXPECT_EQ(got[0][0].body, got[1][0].body);
    const QJsonObject firstIndex = SeedQuotes::universe(server->universeSize()).indexes.value(0);
    EXPECT_EQ(got[0][0].routingKey, QuoteFeedPublisher::routingKey(firstIndex.value(QStringLiteral("type")).toInt(),
                                                                   firstIndex.value(QStringLiteral("innerCode")).toString()));

    // The walk is the seed's: other live prices with the same seed walk the same way.
    const SeedQuotes::Universe& universe = SeedQuotes::universe(server->universeSize());
    // Two fresh instances, apart from the server's own prices, which the running feed has already
    // moved on.
    LivePrices a(universe, 7);
    LivePrices b(universe, 7);
    const QStringList codes = feed->instruments();
    for (int i = 0; i < 20; ++i) {
        // The index wraps, so with 8 instruments i = 8 returns to the first one and compares its
        // second step too.
        const QString code = codes[i % codes.size()];
        EXPECT_DOUBLE_EQ(a.nextQuote(code).qlastprice(), b.nextQuote(code).qlastprice());
    }
}

TEST_F(QuoteFeedPublisherTest, TheDevControlsPublishAGivenQuoteAndAnUndecodablePayload)
{
    const QJsonObject quote{{QStringLiteral("type"), 3}, {QStringLiteral("innerCode"), QStringLiteral("600000_XSHG")},
                            {QStringLiteral("lastPrice"), 1700.5}};
    // Before the feed is started the control answers "1"; the same quote gets "0" once it runs.
    EXPECT_EQ(post(QStringLiteral("dev/mq/quote"), quote).value(QStringLiteral("code")).toString(), QStringLiteral("1"));

    // With 0 here the test counts on no walk quotes coming in between: the first message must be
    // the posted quote.
    ASSERT_TRUE(feed->start(brokerSettings(), 0, 1));
    EXPECT_EQ(post(QStringLiteral("dev/mq/quote"), quote).value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    // Posted after the good quote, so it has to arrive as messages[1].
    EXPECT_EQ(post(QStringLiteral("dev/mq/bad"), quote).value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    const auto got = receive(2);
    for (const auto& messages : got) {
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].routingKey, QStringLiteral("stock.3.600000_XSHG"));
        HqMsg::HqMsgReq message;
        ASSERT_TRUE(message.ParseFromArray(messages[0].body.constData(), static_cast<int>(messages[0].body.size())));
        EXPECT_DOUBLE_EQ(message.yshqinfo().qlastprice(), 1700.5);
        // The day's range stretches to the given price.
        EXPECT_DOUBLE_EQ(message.yshqinfo().qhighprice(), 1700.5);
        // Only an upper bound, since the day's low may already be below the given price; the high
        // equals 1700.5 only if the earlier high did not exceed it.
        EXPECT_LE(message.yshqinfo().qlowprice(), 1700.5);
        EXPECT_EQ(message.yshqinfo().qbidprice_size(), 5);
        // Parsing clears the message first, so this reuse has to come after all checks on the good
        // quote.
        EXPECT_FALSE(message.ParseFromArray(messages[1].body.constData(), static_cast<int>(messages[1].body.size())));
    }
}

}  // namespace quote_feed_publisher_test
}  // namespace
