#pragma once

#include <functional>
#include <memory>

#include <QSize>
#include <QWidget>

#include "support/started_view.h"
#include "support/test_quote_feed.h"

struct StockInfo;

// A view test on the real quote feed, with the broker fixture: a started application signed in
// as the demo user, the test's own feed subscribed to the "Stock" exchange, the devserver's
// publisher on the same broker, and a window for the page under test.
class QuoteFeedViewTest : public StartedViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the page in a window of `size`, over the whole window, and shows it.
    template <class Page>
    Page* open(QSize size)
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* page = new Page(window.get());
        page->setGeometry(window->rect());
        window->show();
        return page;
    }
    // Publishes `lastPrice` for `stock` once.
    void postQuote(const StockInfo& stock, double lastPrice);
    // Publishes `lastPrice` for `stock` until `arrived` holds (the key is bound on the feed's
    // thread, so a quote sent before the binding is not routed); false when it never did.
    bool quoteArrives(const StockInfo& stock, double lastPrice, const std::function<bool()>& arrived);

    TestQuoteFeed feed;
    std::unique_ptr<QWidget> window;
};
