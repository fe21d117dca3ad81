// The stock page on the real quote feed: a quote the devserver publishes for the shown stock moves
// the last bar and adds a tick row, also after a list screen replaced every market key.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/stock/stock_logic.h"
#include "quote_feed_publisher.h"
#include "services/bean/quote_routing_key.h"
#include "support/started_app.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/broker_env.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {

class StockLogicFeedTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        if (HasFatalFailure())
            return;
        broker = BrokerEnv::load();
        ASSERT_TRUE(broker.isKnown()) << "no broker: run through ctest (label broker) or set ORBADESK_BROKER_STATE";
        appFeed = &MQManager::getInstance();
        feed = std::make_unique<MQManager>();
        feed->init(MQConnection::Settings{QStringLiteral("127.0.0.1"), broker.port, QStringLiteral("guest"),
                                          QStringLiteral("guest")});
        MQManager::install(feed.get());
        QuoteFeedPublisher::Broker publisherBroker;
        publisherBroker.port = broker.port;
        ASSERT_TRUE(QuoteFeedPublisher::of(server.get())->start(publisherBroker, 0, 1));
        signInDemo();

        feed->subscribe(QStringLiteral("Stock"));
        ASSERT_TRUE(waitUntil([&] { return feed->isSubscribed(); }, 15000));
        logic = ControllerRegistry::instance().put(std::make_unique<StockLogic>());
        stock = *StockUniverse::current().hkStockListMaps.values().first();
        publish(EventPageViewChange{2, false});
        publish(EventChooseStock{stock, false, false});
        drainEvents();
        // The day tab takes every quote into its last bar, whatever the clock says.
        logic->changeKChartType(6);
        ASSERT_TRUE(waitUntil([&] { return logic->state().kLineParamInfo && !logic->state().kLineParamInfo->list.isEmpty(); }));
    }
    void TearDown() override
    {
        StartedAppTest::TearDown();
        if (feed) {
            feed->close();
            MQManager::install(appFeed);
            feed.reset();
        }
        drainEvents();
    }

    void postQuote(double lastPrice)
    {
        QNetworkRequest request(QUrl(server->restBaseUrl() + QStringLiteral("dev/mq/quote")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const QJsonObject body{{QStringLiteral("type"), stock.type},
                               {QStringLiteral("innerCode"), stock.innerCode},
                               {QStringLiteral("lastPrice"), lastPrice}};
        QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson());
        waitUntil([&] { return reply->isFinished(); });
        reply->deleteLater();
    }
    // Publishes `price` until the page has it: the key is bound on the feed's thread, so a quote
    // sent before the binding is in place is not routed to the page.
    bool quoteArrives(double price)
    {
        for (int attempt = 0; attempt < 25; ++attempt) {
            postQuote(price);
            if (waitUntil([&] { return logic->state().kLineParamInfo->list.last().close == price; }, 400))
                return true;
        }
        return false;
    }

    BrokerEnv broker;
    MQManager* appFeed = nullptr;
    std::unique_ptr<MQManager> feed;
    QNetworkAccessManager network;
    StockLogic* logic = nullptr;
    StockInfo stock;
};

TEST_F(StockLogicFeedTest, APublishedQuoteMovesTheLastBarAndAddsATick)
{
    const StockState& s = logic->state();
    const qsizetype bars = s.kLineParamInfo->list.size();
    const qint64 volume = s.kLineParamInfo->list.last().volume;
    ASSERT_TRUE(quoteArrives(stock.lastPrice + 1.25));
    EXPECT_EQ(s.kLineParamInfo->list.size(), bars);
    EXPECT_GT(s.kLineParamInfo->list.last().volume, volume);
    EXPECT_GE(s.kLineParamInfo->list.last().high, stock.lastPrice + 1.25);
    ASSERT_FALSE(s.detailList.isEmpty());
    EXPECT_DOUBLE_EQ(s.detailList.first().tickPrice, stock.lastPrice + 1.25);
    EXPECT_EQ(s.detailList.first().time.size(), 14);
    EXPECT_DOUBLE_EQ(s.stock->lastPrice, stock.lastPrice + 1.25);
}

TEST_F(StockLogicFeedTest, TheShownStockKeepsItsKeyWhenAListReplacesTheMarketKeys)
{
    const QString key = QuoteRoutingKey::forStock(stock.type, stock.innerCode);
    ASSERT_TRUE(feed->marketKeys().contains(key));
    ASSERT_TRUE(quoteArrives(stock.lastPrice + 0.5));

    // What the watch list's subscription does: every market key goes, its own stocks' come.
    const StockInfo other = *StockUniverse::current().hkStockListMaps.values().at(1);
    feed->deleteAllRoutingKeys();
    feed->addRoutingKey(QuoteRoutingKey::forStock(other.type, other.innerCode));
    EXPECT_TRUE(feed->marketKeys().contains(key));
    ASSERT_TRUE(quoteArrives(stock.lastPrice + 0.75));
}

}  // namespace
