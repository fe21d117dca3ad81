// The market list's controller on a started app against the devserver: snapshots of the row
// window per market, the market buttons and drop-downs, the re-anchor wait, page activity, taps
// and keys.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QUrlQuery>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/market/market_logic.h"
#include "pages/market/market_rows.h"
#include "support/held_market_clock.h"
#include "support/late_quotes.h"
#include "support/started_app.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/translation/translator.h"

namespace {
namespace market_logic_test {

const QString kTick = QStringLiteral("HqQueryApi/GetTick");

// The base fixtures bring up the server and the app, start() adds the controller, and the two
// subscriptions record what it publishes. Tests then read the state, the changed parts, the
// recorded events and the server's request counts.
class MarketLogicTest : public StartedAppTest {
protected:
    // Set in the constructor so that the size is in place before SetUp() calls the base's SetUp().
    MarketLogicTest() { universeSize = 1500; }

    void SetUp() override
    {
        StartedAppTest::SetUp();
        // A failed ASSERT in the base's SetUp() leaves only that function, so this one has to stop
        // by itself before it goes on with a half-started app.
        if (HasFatalFailure())
            return;
        chosen = ::subscribe<EventChooseStock>(&context, [this](const EventChooseStock& e) { opened.push_back(e); });
        jumped = ::subscribe<EventJumpPageView>(&context, [this](const EventJumpPageView& e) { pages.push_back(e.page); });
    }
    void TearDown() override
    {
        // A test that never reached start() has no controller to remove. The removal comes before
        // the base's TearDown(), while the app the controller was started on is still up.
        if (logic)
            ControllerRegistry::instance().remove(logic);
        StartedAppTest::TearDown();
    }

    // Clears the request log first, so that the counts of a test begin at its own controller. The
    // registry takes over the controller and start() keeps a plain pointer for the tests. The
    // signal is connected after put(), so parts holds nothing that was emitted during put()
    // itself.
    MarketLogic* start()
    {
        server->clearRequests();
        logic = ControllerRegistry::instance().put(std::make_unique<MarketLogic>());
        QObject::connect(logic, &BaseLogic::changed, &context, [this](const QString& part) { parts.append(part); });
        return logic;
    }
    const MarketState& s() const { return logic->state(); }
    QUrlQuery lastTick() const { return server->lastRequest(kTick).query; }
    // The count is the total since start(), not the number of new snapshots: after one market
    // change a test asks for 2. The wait accepts at least that many answers, but after draining
    // the events the requests must match exactly, so a superfluous request fails the test too.
    bool snapshotArrived(int count)
    {
        const bool answered = waitUntil([&] { return logic->snapshotsAnswered() >= count; });
        drainEvents();
        return answered && server->requestCount(kTick) == count;
    }
    // The release carries no position, so whether this is a tap rests on the press and the last
    // move. With the defaults both are the same point and the distance is 0.
    void tap(int row, QPointF down = {100, 100}, QPointF move = {100, 100})
    {
        logic->onRowPointerDown(row, down);
        logic->onRowPointerMove(row, move);
        logic->onRowPointerUp(row);
    }
    // Looks the row up in the current state on each call, so after a market change the same index
    // names a stock of the new market. The index must be below the row count.
    const StockInfo& row(int i) const { return *s().stockListMaps.values()[i]; }

