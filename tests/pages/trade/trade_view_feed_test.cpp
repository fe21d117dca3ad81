// The trade screen on the real quote feed, with the broker fixture: a quote the devserver
// publishes for the chosen stock moves the head price and the last bar of the day chart while
// the screen shows, and moves nothing while another page shows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QObject>

#include "common/stock_universe.h"
#include "kline_chart/tz_k_line_chart.h"
#include "pages/trade/trade_view.h"
#include "support/quote_feed_view.h"
#include "utils/common/decimal.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"

namespace {
namespace trade_view_feed_test {

class TradeViewFeedTest : public QuoteFeedViewTest {
protected:
    void SetUp() override
    {
        QuoteFeedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        page = open<TradePage>({1440, 900});
        stock = StockUniverse::current().hkStockListMaps.values().first();
        publish(EventPageViewChange{3, false});
        drainEvents();
        page->logic().clickOptionList(stock->innerCode);
        // The day tab takes every quote into its last bar, whatever the clock says.
        page->logic().changeKChartType(6);
        ASSERT_TRUE(waitUntil([&] {
            const auto& k = page->logic().state().kLineParamInfo;
            return k && !k->list.isEmpty() && stock->quote().moneyType;
        }));
        drainEvents();
    }

    QString headPrice() const { return page->findChild<QLabel*>(QStringLiteral("trade_head_price"))->text(); }

    TradePage* page = nullptr;
    StockRef stock;
};

TEST_F(TradeViewFeedTest, APublishedQuoteMovesTheHeadAndTheLastBarOnlyWhileTheScreenShows)
{
    const double price = stock->lastPrice + 1.25;
    const QString shown = Decimal::fixedText(price, 3);
    ASSERT_TRUE(quoteArrives(*stock, price, [&] { return headPrice() == shown; }));
    drainEvents();
    EXPECT_DOUBLE_EQ(page->kLineChart()->frame().paramInfo().list.last().close, price);

    // Another page shows: the screen lets the quotes go by.
    publish(EventPageViewChange{0, false});
    drainEvents();
    const double ignored = price + 2;
    // The quote reaches the program: the bus hands it to every listener, the screen too.
    bool delivered = false;
    QObject context;
    const EventSubscription quotes = subscribe<EventMarket>(&context, [&](const EventMarket& e) {
        delivered = delivered || (e.quote.contractno1() == stock->innerCode.toStdString() && e.quote.qlastprice() == ignored);
    });
    postQuote(*stock, ignored);
    ASSERT_TRUE(waitUntil([&] { return delivered; }));
    drainEvents();
    EXPECT_EQ(headPrice(), shown);
    EXPECT_DOUBLE_EQ(page->logic().state().kLineParamInfo->list.last().close, price);
}

}  // namespace trade_view_feed_test
}  // namespace
