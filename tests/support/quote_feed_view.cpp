#include "support/quote_feed_view.h"

#include "services/bean/stock_info.h"

void QuoteFeedViewTest::SetUp()
{
    StartedViewTest::SetUp();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(feed.install());
    ASSERT_TRUE(feed.startPublisher(*server));
    signInDemo();
    ASSERT_TRUE(feed.subscribe());
}

void QuoteFeedViewTest::TearDown()
{
    window.reset();
    StartedViewTest::TearDown();
    feed.uninstall();
    drainEvents();
}

void QuoteFeedViewTest::postQuote(const StockInfo& stock, double lastPrice)
{
    feed.postQuote(*server, stock.type, stock.innerCode, lastPrice);
}

bool QuoteFeedViewTest::quoteArrives(const StockInfo& stock, double lastPrice, const std::function<bool()>& arrived)
{
    return feed.quoteArrives(*server, stock.type, stock.innerCode, lastPrice, arrived);
}