    QObject context;
    MarketLogic* logic = nullptr;
    // The clock of the taps.
    HeldMarketClock tapClock{HeldMarketClock::awayDay(), QTime(10, 30)};
    QStringList parts;
    std::vector<EventChooseStock> opened;
    std::vector<int> pages;
    EventSubscription chosen;
    EventSubscription jumped;
};

TEST_F(MarketLogicTest, StartsOnTheMainlandMarketAndSnapshotsItsFirstFortyRows)
{
    start();
    ASSERT_EQ(s().stockListMaps.size(), StockUniverse::current().hsStockListMaps.size());
    // Row 40 is read below as the first row outside the window, so the list has to reach well
    // beyond it.
    ASSERT_GE(s().stockListMaps.size(), 100);
    ASSERT_TRUE(snapshotArrived(1));
    EXPECT_EQ(lastTick().queryItemValue(QStringLiteral("businType")), QStringLiteral("2"));
    EXPECT_EQ(lastTick().queryItemValue(QStringLiteral("contractNo"), QUrl::FullyDecoded),
              MarketRows::contractText(s().stockListMaps, {0, 40}));
    // Waits for the last row of the window to be filled. The range {0, 40} leaves its end out, so
    // row 39 gets a quote and row 40 stays blank.
    ASSERT_TRUE(waitUntil([&] { return !row(39).quote().quoteTime.isEmpty(); }));
    EXPECT_TRUE(row(40).quote().quoteTime.isEmpty());
    EXPECT_TRUE(parts.contains(MarketParts::row(0)));
    EXPECT_TRUE(parts.contains(MarketParts::row(39)));
    EXPECT_FALSE(parts.contains(MarketParts::row(40)));

    // Titles and buttons in the language shown.
    ASSERT_EQ(s().listTitle.size(), 19u);
    EXPECT_EQ(s().listTitle[3].title, QStringLiteral("最新价"));
    ASSERT_EQ(s().marketBtn.size(), 3u);
    EXPECT_EQ(s().marketBtn[0].title, QStringLiteral("沪深"));
    EXPECT_TRUE(s().marketBtn[0].selected);
}

TEST_F(MarketLogicTest, MarketButtonsAndDropDownsSwitchRowsAndBusinessType)
{
    start();
    ASSERT_TRUE(snapshotArrived(1));
    // 港股 has no drop-down: a tap chooses it.
    logic->onChooseMarketDroDown(1);
    ASSERT_TRUE(snapshotArrived(2));
    EXPECT_EQ(s().marketId, 103);
    EXPECT_EQ(s().businType, 5);
    EXPECT_FALSE(s().limitColumnsShown);
    // Comparing the keys checks the stocks and their order at once, where equal sizes could still
    // hide a wrong list.
    EXPECT_EQ(s().stockListMaps.keys(), StockUniverse::current().hkStockListMaps.keys());
    EXPECT_EQ(lastTick().queryItemValue(QStringLiteral("businType")), QStringLiteral("5"));

    // On 港股, 上海主板 from the 沪深 drop-down: market 101 with business type 2.
    logic->onChooseMarketDroDown(0);
    // The tap on a button with a drop-down opens the list and leaves the market as it is; the
    // third snapshot comes from the item chosen next.
    EXPECT_TRUE(s().marketBtn[0].dropDownOpen);
    logic->onDropDownItem(0, 1);
    ASSERT_TRUE(snapshotArrived(3));
    EXPECT_EQ(s().marketId, 101);
    EXPECT_EQ(s().businType, 2);
    EXPECT_TRUE(s().limitColumnsShown);
    EXPECT_EQ(s().marketBtn[0].title, QStringLiteral("上海主板"));
    EXPECT_TRUE(s().marketBtn[0].selected);
    EXPECT_FALSE(s().marketBtn[0].dropDownOpen);
    EXPECT_FALSE(s().marketBtn[1].selected);
    EXPECT_EQ(s().stockListMaps.keys(), StockUniverse::current().hStockListMaps.keys());

    // The chosen item again while its button is selected only closes the list.
    logic->onChooseMarketDroDown(0);
    logic->onDropDownItem(0, 1);
    EXPECT_FALSE(s().marketBtn[0].dropDownOpen);
    // Draining first gives a request that was wrongly queued the chance to show up in the count,
    // which has to stay at 3.
    drainEvents();
    EXPECT_EQ(server->requestCount(kTick), 3);

    // 美股 → 纳斯达克 (106), business type 6; a tap outside another open list just closes it.
    logic->onChooseMarketDroDown(2);
    logic->onDropDownItem(2, 3);
    ASSERT_TRUE(snapshotArrived(4));
    EXPECT_EQ(s().marketId, 106);
    EXPECT_EQ(s().businType, 6);
    EXPECT_EQ(lastTick().queryItemValue(QStringLiteral("businType")), QStringLiteral("6"));
    logic->onChooseMarketDroDown(0);
    // Dismissing closes the list without a choice: 沪深 was open, yet 美股 stays the selected button.
    logic->onDropDownDismissed(0);
    EXPECT_FALSE(s().marketBtn[0].dropDownOpen);
    EXPECT_TRUE(s().marketBtn[2].selected);
    // Choosing 沪深's shown item (上海主板) while 美股 is selected switches to it.
    logic->onChooseMarketDroDown(0);
    logic->onDropDownItem(0, 0);
    ASSERT_TRUE(snapshotArrived(5));
    EXPECT_EQ(s().marketId, 107);
    EXPECT_EQ(s().marketBtn[0].title, QStringLiteral("沪深"));
}

TEST_F(MarketLogicTest, AMarketChangeClearsTheSelectionOfTheNewRowsButKeepsTheIndexes)
{
    start();
    ASSERT_TRUE(snapshotArrived(1));
    logic->onChooseMarketDroDown(1);
    ASSERT_TRUE(snapshotArrived(2));
    // Marks row 3 of 港股, then leaves for 上海主板 and comes back. The record still exists in the
    // universe, so its mark would be shown again unless the change cleared it.
    tap(3);
    ASSERT_TRUE(row(3).selected);
    logic->onChooseMarketDroDown(0);
    logic->onDropDownItem(0, 1);
    ASSERT_TRUE(snapshotArrived(3));
    logic->onChooseMarketDroDown(1);
    ASSERT_TRUE(snapshotArrived(4));
    ASSERT_TRUE(waitUntil([&] { return !row(3).selected; }));
    // The index outlives the mark: after the return selectIndex is still 3 although row 3 is no
    // longer marked, while the anchor and the scroll offset go back to the top.
    EXPECT_EQ(s().selectIndex, 3);
    EXPECT_EQ(s().anchorIndex, 0);
    EXPECT_EQ(s().scroll.offset, 0);
    EXPECT_TRUE(parts.contains(MarketParts::scroll));
}

TEST_F(MarketLogicTest, ScrollingRestedForOneSecondMovesTheWindowOnlyBeyondTwentyRows)
{
    start();
    ASSERT_TRUE(snapshotArrived(1));
    // At 36.8 pixels a row, 740 lies in row 20. That is exactly twenty rows from anchor 0 and not
    // more, so the wait runs out without moving the window or asking for a snapshot.
    logic->onScrollEnd(740);
    EXPECT_TRUE(logic->isReanchorPending());
    ASSERT_TRUE(waitUntil([&] { return !logic->isReanchorPending(); }, 3000));
    drainEvents();
    EXPECT_EQ(s().anchorIndex, 0);
    EXPECT_EQ(server->requestCount(kTick), 1);

    // Two ends half a second apart: one re-anchor, one second after the second.
    QElapsedTimer clock;
    clock.start();
    logic->onScrollEnd(300);
    // The condition is never true, so this simply keeps the event loop running for 500 ms, with
    // the wait of the first scroll end still pending.
    waitUntil([] { return false; }, 500);
    // 780 / 36.8 is 21.2, so the list rests in row 21, one row past the limit. This end restarts
    // the wait that the first one began.
    logic->onScrollEnd(780);
    const qint64 secondEnd = clock.elapsed();
    ASSERT_TRUE(waitUntil([&] { return s().anchorIndex != 0; }, 3000));
    // Measured from the second end, which shows that the wait was restarted. The 20 ms are leeway
    // for the timer.
    EXPECT_GE(clock.elapsed() - secondEnd, MarketLogic::kReanchorWaitMs - 20);
    EXPECT_EQ(s().anchorIndex, 21);
    ASSERT_TRUE(snapshotArrived(2));
    // Anchor 21 gives the window from 21 - 20 = 1 up to, but not including, 21 + 40 = 61.
    EXPECT_EQ(lastTick().queryItemValue(QStringLiteral("contractNo"), QUrl::FullyDecoded),
              MarketRows::contractText(s().stockListMaps, {1, 61}));
    drainEvents();
    EXPECT_EQ(server->requestCount(kTick), 2);
}

TEST_F(MarketLogicTest, AFailedSnapshotToastsItsMessageAndLeavesTheRows)
{
    // The fault has to be in place before start(), because the controller asks for its first
    // snapshot without any further call.
    server->injectFault(kTick, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                QStringLiteral("行情服务繁忙"), 1});
    start();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    // Comparing the whole list also proves that the message is shown once and not repeated.
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("行情服务繁忙")});
    EXPECT_TRUE(row(0).quote().quoteTime.isEmpty());
}

