// The main window's session controller on the real quote feed: a quote the devserver publishes
// for a held stock reaches its position and the HKD totals through the position keys.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "pages/main/main_logic.h"
#include "pages/main/signed_in_user.h"
#include "quote_feed_publisher.h"
#include "services/api/login_api.h"
#include "services/bean/req_email_login.h"
#include "support/started_app.h"
#include "utils/database/db_manager.h"
#include "utils/rabbitmq/broker_env.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {

class MainLogicFeedTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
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

        SignedInUser::storeDemo();
        SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 1; });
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

    QString postQuote(const StockPositionInfo& position, double lastPrice)
    {
        QNetworkRequest request(QUrl(server->restBaseUrl() + QStringLiteral("dev/mq/quote")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const QJsonObject body{{QStringLiteral("type"), position.type},
                               {QStringLiteral("innerCode"), position.innerCode},
                               {QStringLiteral("lastPrice"), lastPrice}};
        QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson());
        waitUntil([&] { return reply->isFinished(); });
        const QString code = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("code")).toString();
        reply->deleteLater();
        return code;
    }

    BrokerEnv broker;
    MQManager* appFeed = nullptr;
    std::unique_ptr<MQManager> feed;
    QNetworkAccessManager network;
};

TEST_F(MainLogicFeedTest, APublishedQuoteOfAHeldStockMovesItsPositionAndTheHkdTotal)
{
    MainLogic* logic = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    const MainState& s = logic->state();
    ASSERT_TRUE(waitUntil([&] { return !s.positionList.isEmpty() && s.hkdAsset && s.quoteFeedUp; }, 15000));
    EXPECT_EQ(feed->exchangeName(), QStringLiteral("Stock"));

    const StockPositionInfo held = s.positionList.positions().first();
    const double totalBefore = s.hkdAsset->totalValue;
    const double price = AppTool::doubleToDouble(held.currentPrice + 2.5, 3);
    // The position key is bound on the feed's thread after EventMQConnected; a quote sent before
    // it is bound is not routed to us, so it is sent again until one arrives.
    bool moved = false;
    for (int attempt = 0; attempt < 25 && !moved; ++attempt) {
        ASSERT_EQ(postQuote(held, price), QStringLiteral("0"));
        moved = waitUntil([&] { return s.positionList.find(held.innerCode)->currentPrice == price; }, 400);
    }
    ASSERT_TRUE(moved);
    ASSERT_TRUE(waitUntil([&] { return s.hkdAsset->totalValue != totalBefore; }));

    const StockPositionInfo* now = s.positionList.find(held.innerCode);
    EXPECT_DOUBLE_EQ(now->holdYk, (price - held.avgPrice) * held.holdCount);
    EXPECT_NEAR(s.hkdAsset->totalValue - totalBefore, now->hkdValue - held.hkdValue, 1e-6);
}

}  // namespace
