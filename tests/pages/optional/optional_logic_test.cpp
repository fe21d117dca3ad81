// The watch-list controller on a started app against the devserver: the load rules, the tabs and
// sort codes over real rows, the snapshot, live quotes, selection and keys, and reloads after the
// list changed on the server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>
#include <QScopeGuard>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/optional/optional_logic.h"
#include "services/api/market_api.h"
#include "services/bean/optional_models.h"
#include "support/held_market_clock.h"
#include "support/late_quotes.h"
#include "support/started_app.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {
namespace optional_logic_test {

const QString kTick = QStringLiteral("HqQueryApi/GetTick");
const QString kList = QStringLiteral("ZadovodAvuVUD/trade/queryUserOptionalCommodity");

class OptionalLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        if (HasFatalFailure())
            return;
        // The watch list answers a signed-in user only.
        signInDemo();
        chosen = ::subscribe<EventChooseStock>(&context, [this](const EventChooseStock& e) { opened.push_back(e); });
        jumped = ::subscribe<EventJumpPageView>(&context, [this](const EventJumpPageView& e) { pages.push_back(e.page); });
        server->clearRequests();
        logic = ControllerRegistry::instance().put(std::make_unique<OptionalLogic>());
        QObject::connect(logic, &BaseLogic::changed, &context, [this](const QString& part) { parts.append(part); });
    }
    void TearDown() override
    {
        if (logic)
            ControllerRegistry::instance().remove(logic);
        StartedAppTest::TearDown();
    }

    // Loads the list and waits for its reply and, when it has rows, for the snapshot.
    bool load()
    {
        const int loads = logic->loadsAnswered();
        const int ticks = logic->snapshotsAnswered();
        logic->getOptionalList();
        if (!waitUntil([&] { return logic->loadsAnswered() > loads; }))
            return false;
        const bool snapshot = s().stockList.isEmpty() || waitUntil([&] { return logic->snapshotsAnswered() > ticks; });
        drainEvents();
        return snapshot;
    }
    bool change(bool add, qint64 id)
    {
        ReqOptional request;
        request.id = QString::number(id);
        bool done = false;
        const auto ok = [&](const BaseResponse&) { done = true; };
        const auto fail = [&](const BaseResponse&) { done = true; };
        if (add)
            MarketApi::addStockOptional(&context, request, ok, fail);
        else
            MarketApi::deleteStockOptional(&context, request, ok, fail);
        return waitUntil([&] { return done; });
    }
    QStringList codes(const QList<StockRef>& rows) const
    {
        QStringList out;
        for (const StockRef& r : rows)
            out << r->innerCode;
        return out;
    }
    static EventMarket quote(const QString& code, double price)
    {
        EventMarket e;
        e.quote.set_contractno1(code.toStdString());
        e.quote.set_qlastprice(price);
        e.quote.set_qchangevalue(0.5);
        return e;
    }
    const OptionalState& s() const { return logic->state(); }
    int tabIndexOf(int id) const
    {
        for (int i = 0; i < int(s().marketBtn.size()); ++i)
            if (s().marketBtn[size_t(i)].id.toInt() == id)
                return i;
        return -1;
    }

    QObject context;
    OptionalLogic* logic = nullptr;
    // The clock of the taps.
    HeldMarketClock tapClock{HeldMarketClock::awayDay(), QTime(10, 30)};
    QStringList parts;
    std::vector<EventChooseStock> opened;
    std::vector<int> pages;
    EventSubscription chosen;
    EventSubscription jumped;
};