TEST_F(MarketLogicTest, QuotesReachOnlyTheirRowAndOnlyWhileThePageIsShown)
{
    start();
    ASSERT_TRUE(snapshotArrived(1));
    drainEvents();
    // Forgets the rows reported by the snapshot, so that the list compared below holds what the
    // two quotes cause.
    parts.clear();
    const QString code = row(7).innerCode;
    const auto quote = [&](double price) {
        EventMarket e;
        e.quote.set_contractno1(code.toStdString());
        e.quote.set_qlastprice(price);
        e.quote.set_qchangevalue(0.5);
        return e;
    };
    publish(quote(42.42));
    // A code that is in no row must pass without a trace; parts then still names row 7 alone.
    publish([] {
        EventMarket e;
        e.quote.set_contractno1("NOT_LISTED");
        return e;
    }());
    drainEvents();
    EXPECT_EQ(row(7).lastPrice, 42.42);
    EXPECT_TRUE(row(7).quote().askQtys.isEmpty());
    EXPECT_EQ(parts, QStringList{MarketParts::row(7)});

    // Once another page is shown the next quote is dropped, not kept for later: row 7 stays at
    // 42.42 although 43.43 was published.
    publish(EventPageViewChange{2});
    publish(quote(43.43));
    drainEvents();
    EXPECT_FALSE(s().isActive);
    EXPECT_EQ(row(7).lastPrice, 42.42);

    // Back on page 0: a fresh snapshot around the anchor and the focus for the list.
    const int before = server->requestCount(kTick);
    parts.clear();
    publish(EventPageViewChange{0});
    ASSERT_TRUE(snapshotArrived(before + 1));
    EXPECT_TRUE(s().isActive);
    EXPECT_TRUE(parts.contains(MarketParts::focus));
}

