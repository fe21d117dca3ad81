// The stock page on the real quote feed: a quote the devserver publishes for the shown stock moves
// the last bar and adds a tick row, also after a list screen replaced every market key.
#include <gtest/gtest.h>

#include <memory>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/stock/stock_logic.h"
#include "services/bean/quote_routing_key.h"
#include "support/quote_feed_fixture.h"
#include "support/started_app.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {
namespace stock_logic_broker_test {

class StockLogicFeedTest : public QuoteFeedFixture<StartedAppTest> {
protected:
    void SetUp() override
    {
        QuoteFeedFixture::SetUp();
        if (HasFatalFailure())
            return;
        logic = ControllerRegistry::instance().put(std::make_unique<StockLogic>());
        stock = *StockUniverse::current().hkStockListMaps.values().first();
        publish(EventPageViewChange{2, false});
        publish(EventChooseStock{stock, false, false});
        drainEvents();
        // The day tab takes every quote of its last bar's day into that bar, whatever the hour.
        logic->changeKChartType(6);
        ASSERT_TRUE(waitUntil([&] { return logic->state().kLineParamInfo && !logic->state().kLineParamInfo->list.isEmpty(); }));
    }

    // Publishes `price` until the page's last bar has it.
    bool quoteArrives(double price)
    {
        return QuoteFeedFixture::quoteArrives(stock, price,
                                              [&] { return logic->state().kLineParamInfo->list.last().close == price; });
    }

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

}  // namespace stock_logic_broker_test
}  // namespace
