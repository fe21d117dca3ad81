// The market page on the real quote feed, with the broker fixture: the window's routing keys, a
// quote published for one row reaching that row alone with one sweep, and the keys of the
// anchored window after the feed reconnects.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <QTableView>

#include "common/market_cell_format.h"
#include "pages/market/market_rows.h"
#include "pages/market/market_view.h"
#include "quote_feed_publisher.h"
#include "support/started_view.h"
#include "support/test_quote_feed.h"
#include "utils/eventbus/main_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_table_model.h"

namespace {
namespace market_feed_test {

// Runs the market page on a live feed and follows quotes from the server to the table's cells.
// SetUp brings up the feed before the page, then waits until the page has its first snapshot and
// its routing keys. The tests post a quote through the server and watch the row, the model's
// change signal and the delegate's sweeps. TearDown destroys the page before the server and the
// feed it uses.
class MarketFeedTest : public StartedViewTest {
protected:
    // Set in the constructor, which runs before SetUp, so the base fixture already sees it. The
    // reconnect test needs at least 400 rows.
    MarketFeedTest() { universeSize = 1500; }

    void SetUp() override
    {
        StartedViewTest::SetUp();
        // A fatal assertion in the base only leaves the base's own SetUp, so without this check
        // the set-up would go on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(feed.install());
        ASSERT_TRUE(feed.startPublisher(*server));
        ASSERT_TRUE(feed.subscribe());
        drainEvents();
        // A held stock's key, which the market list must leave bound.
        feed->addPositionRoutingKey(QStringLiteral("stock.1.00001"));

        window = std::make_unique<QWidget>();
        window->resize(1100, 560);
        // The window owns the page as its parent; the raw pointers to page and model are dead once
        // the window is reset.
        page = new MarketPage(window.get());
        page->setGeometry(window->rect());
        window->show();
        model = qobject_cast<QuoteTableModel*>(page->table()->model());
        // At the top of the list the key window covers rows 0 to 39, hence 40 keys. The pending
        // requests must be gone too, or a test could start while bindings are still under way.
        ASSERT_TRUE(waitUntil([&] {
            return page->logic().snapshotsAnswered() >= 1 && feed->marketKeys().size() == 40 &&
                   !feed->hasPendingRequests();
        }, 10000));
        drainEvents();
    }
    void TearDown() override
    {
        window.reset();
        StartedViewTest::TearDown();
        feed.uninstall();
        drainEvents();
    }

    // Looks the row up anew at each call, so a waiting lambda sees the current price. The index is
    // not checked and must be below the list's size.
    const StockInfo& row(int i) const { return *page->logic().state().stockListMaps.values()[i]; }

    QString postQuote(const StockInfo& stock, double lastPrice)
    {
        return feed.postQuote(*server, stock.type, stock.innerCode, lastPrice);
    }

    // Declared before the window, so it is destroyed after it even if TearDown did not run to its
    // end.
    TestQuoteFeed feed;
    std::unique_ptr<QWidget> window;
    MarketPage* page = nullptr;
    QuoteTableModel* model = nullptr;
};

TEST_F(MarketFeedTest, AQuoteOnTheFeedChangesOnlyItsRowAndSweepsOnce)
{
    const MarketState& s = page->logic().state();
    EXPECT_EQ(feed->marketKeys(), MarketRows::routingKeys(s.stockListMaps, {0, 40}));
    EXPECT_TRUE(feed->positionKeys().contains(QStringLiteral("stock.1.00001")));
    // The devserver's publisher moves the rows the list shows.
    const QStringList published = QuoteFeedPublisher::of(server.get())->instruments();
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(published.contains(row(i).innerCode)) << i;
    // Grabbing forces a paint, and painting is what lets the delegate notice new texts. Sweeps
    // left from loading must end first, or they would be counted with the quote's.
    page->table()->viewport()->grab();
    ASSERT_TRUE(waitUntil([&] { return page->delegate()->runningSweeps() == 0; }, 2500));

    std::set<int> changedRows;
    // Declared after the set, so it is destroyed first and cuts the connection before the set that
    // the lambda writes to is gone.
    QObject context;
    QObject::connect(model, &QAbstractItemModel::dataChanged, &context, [&](const QModelIndex& from, const QModelIndex& to) {
        // Both ends of the signal's range are included, so a change reported for a block of rows
        // counts each of them.
        for (int r = from.row(); r <= to.row(); ++r)
            changedRows.insert(r);
    });
    const int x = 5;
    const double price = row(x).lastPrice + 1.23;
    const QString before6 = model->index(6, MarketCellFormat::kLastPrice).data().toString();
    ASSERT_EQ(postQuote(row(x), price), QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([&] { return row(x).lastPrice == price; }));
    // Lets late changes arrive before the set is compared; a second row touched by the same quote
    // would show up here.
    drainEvents();
    EXPECT_EQ(changedRows, std::set<int>{x});
    EXPECT_EQ(model->index(x, MarketCellFormat::kLastPrice).data().toString(),
              MarketCellFormat::cell(row(x), MarketCellFormat::kLastPrice, x).text);
    EXPECT_EQ(model->index(6, MarketCellFormat::kLastPrice).data().toString(), before6);

    page->table()->viewport()->grab();
    EXPECT_EQ(page->delegate()->sweepingCodes(), QSet<QString>{row(x).innerCode});
    const int sweeping = page->delegate()->runningSweeps();
    EXPECT_GE(sweeping, 1);
    ASSERT_TRUE(waitUntil([&] { return page->delegate()->runningSweeps() == 0; }, 2500));
    // Painted again with the same texts, the row does not sweep a second time.
    page->table()->viewport()->grab();
    EXPECT_EQ(page->delegate()->runningSweeps(), 0);
}

TEST_F(MarketFeedTest, AfterAReconnectTheKeysCoverTheWindowOfTheAnchor)
{
    MarketLogic& logic = page->logic();
    ASSERT_GE(logic.state().stockListMaps.size(), 400);
    // One pixel past the top of row 300, so the offset still falls inside that row.
    logic.onScrollEnd(300 * MarketRows::kRowHeight + 1);
    ASSERT_TRUE(waitUntil([&] { return logic.state().anchorIndex == 300; }, 3000));
    // Away from the top the window reaches 20 rows before the anchor and 40 from it on: rows 280
    // to 339, which makes 60 keys.
    ASSERT_TRUE(waitUntil([&] { return feed->marketKeys().size() == 60; }));
    feed->reConnect();
    ASSERT_TRUE(waitUntil([&] { return feed->isSubscribed() && feed->marketKeys().size() == 60; }, 15000));
    EXPECT_EQ(feed->marketKeys(), MarketRows::routingKeys(logic.state().stockListMaps, {280, 340}));
    EXPECT_EQ(feed->marketKeys().first(), QStringLiteral("stock.3.") + logic.state().stockListMaps.keys()[280]);

    // A quote for row 300 arrives through the new binding.
    const double price = row(300).lastPrice + 0.5;
    bool moved = false;
    // A quote published before the new binding is in place reaches no queue and is lost, so the
    // same price is posted again, up to 25 times with 400 ms between.
    for (int attempt = 0; attempt < 25 && !moved; ++attempt) {
        ASSERT_EQ(postQuote(row(300), price), QStringLiteral("0"));
        moved = waitUntil([&] { return row(300).lastPrice == price; }, 400);
    }
    EXPECT_TRUE(moved);
}

}  // namespace market_feed_test
}  // namespace
