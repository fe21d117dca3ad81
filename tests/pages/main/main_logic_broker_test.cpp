// The main window's session controller on the real quote feed: a quote the devserver publishes
// for a held stock reaches its position and the HKD totals through the position keys.
#include <gtest/gtest.h>

#include <memory>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "pages/main/main_logic.h"
#include "services/api/login_api.h"
#include "services/bean/req_email_login.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "support/test_quote_feed.h"
#include "utils/database/db_manager.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {
namespace main_logic_broker_test {

class MainLogicFeedTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        ASSERT_TRUE(feed.install());
        ASSERT_TRUE(feed.startPublisher(*server));

        SignedInUser::storeDemoWithOpenTradeAccount();
    }
    void TearDown() override
    {
        StartedAppTest::TearDown();
        feed.uninstall();
        drainEvents();
    }

    QString postQuote(const StockPositionInfo& position, double lastPrice)
    {
        return feed.postQuote(*server, position.type, position.innerCode, lastPrice);
    }

    TestQuoteFeed feed;
};

TEST_F(MainLogicFeedTest, APublishedQuoteOfAHeldStockMovesItsPositionAndTheHkdTotal)
{
    MainLogic* logic = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    const MainState& s = logic->state();
    ASSERT_TRUE(waitUntil([&] { return !s.positionList.isEmpty() && s.hkdAsset && feed->isSubscribed(); }, 15000));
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

}  // namespace main_logic_broker_test
}  // namespace