TEST_F(OptionalLogicTest, LoadKeepsKnownStocksAsOwnCopiesAndSnapshotsThemWithBusinTypeTwo)
{
    ConsoleCapture console;
    ASSERT_TRUE(load());
    const StockUniverse& universe = StockUniverse::current();
    // The devserver's list: three stocks of each market and one code the universe lacks; the
    // group of another kind (an index) is not read.
    ASSERT_EQ(s().allLength(), 9);
    EXPECT_EQ(s().stockHKListMaps.size(), 3);
    EXPECT_EQ(s().stockUSListMaps.size(), 3);
    EXPECT_EQ(s().stockHSListMaps.size(), 3);
    EXPECT_FALSE(logic->isOptional(QStringLiteral("999999_XGONE")));
    EXPECT_TRUE(console.all().contains(QStringLiteral("999999_XGONE")));
    for (const StockRef& stock : s().stockAllListMaps) {
        ASSERT_TRUE(universe.stock(stock->innerCode));
        EXPECT_NE(stock.get(), universe.stock(stock->innerCode).get()) << "a copy, not the universe's record";
        EXPECT_FALSE(universe.stock(stock->innerCode)->category == 2) << "no index";
    }
    // Default order: innerCode ascending, in every list that is sorted.
    QStringList sorted = codes(s().stockAllListMaps);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(codes(s().stockAllListMaps), sorted);
    EXPECT_EQ(codes(s().stockList), sorted);

    // One snapshot of every row, with the mainland business type for all markets.
    ASSERT_EQ(server->requestCount(kTick), 1);
    const QUrlQuery tick = server->lastRequest(kTick).query;
    EXPECT_EQ(tick.queryItemValue(QStringLiteral("businType")), QStringLiteral("2"));
    EXPECT_EQ(tick.queryItemValue(QStringLiteral("contractNo"), QUrl::FullyDecoded), sorted.join(QLatin1Char(',')) + QLatin1Char(','));
    EXPECT_FALSE(s().stockList.first()->quote().quoteTime.isEmpty());
    // Writing into the copy leaves the universe alone.
    EXPECT_NE(universe.stock(sorted.first())->quote().quoteTime, s().stockList.first()->quote().quoteTime);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].stock.innerCode, sorted.first());
    EXPECT_TRUE(opened[0].onlyIfNoneShown);
    EXPECT_FALSE(opened[0].isIndex);
}

TEST_F(OptionalLogicTest, AnEmptyListSendsNoSnapshotAndChoosesNothing)
{
    ASSERT_TRUE(load());
    const QList<StockRef> all = s().stockAllListMaps;
    for (const StockRef& stock : all)
        ASSERT_TRUE(change(false, stock->id));
    server->clearRequests();
    opened.clear();
    ASSERT_TRUE(load());
    EXPECT_EQ(s().length(), 0);
    EXPECT_EQ(s().allLength(), 0);
    EXPECT_EQ(server->requestCount(kTick), 0);
    EXPECT_TRUE(opened.empty());
    // Keys on the empty list do nothing.
    EXPECT_TRUE(logic->handleKeyEvent(Qt::Key_Return));
    EXPECT_TRUE(logic->handleKeyEvent(Qt::Key_Down));
    EXPECT_TRUE(pages.empty());
}

TEST_F(OptionalLogicTest, AReloadAfterAnAddOrRemoveKeepsTheSelection)
{
    ASSERT_TRUE(load());
    ASSERT_EQ(s().length(), 9);
    logic->onStockClick(4);
    const QString selected = s().stockList[4]->innerCode;
    const StockRef removed = s().stockList[0];
    // A stock the list lacks: the first tradable one of the universe that is not watched.
    StockRef added;
    for (const StockRef& stock : StockUniverse::current().stockListMaps.values())
        if (stock->category == 1 && !logic->isOptional(stock->innerCode)) {
            added = stock;
            break;
        }
    ASSERT_TRUE(added);

    ASSERT_TRUE(change(true, added->id));
    ASSERT_TRUE(change(false, removed->id));
    ASSERT_TRUE(load());
    EXPECT_EQ(s().allLength(), 9);
    EXPECT_TRUE(logic->isOptional(added->innerCode));
    EXPECT_FALSE(logic->isOptional(removed->innerCode));
    int selectedCount = 0;
    for (const StockRef& stock : s().stockAllListMaps) {
        selectedCount += stock->selected ? 1 : 0;
        EXPECT_EQ(stock->selected, stock->innerCode == selected) << stock->innerCode.toStdString();
    }
    EXPECT_EQ(selectedCount, 1);

    // The selected stock leaves the list and takes its selection with it.
    const StockRef gone = *std::find_if(s().stockAllListMaps.begin(), s().stockAllListMaps.end(),
                                        [](const StockRef& r) { return r->selected; });
    ASSERT_TRUE(change(false, gone->id));
    ASSERT_TRUE(load());
    for (const StockRef& stock : s().stockAllListMaps)
        EXPECT_FALSE(stock->selected);
}

