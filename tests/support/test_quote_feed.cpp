/*
 * Swaps the program's message feed for one connected to a local test broker and drives quotes
 * through it. install() comes first, since it reads the broker's port, which startPublisher()
 * hands on, and creates the feed that subscribe() uses. A quote then goes from postQuote() over
 * HTTP to the devserver, and from its publisher through the broker to the feed.
 */
#include "support/test_quote_feed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "dev_server.h"
#include "quote_feed_publisher.h"
#include "support/test_support.h"
#include "utils/rabbitmq/mq_manager.h"

TestQuoteFeed::TestQuoteFeed() = default;

TestQuoteFeed::~TestQuoteFeed()
{
    uninstall();
}

::testing::AssertionResult TestQuoteFeed::install()
{
    m_broker = BrokerEnv::load();
    if (!m_broker.isKnown())
        return ::testing::AssertionFailure()
               << "no broker: run through ctest (label broker) or set ORBADESK_BROKER_STATE";
    // Kept before the swap, so that uninstall() has the program's own feed to hand back.
    m_appFeed = &MQManager::getInstance();
    m_feed = std::make_unique<MQManager>();
    m_feed->init(MQConnection::Settings{QStringLiteral("127.0.0.1"), m_broker.port, QStringLiteral("guest"),
                                        QStringLiteral("guest")});
    MQManager::install(m_feed.get());
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TestQuoteFeed::startPublisher(DevServer& server)
{
    QuoteFeedPublisher::Broker publisherBroker;
    publisherBroker.port = m_broker.port;
    if (!QuoteFeedPublisher::of(&server)->start(publisherBroker, 0, 1))
        return ::testing::AssertionFailure() << "the devserver's quote publisher did not start";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TestQuoteFeed::subscribe()
{
    m_feed->subscribe(QStringLiteral("Stock"));
    if (!waitUntil([&] { return m_feed->isSubscribed(); }, 15000))
        return ::testing::AssertionFailure() << "the feed did not subscribe to the Stock exchange";
    return ::testing::AssertionSuccess();
}

void TestQuoteFeed::uninstall()
{
    // Empty when install() found no broker or the feed was already taken out, so the destructor
    // may follow an explicit call.
    if (!m_feed)
        return;
    m_feed->close();
    // The program's feed goes back in before the reset destroys this one, so no installed pointer
    // outlives its object.
    MQManager::install(m_appFeed);
    m_feed.reset();
}

QString TestQuoteFeed::postQuote(DevServer& server, int type, const QString& innerCode, double lastPrice)
{
    QNetworkRequest request(QUrl(server.restBaseUrl() + QStringLiteral("dev/mq/quote")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("type"), type},
                           {QStringLiteral("innerCode"), innerCode},
                           {QStringLiteral("lastPrice"), lastPrice}};
    QNetworkReply* reply = m_network.post(request, QJsonDocument(body).toJson());
    waitUntil([&] { return reply->isFinished(); });
    // A reply that holds no JSON object with a text code gives an empty string.
    const QString code = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("code")).toString();
    reply->deleteLater();
    return code;
}

bool TestQuoteFeed::quoteArrives(DevServer& server, int type, const QString& innerCode, double lastPrice,
                                 const std::function<bool()>& arrived)
{
    // Up to 25 posts with 400 ms of waiting after each make about ten seconds, plus the time the
    // posts take.
    for (int attempt = 0; attempt < 25; ++attempt) {
        postQuote(server, type, innerCode, lastPrice);
        if (waitUntil(arrived, 400))
            return true;
    }
    return false;
}
