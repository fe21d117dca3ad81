// The watch list on the real quote feed: its subscription binds a key per watched stock, a
// published quote reaches its row, and the stock page's own key survives the watch list's
// replacement of every market key.
#include <gtest/gtest.h>

#include <memory>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_logic.h"
#include "services/bean/quote_routing_key.h"
#include "support/quote_feed_fixture.h"
#include "support/started_app.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {
namespace optional_feed_test {

class OptionalFeedTest : public QuoteFeedFixture<StartedAppTest> {
protected:
    void TearDown() override
    {
        if (stockLogic)
            ControllerRegistry::instance().remove(stockLogic);
        if (logic)
            ControllerRegistry::instance().remove(logic);
        QuoteFeedFixture::TearDown();
    }

    OptionalLogic* logic = nullptr;
    StockLogic* stockLogic = nullptr;
};

TEST_F(OptionalFeedTest, AWatchedRowTakesLiveQuotesAndTheStockPageKeepsItsKey)
{
    logic = ControllerRegistry::instance().put(std::make_unique<OptionalLogic>());
    stockLogic = ControllerRegistry::instance().put(std::make_unique<StockLogic>());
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

}  // namespace optional_feed_test
}  // namespace