TEST_F(OptionalLogicTest, TabsShowTheirMarketAndSortCodesReorderTheRows)
{
    ASSERT_TRUE(load());
    const int hk = tabIndexOf(1);
    ASSERT_GE(hk, 0);
    logic->onChooseMarket(hk);
    EXPECT_EQ(s().marketTab, 1);
    ASSERT_EQ(s().length(), 3);
    for (const StockRef& stock : s().stockList)
        EXPECT_EQ(stock->type, 1);
    // isOptional answers for every market while one tab shows.
    EXPECT_TRUE(logic->isOptional(s().stockUSListMaps.first()->innerCode));
    // The selected tab again does nothing.
    parts.clear();
    logic->onChooseMarket(hk);
    EXPECT_TRUE(parts.isEmpty());

    // Three taps on the last price: highest first, lowest first, innerCode ascending.
    logic->onChooseMarket(tabIndexOf(0));
    const auto descending = [&] {
        for (int i = 1; i < s().stockList.size(); ++i)
            if (s().stockList[i - 1]->lastPrice < s().stockList[i]->lastPrice)
                return false;
        return true;
    };
    const auto ascending = [&] {
        for (int i = 1; i < s().stockList.size(); ++i)
            if (s().stockList[i - 1]->lastPrice > s().stockList[i]->lastPrice)
                return false;
        return true;
    };
    logic->sort(QStringLiteral("最新价"));
    EXPECT_EQ(s().sortRule, 3);
    EXPECT_TRUE(descending());
    logic->sort(QStringLiteral("最新价"));
    EXPECT_EQ(s().sortRule, 4);
    EXPECT_TRUE(ascending());
    logic->sort(QStringLiteral("最新价"));
    EXPECT_EQ(s().sortRule, 0);
    QStringList byCode = codes(s().stockList);
    std::sort(byCode.begin(), byCode.end());
    EXPECT_EQ(codes(s().stockList), byCode);

    // The order survives a reload; a live quote changes values but not the order.
    logic->sort(QStringLiteral("最新价"));
    ASSERT_TRUE(load());
    EXPECT_EQ(s().sortRule, 3);
    EXPECT_TRUE(descending());
    const QString last = s().stockList.last()->innerCode;
    publish(quote(last, 99999));
    drainEvents();
    EXPECT_EQ(s().stockList.last()->innerCode, last);
    EXPECT_EQ(s().stockList.last()->lastPrice, 99999);
}

TEST_F(OptionalLogicTest, LiveQuotesReachTheShownTabOnlyAndRepaintTheirRow)
{
    ASSERT_TRUE(load());
    logic->onChooseMarket(tabIndexOf(3));
    ASSERT_EQ(s().length(), 3);
    const QString shown = s().stockList[1]->innerCode;
    const StockRef hidden = s().stockHKListMaps.first();
    const double hiddenPrice = hidden->lastPrice;
    drainEvents();
    // The four events are delivered in one turn, however long a busy machine keeps this thread off.
    MQManager& feed = MQManager::getInstance();
    const MQManager::Timing timing = feed.timing();
    MQManager::Timing wide = timing;
    wide.deliveryBudget = std::chrono::hours(1);
    feed.setTiming(wide);
    const auto restore = qScopeGuard([&] { feed.setTiming(timing); });
    parts.clear();
    publish(quote(shown, 12.34));
    publish(quote(hidden->innerCode, 56.78));
    // Hidden pages still take quotes of the shown tab.
    publish(EventPageViewChange{2});
    publish(quote(shown, 12.35));
    drainEvents();
    EXPECT_EQ(s().stockList[1]->lastPrice, 12.35);
    EXPECT_EQ(s().stockList[1]->riseNum, 0.5);
    EXPECT_EQ(hidden->lastPrice, hiddenPrice);
    // Both quotes of the row in one turn repaint it once.
    EXPECT_EQ(parts, QStringList({OptionalParts::row(1)}));
    // The universe's record is untouched.
    EXPECT_NE(StockUniverse::current().stock(shown)->lastPrice, 12.35);
}