// A row shows the quote of the clock's trading day with the newest stamp, whatever order the
// quotes come in.
TEST_F(MarketLogicTest, ALateWildOrOlderQuoteChangesNoRow)
{
    start();
    ASSERT_TRUE(snapshotArrived(1));
    const QString code = row(3).innerCode;
    // Holds the price the row should show and is carried from case to case. A refused quote is
    // therefore checked against the last one taken, which makes the order of the cases matter.
    double shown = row(3).lastPrice;
    for (const LateQuotes::Case& c : LateQuotes::cases()) {
        SCOPED_TRACE(c.what);
        publish(LateQuotes::quote(code, c));
        drainEvents();
        if (c.taken)
            shown = c.price;
        EXPECT_EQ(row(3).lastPrice, shown);
    }
}

TEST_F(MarketLogicTest, ASecondTapWithinHalfASecondOnTheSelectedRowOpensTheStock)
{
    start();
    tap(5);
    EXPECT_TRUE(row(5).selected);
    EXPECT_EQ(s().selectIndex, 5);
    // 299 ms lie inside the half second, so the next tap on the same row counts as the second one.
    tapClock.advance(299);
    tap(5);
    drainEvents();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].stock.innerCode, row(5).innerCode);
    EXPECT_FALSE(opened[0].onlyIfNoneShown);
    EXPECT_FALSE(opened[0].isIndex);
    // Opening publishes two events: the chosen stock and the jump to page 2.
    EXPECT_EQ(pages, std::vector<int>{2});

    // 500 ms later only selects again; row 6 within 500 ms is selected, not opened.
    tapClock.advance(500);
    // A gap of exactly 500 ms is already too long, so the limit itself is not part of the span.
    tap(5);
    tapClock.advance(100);
    tap(6);
    drainEvents();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(row(6).selected);
    EXPECT_FALSE(row(5).selected);
    EXPECT_EQ(s().selectIndex, 6);
}

TEST_F(MarketLogicTest, APointerThatMovedMoreThanFivePixelsMakesNoTap)
{
    start();
    // The difference counts in both directions: 0,94 is 6 px nearer to the origin and cancels as
    // well. For 300,400 the distance is 500, and for 303.6,404.8 it is 506, so that case cancels
    // too.
    struct Case {
        QPointF down;
        QPointF up;
        bool taps;
    };
    // Distances from the window's origin are compared: 6 px further away cancels, 5 px does not,
    // and a move along the same circle does not either.
    const Case cases[] = {
        {{0, 100}, {0, 106}, false},
        {{0, 100}, {0, 105}, true},
        {{0, 100}, {0, 94}, false},
        {{300, 400}, {303.6, 404.8}, false},
        {{300, 400}, {306, 400}, true},  // 6 px to the right is only 3.6 px further away
        {{300, 400}, {400, 300}, true},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets a row of its own, so a mark left by an earlier case cannot pass for the
        // result of this one.
        const int target = 10 + i++;
        tapClock.advance(1000);
        tap(target, c.down, c.up);
        EXPECT_EQ(row(target).selected, c.taps) << c.up.x() << "," << c.up.y();
    }
}

