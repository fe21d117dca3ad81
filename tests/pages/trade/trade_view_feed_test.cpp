// The trade screen on the real quote feed, with the broker fixture: a quote the devserver
// publishes for the chosen stock moves the head price and the last bar of the day chart while
// the screen shows, and moves nothing while another page shows.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "common/stock_universe.h"
#include "kline_chart/tz_k_line_chart.h"
#include "pages/trade/trade_view.h"
#include "quote_feed_publisher.h"
#include "support/started_view.h"
#include "utils/common/decimal.h"
#include "utils/eventbus/main_events.h"
#include "utils/rabbitmq/broker_env.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {

class TradeViewFeedTest : public StartedViewTest {
protected:
    void SetUp() override
    {
        StartedViewTest::SetUp();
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

        window = std::make_unique<QWidget>();
        window->resize(1440, 900);
        page = new TradePage(window.get());
        page->setGeometry(window->rect());
        window->show();
        stock = StockUniverse::current().hkStockListMaps.values().first();
        publish(EventPageViewChange{3, false});
        drainEvents();
        page->logic().clickOptionList(stock->innerCode);
        // The day tab takes every quote into its last bar, whatever the clock says.
        page->logic().changeKChartType(6);
        ASSERT_TRUE(waitUntil([&] {
            const auto& k = page->logic().state().kLineParamInfo;
            return k && !k->list.isEmpty() && stock->moneyType;
        }));
        drainEvents();
    }
    void TearDown() override
    {
        window.reset();
        StartedViewTest::TearDown();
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
        const QJsonObject body{{QStringLiteral("type"), stock->type},
                               {QStringLiteral("innerCode"), stock->innerCode},
                               {QStringLiteral("lastPrice"), lastPrice}};
        QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson());
        waitUntil([&] { return reply->isFinished(); });
        reply->deleteLater();
    }
    QString headPrice() const { return page->findChild<QLabel*>(QStringLiteral("trade_head_price"))->text(); }

    BrokerEnv broker;
    MQManager* appFeed = nullptr;
    std::unique_ptr<MQManager> feed;
    QNetworkAccessManager network;
    std::unique_ptr<QWidget> window;
    TradePage* page = nullptr;
    StockRef stock;
};

TEST_F(TradeViewFeedTest, APublishedQuoteMovesTheHeadAndTheLastBarOnlyWhileTheScreenShows)
{
    const double price = stock->lastPrice + 1.25;
    const QString shown = Decimal::fixedText(price, 3);
    // The key is bound on the feed's thread: a quote sent before the binding is not routed.
    bool arrived = false;
    for (int attempt = 0; attempt < 25 && !arrived; ++attempt) {
        postQuote(price);
        arrived = waitUntil([&] { return headPrice() == shown; }, 400);
    }
    ASSERT_TRUE(arrived);
    drainEvents();
    EXPECT_DOUBLE_EQ(page->kLineChart()->frame().paramInfo().list.last().close, price);

    // Another page shows: the screen lets the quotes go by.
    publish(EventPageViewChange{0, false});
    drainEvents();
    const double ignored = price + 2;
    postQuote(ignored);
    EXPECT_FALSE(waitUntil([&] { return headPrice() == Decimal::fixedText(ignored, 3); }, 800));
    EXPECT_DOUBLE_EQ(page->logic().state().kLineParamInfo->list.last().close, price);
}

}  // namespace
