// The stock page on the real quote feed, with the broker fixture: a quote the devserver
// publishes for the shown stock moves the head price, inserts a tick row and moves the last bar
// of the shown K-line chart.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStackedWidget>

#include "common/stock_universe.h"
#include "kline_chart/tz_k_line_chart.h"
#include "kline_chart/tz_k_line_chart.h"
#include "kline_chart/tz_minute_line_chart.h"
#include "pages/stock/stock_view.h"
#include "quote_feed_publisher.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "utils/common/decimal.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/broker_env.h"
#include "utils/rabbitmq/mq_manager.h"
#include "widgets/ob_stock_detail_view.h"
#include "widgets/quote_panel.h"
#include "widgets/stock_detail_model.h"

namespace {

class StockViewFeedTest : public StartedViewTest {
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
        window->resize(1280, 860);
        page = new StockPage(window.get());
        page->setGeometry(window->rect());
        window->show();
        stock = *StockUniverse::current().hkStockListMaps.values().first();
        publish(EventPageViewChange{2, false});
        publish(EventChooseStock{stock, false, false});
        drainEvents();
        // The day tab takes every quote into its last bar, whatever the clock says.
        page->logic().changeKChartType(6);
        ASSERT_TRUE(waitUntil([&] {
            const auto& k = page->logic().state().kLineParamInfo;
            return k && !k->list.isEmpty() && page->logic().state().stock->moneyType;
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
        const QJsonObject body{{QStringLiteral("type"), stock.type},
                               {QStringLiteral("innerCode"), stock.innerCode},
                               {QStringLiteral("lastPrice"), lastPrice}};
        QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson());
        waitUntil([&] { return reply->isFinished(); });
        reply->deleteLater();
    }
    QString text(const char* name) const { return page->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    const KLineInfo& lastBar() const { return page->kLineChart()->frame().paramInfo().list.last(); }

    BrokerEnv broker;
    MQManager* appFeed = nullptr;
    std::unique_ptr<MQManager> feed;
    QNetworkAccessManager network;
    std::unique_ptr<QWidget> window;
    StockPage* page = nullptr;
    StockInfo stock;
};

TEST_F(StockViewFeedTest, APublishedQuoteMovesThePriceAddsATickAndMovesTheLastBar)
{
    ASSERT_EQ(page->chartStack()->currentWidget(), static_cast<QWidget*>(page->kLineChart()));
    StockDetailModel* ticks = page->quotePanel()->details()->model();
    const int resets = ticks->resets();
    const qsizetype bars = page->kLineChart()->frame().paramInfo().list.size();
    const double price = stock.lastPrice + 1.25;
    const QString shown = Decimal::fixedText(price, 3);
    // The key is bound on the feed's thread: a quote sent before the binding is not routed.
    bool arrived = false;
    for (int attempt = 0; attempt < 25 && !arrived; ++attempt) {
        postQuote(price);
        arrived = waitUntil([&] { return text("stock_head_price") == shown; }, 400);
    }
    ASSERT_TRUE(arrived);
    drainEvents();
    EXPECT_EQ(text("quote_head_price"), shown);
    EXPECT_GE(ticks->rowCount(), 1);
    EXPECT_EQ(ticks->resets(), resets);
    EXPECT_EQ(ticks->text(0, StockDetailModel::Price).text, shown);
    EXPECT_EQ(page->kLineChart()->frame().paramInfo().list.size(), bars);
    EXPECT_DOUBLE_EQ(lastBar().close, price);
    EXPECT_GE(lastBar().high, price);
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("stock_live_dark_zh")));
}

}  // namespace