TEST_F(MarketLogicTest, ArrowKeysMoveTheSelectionAndBringItIntoView)
{
    start();
    // 368 pixels hold exactly ten rows of 36.8, so rows 0 to 9 are visible at offset 0.
    logic->setListGeometry(0, 368);
    // Up on the first row is reported as handled, yet the selection neither moves nor gets marked.
    EXPECT_TRUE(logic->handleKeyEvent(Qt::Key_Up));
    EXPECT_EQ(s().selectIndex, 0);
    EXPECT_FALSE(row(0).selected);

    for (int i = 0; i < 9; ++i)
        logic->handleKeyEvent(Qt::Key_Down);
    EXPECT_EQ(s().selectIndex, 9);
    EXPECT_EQ(s().scroll.offset, 0);
    logic->handleKeyEvent(Qt::Key_Down);
    EXPECT_EQ(s().selectIndex, 10);
    EXPECT_TRUE(row(10).selected);
    EXPECT_FALSE(row(9).selected);
    // Row 10 ends at 11 x 36.8 = 404.8. The list scrolls just far enough to show it whole: 404.8 -
    // 368 = 36.8.
    EXPECT_NEAR(s().scroll.offset, 36.8, 1e-9);
    EXPECT_TRUE(s().scroll.animate);

    // Tells the controller that the list now rests at 100, so going up to row 0 has to bring the
    // offset back to 0.
    logic->setListGeometry(100, 368);
    for (int i = 0; i < 10; ++i)
        logic->handleKeyEvent(Qt::Key_Up);
    EXPECT_EQ(s().selectIndex, 0);
    EXPECT_EQ(s().scroll.offset, 0);
    EXPECT_FALSE(logic->handleKeyEvent(Qt::Key_A));
}

TEST_F(MarketLogicTest, EnterAndF5OpenTheSelectedRowAndTheLastRowStopsArrowDown)
{
    start();
    // No row ever tapped: the first row opens.
    EXPECT_TRUE(logic->handleKeyEvent(Qt::Key_Return));
    // A press and a release without any move between them are a tap as well.
    logic->onRowPointerDown(3, {10, 10});
    logic->onRowPointerUp(3);
    logic->handleKeyEvent(Qt::Key_F5);
    logic->handleKeyEvent(Qt::Key_Enter);
    drainEvents();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].stock.innerCode, row(0).innerCode);
    EXPECT_EQ(opened[1].stock.innerCode, row(3).innerCode);
    EXPECT_EQ(opened[2].stock.innerCode, row(3).innerCode);
    EXPECT_EQ(pages, (std::vector<int>{2, 2, 2}));

    const int last = int(s().stockListMaps.size()) - 1;
    logic->onRowPointerDown(last, {10, 10});
    logic->onRowPointerUp(last);
    // Down on the last row leaves the index where it is; it neither wraps round to row 0 nor runs
    // past the end.
    logic->handleKeyEvent(Qt::Key_Down);
    EXPECT_EQ(s().selectIndex, last);
}

TEST_F(MarketLogicTest, KeysOnAMarketWithoutRowsDoNothing)
{
    // A universe whose 纳斯达克 list is empty.
    StockUniverse::current().naStockListMaps = StockMap();
    start();
    ASSERT_TRUE(snapshotArrived(1));
    logic->onChooseMarketDroDown(2);
    logic->onDropDownItem(2, 3);
    // A market without rows still sends its snapshot request, with an empty contractNo, so the
    // count goes up to 2.
    ASSERT_TRUE(snapshotArrived(2));
    EXPECT_EQ(s().stockListMaps.size(), 0);
    EXPECT_EQ(lastTick().queryItemValue(QStringLiteral("contractNo"), QUrl::FullyDecoded), QString());
    logic->handleKeyEvent(Qt::Key_Return);
    logic->handleKeyEvent(Qt::Key_Down);
    drainEvents();
    EXPECT_TRUE(opened.empty());
}

TEST_F(MarketLogicTest, ALanguageChangeKeepsTheChosenMarketsInTheNewLanguage)
{
    start();
    logic->onChooseMarketDroDown(2);
    logic->onDropDownItem(2, 2);
    Translator::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The locale is changed first, because the titles are translated again during this call.
    logic->changeLanguage();
    EXPECT_EQ(s().marketBtn[2].id.toInt(), 105);
    EXPECT_TRUE(s().marketBtn[2].selected);
    EXPECT_EQ(s().marketBtn[2].title, Translator::tr(QStringLiteral("纽交所")));
    // Guards against a text without a translation: if tr() handed back its own key, the comparison
    // above would pass all the same.
    EXPECT_NE(s().marketBtn[2].title, QStringLiteral("纽交所"));
    EXPECT_EQ(s().listTitle[0].title, Translator::tr(QStringLiteral("序号")));
    EXPECT_EQ(s().marketId, 105);
    // The locale outlives the test, so it is put back for the next one. The checks above are
    // EXPECTs, which do not leave the test, so this line is reached even when one fails.
    Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
}

}  // namespace market_logic_test
}  // namespace
