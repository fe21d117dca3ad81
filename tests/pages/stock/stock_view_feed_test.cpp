// The stock page on the real quote feed, with the broker fixture: a quote the devserver
// publishes for the shown stock moves the head price, inserts a tick row and moves the last bar
// of the shown K-line chart.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>

#include "common/stock_universe.h"
#include "kline_chart/tz_k_line_chart.h"
#include "kline_chart/tz_minute_line_chart.h"
#include "pages/stock/stock_view.h"
#include "support/quote_feed_view.h"
#include "support/screenshot.h"
#include "utils/common/decimal.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/stock_events.h"
#include "widgets/ob_stock_detail_view.h"
#include "widgets/quote_panel.h"
#include "widgets/stock_detail_model.h"

namespace {
namespace stock_view_feed_test {

class StockViewFeedTest : public QuoteFeedViewTest {
protected:
    void SetUp() override
    {
        QuoteFeedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        page = open<StockPage>({1280, 860});
        stock = *StockUniverse::current().hkStockListMaps.values().first();
        publish(EventPageViewChange{2, false});
        publish(EventChooseStock{stock, false, false});
        drainEvents();
        // The day tab takes every quote of its last bar's day into that bar, whatever the hour.
        page->logic().changeKChartType(6);
        ASSERT_TRUE(waitUntil([&] {
            const auto& k = page->logic().state().kLineParamInfo;
            return k && !k->list.isEmpty() && page->logic().state().stock->quote().moneyType;
        }));
        drainEvents();
    }

    QString text(const char* name) const { return page->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    const KLineInfo& lastBar() const { return page->kLineChart()->frame().paramInfo().list.last(); }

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
    ASSERT_TRUE(quoteArrives(stock, price, [&] { return text("stock_head_price") == shown; }));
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

}  // namespace stock_view_feed_test
}  // namespace
