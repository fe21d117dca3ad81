#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "services/bean/stock_info.h"
#include "support/test_quote_feed.h"
#include "support/test_support.h"

// A test on the real quote feed, with the broker fixture, over a started application (`Base`:
// StartedAppTest, or StartedViewTest for views): signed in as the demo user, the test's own feed
// subscribed to the "Stock" exchange and the devserver's publisher on the same broker.
template <class Base>
class QuoteFeedFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(feed.install());
        ASSERT_TRUE(feed.startPublisher(*this->server));
        this->signInDemo();
        ASSERT_TRUE(feed.subscribe());
    }
    void TearDown() override
    {
        Base::TearDown();
        feed.uninstall();
        drainEvents();
    }

    // Publishes `lastPrice` for `stock` once.
    void postQuote(const StockInfo& stock, double lastPrice)
    {
        feed.postQuote(*this->server, stock.type, stock.innerCode, lastPrice);
    }
    // Publishes `lastPrice` for `stock` until `arrived` holds (the key is bound on the feed's
    // thread, so a quote sent before the binding is not routed); false when it never did.
    bool quoteArrives(const StockInfo& stock, double lastPrice, const std::function<bool()>& arrived)
    {
        return feed.quoteArrives(*this->server, stock.type, stock.innerCode, lastPrice, arrived);
    }

    TestQuoteFeed feed;
};