// A row shows the quote of the clock's trading day with the newest stamp, whatever order the
// quotes come in.
TEST_F(OptionalLogicTest, ALateWildOrOlderQuoteChangesNoRow)
{
    ASSERT_TRUE(load());
    // The cases' times are Hong Kong's and the mainland's.
    StockRef row;
    for (const StockRef& r : s().stockList)
        if (!row && r->type != 2)
            row = r;
    ASSERT_TRUE(row);
    double shown = row->lastPrice;
    for (const LateQuotes::Case& c : LateQuotes::cases()) {
        SCOPED_TRACE(c.what);
        publish(LateQuotes::quote(row->innerCode, c));
        drainEvents();
        if (c.taken)
            shown = c.price;
        EXPECT_EQ(row->lastPrice, shown);
    }
}

TEST_F(OptionalLogicTest, TapsKeysAndPageChanges)
{
    publish(EventPageViewChange{1});
    ASSERT_TRUE(waitUntil([&] { return logic->snapshotsAnswered() == 1; }));
    drainEvents();
    EXPECT_TRUE(s().isActive);
    EXPECT_EQ(server->requestCount(kList), 1);
    // The navigation item tapped again reloads nothing; leaving and coming back does.
    publish(EventPageViewChange{1, true});
    drainEvents();
    EXPECT_EQ(server->requestCount(kList), 1);

    // A tap selects; a second within 500 ms on the selected row opens the stock.
    logic->onRowPointerDown(2, {100, 100});
    logic->onRowPointerUp(2);
    EXPECT_TRUE(s().stockList[2]->selected);
    tapClock.advance(400);
    logic->onRowPointerDown(2, {100, 100});
    logic->onRowPointerUp(2);
    drainEvents();
    ASSERT_EQ(pages, std::vector<int>{2});
    EXPECT_EQ(opened.back().stock.innerCode, s().stockList[2]->innerCode);
    EXPECT_FALSE(opened.back().onlyIfNoneShown);
    // A pointer that moved more than 5 px makes no tap.
    tapClock.advance(2000);
    logic->onRowPointerDown(5, {100, 100});
    logic->onRowPointerMove(5, {110, 100});
    logic->onRowPointerUp(5);
    EXPECT_FALSE(s().stockList[5]->selected);

    // Arrows move the one selection and stop at the ends; F5 opens the selected row.
    logic->setListGeometry(0, 36.8 * 4);
    logic->handleKeyEvent(Qt::Key_Down);
    EXPECT_EQ(s().selectIndex, 3);
    EXPECT_TRUE(s().stockList[3]->selected);
    EXPECT_FALSE(s().stockList[2]->selected);
    for (int i = 0; i < 10; ++i)
        logic->handleKeyEvent(Qt::Key_Down);
    EXPECT_EQ(s().selectIndex, 8);
    EXPECT_GT(s().scroll.offset, 0);
    logic->handleKeyEvent(Qt::Key_F5);
    drainEvents();
    EXPECT_EQ(opened.back().stock.innerCode, s().stockList[8]->innerCode);
    for (int i = 0; i < 10; ++i)
        logic->handleKeyEvent(Qt::Key_Up);
    EXPECT_EQ(s().selectIndex, 0);
    EXPECT_FALSE(logic->handleKeyEvent(Qt::Key_A));

    publish(EventPageViewChange{0});
    drainEvents();
    EXPECT_FALSE(s().isActive);
    publish(EventPageViewChange{1});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kList) == 2; }));
}

}  // namespace optional_logic_test
}  // namespace
