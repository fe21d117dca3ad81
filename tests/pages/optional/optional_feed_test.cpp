// The watch list on the real quote feed: its subscription binds a key per watched stock, a
// published quote reaches its row, and the stock page's own key survives the watch list's
// replacement of every market key.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_logic.h"
#include "quote_feed_publisher.h"
#include "services/bean/quote_routing_key.h"
#include "support/started_app.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/broker_env.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {

class OptionalFeedTest : public StartedAppTest {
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
    }
    void TearDown() override
    {
        if (stockLogic)
            ControllerRegistry::instance().remove(stockLogic);
        if (logic)
            ControllerRegistry::instance().remove(logic);
        StartedAppTest::TearDown();
        if (feed) {
            feed->close();
            MQManager::install(appFeed);
            feed.reset();
        }
        drainEvents();
    }

    void postQuote(const StockInfo& stock, double lastPrice)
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
    // Publishes until `arrived` holds: a key is bound on the feed's thread, so a quote sent before
    // the binding is in place is not routed.
    bool quoteArrives(const StockInfo& stock, double price, const std::function<bool()>& arrived)
    {
        for (int attempt = 0; attempt < 25; ++attempt) {
            postQuote(stock, price);
            if (waitUntil(arrived, 400))
                return true;
        }
        return false;
    }

    BrokerEnv broker;
    MQManager* appFeed = nullptr;
    std::unique_ptr<MQManager> feed;
    QNetworkAccessManager network;
    OptionalLogic* logic = nullptr;
    StockLogic* stockLogic = nullptr;
};

TEST_F(OptionalFeedTest, AWatchedRowTakesLiveQuotesAndTheStockPageKeepsItsKey)
{
    logic = ControllerRegistry::instance().put(std::make_unique<OptionalLogic>());
    stockLogic = ControllerRegistry::instance().put(std::make_unique<StockLogic>());
    stockLogic->setWatchList(logic);
    // The stock page shows a stock the watch list lacks.
    const StockInfo shown = *StockUniverse::current().hkStockListMaps.values().last();
    publish(EventPageViewChange{2, false});
    publish(EventChooseStock{shown, false, false});
    drainEvents();
    const QString shownKey = QuoteRoutingKey::forStock(shown.type, shown.innerCode);
    ASSERT_TRUE(waitUntil([&] { return feed->marketKeys().contains(shownKey); }));

    // Page 1 loads the list; its subscription replaces every market key.
    publish(EventPageViewChange{1, false});
    ASSERT_TRUE(waitUntil([&] { return logic->snapshotsAnswered() == 1; }));
    drainEvents();
    ASSERT_FALSE(logic->isOptional(shown.innerCode));
    for (const StockRef& stock : logic->state().stockAllListMaps)
        EXPECT_TRUE(feed->marketKeys().contains(QuoteRoutingKey::forStock(stock->type, stock->innerCode)));
    EXPECT_TRUE(feed->marketKeys().contains(shownKey));

    const StockRef watched = logic->state().stockList.at(1);
    const double price = watched->lastPrice + 1.5;
    EXPECT_TRUE(quoteArrives(*watched, price, [&] { return logic->state().stockList.at(1)->lastPrice == price; }));
    EXPECT_NE(StockUniverse::current().stock(watched->innerCode)->lastPrice, price);
}

}  // namespace
