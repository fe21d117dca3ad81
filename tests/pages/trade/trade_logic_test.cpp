// The trade screen's controller on a started app against the devserver over loopback: the bottom
// tabs by the user's flags, the tab events, where a chosen stock goes, quotes only while the
// screen shows, and the chart half (sessions, re-stamped last bar, late replies dropped, and the
// day it shows: the market clock's, which no quote's stamp moves).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTime>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "live_prices.h"
#include "pages/trade/trade_logic.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_logic.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "pages/trade/trade_tabs.h"
#include "seed_quotes.h"
#include "services/protobuf/hq_msg.pb.h"
#include "support/held_market.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/database/db_manager.h"
#include "utils/database/db_user.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"

namespace {
namespace trade_logic_test {

const QString kTick = QStringLiteral("HqQueryApi/GetTick");
const QString kKLine = QStringLiteral("HqQueryApi/GetCurrentKline");
const QString kMinute = QStringLiteral("HqQueryApi/GetCurrentFenShi");
const QString kTradeTime = QStringLiteral("ZadovodAvuVUD/trade/queryCommodityOpenTime");

TEST(TradeTabsTest, TheUsersFlagsChooseTheBottomTabs)
{
    using P = TradeTabPage;
    struct Case {
        std::optional<qint64> rqstate;
        std::optional<qint64> algorithmState;
        std::optional<QList<P>> pages;
    };
    const QList<Case> cases{
        {std::nullopt, std::nullopt, QList<P>{P::Positions, P::Orders, P::History}},
        {0, 2, QList<P>{P::Positions, P::Orders, P::History}},
        {1, 0, QList<P>{P::Positions, P::Orders, P::History, P::Pool}},
        {0, 1, QList<P>{P::Positions, P::Orders, P::Algorithm, P::History}},
        {1, 1, QList<P>{P::Positions, P::Orders, P::Algorithm, P::History, P::Pool}},
        // No tab set: the screen keeps the tabs it had.
        {2, 1, std::nullopt},
        {-1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        DBUser user;
        user.rqstate = c.rqstate;
        user.algorithmState = c.algorithmState;
        EXPECT_EQ(TradeTabs::bottomPagesOf(user), c.pages)
            << c.rqstate.value_or(-99) << " / " << c.algorithmState.value_or(-99);
    }
    EXPECT_EQ(TradeTabs::titleKey(P::Algorithm), QStringLiteral("算法单"));
    EXPECT_EQ(TradeTabs::titleKey(P::Pool), QStringLiteral("券池"));
}

class TradeLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        if (HasFatalFailure())
            return;
        signInDemo();
        SignedInUser::storeDemo();
        if (HasFatalFailure())
            return;
        setFlags(0, 0);
        // The market and the program's clock on a Monday morning, the days after it weekdays.
        market.emplace(*server, kMonday, QTime(10, 30));
        logic = ControllerRegistry::instance().put(std::make_unique<TradeLogic>());
        drainEvents();
        m_pageViews = subscribe<EventTradePageViewChange>(
            &m_context, [this](const EventTradePageViewChange& e) { pageViews.append({int(e.page), e.algorithmId}); });
    }

    const TradeState& s() const { return logic->state(); }

    static void setFlags(qint64 rqstate, qint64 algorithmState)
    {
        DBManager& db = DBManager::getInstance();
        DBUser user = db.getUser();
        user.rqstate = rqstate;
        user.algorithmState = algorithmState;
        ASSERT_EQ(db.saveUserByDBUser(user), 1);
    }
    void showPage(int page, bool reTap = false)
    {
        publish(EventPageViewChange{double(page), reTap});
        drainEvents();
    }
    static StockRef stockOf(int type, int n = 0)
    {
        const StockUniverse& u = StockUniverse::current();
        const StockMap& map = type == 1 ? u.hkStockListMaps : type == 2 ? u.usStockListMaps : u.hsStockListMaps;
        return map.values().at(n);
    }
    bool waitLoaded()
    {
        return waitUntil([&] {
            return !s().tradingTime.isEmpty()
                   && (s().kChartSelectedType == 0 ? s().minuteParamInfo.has_value() : s().kLineParamInfo.has_value());
        });
    }
    static HqMsg::YsHqInfo quoteOf(const StockInfo& stock, const QString& stamp, double price, double qty)
    {
        HqMsg::YsHqInfo q;
        q.set_contractno1(stock.innerCode.toStdString());
        q.set_tapidtstamp(stamp.toStdString());
        q.set_qlastprice(price);
        q.set_qlastqty(qty);
        return q;
    }

    static inline const QDate kMonday{2026, 12, 14};
    std::optional<HeldMarket> market;
    TradeLogic* logic = nullptr;
    QList<QPair<int, int>> pageViews;

private:
    QObject m_context;
    EventSubscription m_pageViews;
};

TEST_F(TradeLogicTest, TheStoredFlagsBuildTheTabsAndASwitchKeepsTheSelectedIndex)
{
    EXPECT_EQ(s().listTitles, (QStringList{QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("历史")}));
    EXPECT_EQ(s().optionTitles, (QStringList{QStringLiteral("持仓合约"), QStringLiteral("历史合约")}));
    EXPECT_EQ(s().optionPages.size(), 2);

    setFlags(1, 1);
    publish(EventAlgorithmSwitch{});
    drainEvents();
    EXPECT_EQ(s().listTitles, (QStringList{QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("算法单"),
                                           QStringLiteral("历史"), QStringLiteral("券池")}));
    logic->changeListType(3);
    const int generation = s().listGeneration;

    // Algorithmic trading switched off: four tabs, the same position stays selected.
    setFlags(1, 2);
    publish(EventAlgorithmSwitch{});
    drainEvents();
    EXPECT_EQ(s().listTitles, (QStringList{QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("历史"),
                                           QStringLiteral("券池")}));
    EXPECT_EQ(s().listSelectedType, 3);
    EXPECT_GT(s().listGeneration, generation);

    // A lending state of 2 names no tab set: the lists stay as they were.
    setFlags(2, 1);
    logic->configureRQType();
    EXPECT_EQ(s().listPages.size(), 4);
    EXPECT_EQ(s().listTitles.last(), QStringLiteral("券池"));
}

TEST_F(TradeLogicTest, SkipToOrdersSelectsTheOrdersTabWithTheIdAndARetapClearsIt)
{
    publish(EventSkipToOrderPage{42});
    drainEvents();
    EXPECT_EQ(s().listSelectedType, TradeLogic::kOrdersTab);
    EXPECT_EQ(s().listPage, TradeLogic::kOrdersTab);
    drainEvents();
    ASSERT_EQ(pageViews.size(), 1);
    EXPECT_EQ(pageViews.last(), qMakePair(1, 42));
    // A tab built by the jump reads the id while it is young; it goes back to 0 after a second.
    EXPECT_EQ(s().skipAlgorithmId, 42);
    EXPECT_TRUE(waitUntil([&] { return s().skipAlgorithmId == 0; }, 2000));

    // Tapping the orders tab again: a second tap, id 0, the page stays.
    logic->changeListType(1);
    drainEvents();
    ASSERT_EQ(pageViews.size(), 2);
    EXPECT_EQ(pageViews.last(), qMakePair(1, 0));
    EXPECT_EQ(s().listPage, 1);

    // Another tab: one notice with the page.
    logic->changeListType(2);
    drainEvents();
    ASSERT_EQ(pageViews.size(), 3);
    EXPECT_EQ(pageViews.last(), qMakePair(2, 0));
}

TEST_F(TradeLogicTest, QuotesMoveTheChosenStockOnlyWhileTheScreenShows)
{
    const StockRef hk = stockOf(1);
    showPage(3);
    ASSERT_TRUE(s().isShowing);
    logic->clickOptionList(hk->innerCode);
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitUntil([&] { return !hk->quote().quoteTime.isEmpty(); }));
    const double before = hk->lastPrice;

    showPage(0);
    EXPECT_FALSE(s().isShowing);
    publish(EventMarket{quoteOf(*hk, hk->quote().quoteTime, before + 7, 100)});
    drainEvents();
    EXPECT_DOUBLE_EQ(hk->lastPrice, before);

    showPage(3);
    ASSERT_TRUE(waitLoaded());
    // Another stock's quote changes nothing; the shown stock's moves the universe's own record.
    publish(EventMarket{quoteOf(*stockOf(1, 1), hk->quote().quoteTime, before + 9, 100)});
    drainEvents();
    EXPECT_DOUBLE_EQ(hk->lastPrice, before);
    publish(EventMarket{quoteOf(*hk, hk->quote().quoteTime, before + 7, 100)});
    drainEvents();
    EXPECT_DOUBLE_EQ(hk->lastPrice, before + 7);
    EXPECT_DOUBLE_EQ(StockUniverse::current().stock(hk->innerCode)->lastPrice, before + 7);
}

TEST_F(TradeLogicTest, AChosenStockGoesToTheFormOnShowAndAnUnknownCodeIsIgnored)
{
    TradeNewLogic* panel = ControllerRegistry::instance().put(std::make_unique<TradeNewLogic>());
    TradeNewBuyLogic* buy = ControllerRegistry::instance().put(std::make_unique<TradeNewBuyLogic>());
    TradeNewSellLogic* sell = ControllerRegistry::instance().put(std::make_unique<TradeNewSellLogic>());
    const StockRef a = stockOf(1, 0);
    const StockRef b = stockOf(1, 1);

    logic->clickOptionList(a->innerCode);
    ASSERT_TRUE(buy->form().stockInfo);
    EXPECT_EQ(buy->form().stockInfo->innerCode, a->innerCode);
    EXPECT_FALSE(sell->form().stockInfo);
    EXPECT_EQ(s().stockInfo.get(), a.get());

    panel->switchSeg(TradeNewLogic::kSell);
    logic->clickOptionList(b->innerCode);
    ASSERT_TRUE(sell->form().stockInfo);
    EXPECT_EQ(sell->form().stockInfo->innerCode, b->innerCode);
    EXPECT_EQ(buy->form().stockInfo->innerCode, a->innerCode);
    EXPECT_EQ(s().stockInfo->innerCode, b->innerCode);

    // A position, pool or algorithmic-order row of a stock the universe lacks.
    logic->clickOptionList(QStringLiteral("99999_NOWHERE"));
    EXPECT_EQ(sell->form().stockInfo->innerCode, b->innerCode);
    EXPECT_EQ(s().stockInfo->innerCode, b->innerCode);

    // On the options tab the forms take nothing; the chart still follows.
    logic->changeTopType(1);
    logic->clickOptionList(a->innerCode);
    EXPECT_EQ(sell->form().stockInfo->innerCode, b->innerCode);
    EXPECT_EQ(s().stockInfo->innerCode, a->innerCode);
}

TEST_F(TradeLogicTest, ANewStockOpensOnTheMinuteTabAndShowingAgainKeepsTheTab)
{
    showPage(3);
    const StockRef hk = stockOf(1);
    logic->clickOptionList(hk->innerCode);
    ASSERT_TRUE(waitLoaded());
    logic->changeKChartType(6);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(server->lastRequest(kKLine).query.queryItemValue(QStringLiteral("klineType")), QStringLiteral("24"));
    EXPECT_EQ(server->lastRequest(kKLine).query.queryItemValue(QStringLiteral("limit")), QStringLiteral("200"));

    // Clicking the shown stock again loads nothing.
    const int ticks = server->requestCount(kTick);
    logic->clickOptionList(hk->innerCode);
    drainEvents();

    // Leaving and coming back reloads the same stock on the day tab, its first load since.
    showPage(4);
    showPage(3);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kTick) >= ticks + 1; }));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(server->requestCount(kTick), ticks + 1);
    EXPECT_EQ(s().kChartSelectedType, 6);

    // Another stock opens on the minute chart.
    logic->clickOptionList(stockOf(1, 1)->innerCode);
    EXPECT_EQ(s().kChartSelectedType, 0);
    ASSERT_TRUE(waitLoaded());
}

TEST_F(TradeLogicTest, TheSessionsGiveTheSlotMapAndTheLastBarIsRestampedOrDropped)
{
    server->addRestRoute(kTradeTime, [](const HttpRequest&) { return DevServer::ok(QStringLiteral("09:30-11:30|13:00-15:00")); });
    // Newest first: the last bar lies in the lunch break (outside every session).
    server->addQuoteRoute(kKLine, [](const HttpRequest&) {
        QJsonArray bars;
        for (const char* stamp : {"20261214121500", "20261214103100", "20261214103000"})
            bars.append(QJsonObject{{"strkline", QStringLiteral("10|11|0|9|10|5|%1").arg(QLatin1String(stamp))}});
        return DevServer::json({{"code", "0"}, {"msg", "success"}, {"data", bars}});
    });
    showPage(3);
    const StockRef sh = stockOf(3);
    logic->clickOptionList(sh->innerCode);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(s().sessionTable.total, 242);
    EXPECT_EQ(s().sessionTable.map.value(570), 0);
    EXPECT_EQ(s().sessionTable.map.value(690), 120);
    EXPECT_EQ(s().sessionTable.map.value(780), 121);
    EXPECT_EQ(s().sessionTable.map.value(900), 241);
    EXPECT_EQ(s().decimals, sh->stockType.value_or(0) == 6 ? 3 : 2);

    // An intraday tab drops the lunch-break bar; the day tab keeps all three.
    logic->changeKChartType(1);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(s().kLineParamInfo->list.size(), 2);
    EXPECT_EQ(s().kLineParamInfo->list.last().date, QStringLiteral("20261214103100"));
    logic->changeKChartType(6);
    ASSERT_TRUE(waitUntil([&] { return s().kLineParamInfo && s().kLineParamInfo->list.size() == 3; }));
}

TEST_F(TradeLogicTest, LateRepliesOfAnotherStockOrTabAreDropped)
{
    const StockRef a = stockOf(1, 0);
    const StockRef b = stockOf(1, 1);
    // A's snapshot and the one-minute bars come late; the one-minute bars are marked.
    server->addQuoteRoute(kTick, [a](const HttpRequest& r) {
        const bool isA = r.query.queryItemValue(QStringLiteral("contractNo")).startsWith(a->innerCode);
        QJsonObject row{{"ContractNo1", r.query.queryItemValue(QStringLiteral("contractNo")).chopped(1)},
                        {"QLastPrice", isA ? 777.0 : 5.0}};
        HttpResponse response = DevServer::json({{"code", "0"}, {"msg", "success"}, {"count", 1}, {"data", QJsonArray{row}}});
        response.delayMs = isA ? 300 : 0;
        return response;
    });
    server->addQuoteRoute(kKLine, [](const HttpRequest& r) {
        const bool oneMinute = r.query.queryItemValue(QStringLiteral("klineType")) == QStringLiteral("1");
        QJsonArray bars;
        for (const char* stamp : {"20261214103000", "20261214102900"})
            bars.append(QJsonObject{{"strkline", QStringLiteral("10|11|0|9|10|%1|%2").arg(oneMinute ? 777 : 1).arg(QLatin1String(stamp))}});
        HttpResponse response = DevServer::json({{"code", "0"}, {"msg", "success"}, {"data", bars}});
        response.delayMs = oneMinute ? 300 : 0;
        return response;
    });
    ConsoleCapture console;
    showPage(3);
    logic->clickOptionList(a->innerCode);
    logic->clickOptionList(b->innerCode);
    ASSERT_TRUE(waitUntil([&] { return console.all().contains(QStringLiteral("dropped a tick reply of ") + a->innerCode); }));
    EXPECT_NE(a->lastPrice, 777.0);
    EXPECT_NE(b->lastPrice, 777.0);

    // The one-minute bars are asked for, then the five-minute ones: the late bars are not drawn.
    const int kLines = server->requestCount(kKLine);
    const int kLineReplies = console.replies(kKLine);
    logic->changeKChartType(1);
    logic->changeKChartType(2);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kKLine) == kLines + 2 && s().kLineParamInfo.has_value(); }));
    // The late one-minute bars arrive and are dropped.
    ASSERT_TRUE(waitUntil([&] { return console.replies(kKLine) == kLineReplies + 2; }));
    drainEvents();
    ASSERT_TRUE(s().kLineParamInfo.has_value());
    // The five-minute bars are drawn; the chart type stays 1 on every tab of this screen.
    EXPECT_EQ(s().kLineParamInfo->chartType, 1);
    EXPECT_EQ(s().kLineParamInfo->list.first().volume, 1);
}

// After the open, a quote that is not the market's now changes neither the chart nor the head: a
// late one of the trading day before, one before the day's first session, stamps a day ahead or in
// 2099, an older one. The clock's turn alone reloads the chart shown, once, on either tab.
TEST_F(TradeLogicTest, OnlyTheClocksDayMovesTheChartNeverAStamp)
{
    showPage(3);
    const StockRef hk = StockUniverse::current().stock(QStringLiteral("00001"));
    ASSERT_TRUE(hk);
    logic->clickOptionList(hk->innerCode);
    ASSERT_TRUE(waitLoaded());
    logic->handleMarket(quoteOf(*hk, QStringLiteral("20261214103000"), 300, 100));
    const MinuteInfo last = s().minuteParamInfo->list.last();
    ASSERT_EQ(last.date.left(8), QStringLiteral("20261214"));
    const qsizetype points = s().minuteParamInfo->list.size();
    const double riseNum = hk->riseNum;
    const int loads = server->requestCount(kMinute);
    for (const char* stamp : {"20261211155959", "20261214070000", "20261215103000", "20991214103000", "20261214102959"}) {
        HqMsg::YsHqInfo q = quoteOf(*hk, QLatin1String(stamp), 999, 77);
        q.set_qchangevalue(9);
        logic->handleMarket(q);
        EXPECT_EQ(s().minuteParamInfo->list.size(), points) << stamp;
        EXPECT_EQ(s().minuteParamInfo->list.last().time, last.time) << stamp;
        EXPECT_DOUBLE_EQ(s().minuteParamInfo->list.last().price, last.price) << stamp;
        EXPECT_DOUBLE_EQ(hk->lastPrice, 300) << stamp;
        EXPECT_DOUBLE_EQ(hk->riseNum, riseNum) << stamp;
    }
    EXPECT_FALSE(waitUntil([&] { return server->requestCount(kMinute) > loads; }, 300));

    QDate day = kMonday;
    for (const int tab : {0, 6}) {
        if (tab != s().kChartSelectedType)
            logic->changeKChartType(tab);
        ASSERT_TRUE(waitLoaded());
        const QString route = tab == 0 ? kMinute : kKLine;
        const int before = server->requestCount(route);
        day = day.addDays(1);
        const QString dayText = day.toString(QStringLiteral("yyyyMMdd"));
        market->moveTo(day, QTime(9, 31));
        const auto newest = [&] {
            return tab == 0 ? (s().minuteParamInfo ? s().minuteParamInfo->list.first().date : QString())
                            : (s().kLineParamInfo ? s().kLineParamInfo->list.last().date : QString());
        };
        ASSERT_TRUE(waitUntil([&] { return newest().startsWith(dayText); })) << tab;
        EXPECT_EQ(s().kChartSelectedType, tab);
        EXPECT_FALSE(waitUntil([&] { return server->requestCount(route) > before + 1; }, 300)) << tab;
    }
}

// A United States stock's trading day is New York's: its session runs past Hong Kong's midnight
// as one day, the next one opens on the Hong Kong date of that morning's close, and New York's
// summer (from Sunday 8 March 2026) moves the sessions an hour earlier. Quotes of the session fold
// in; the clock's turn to the next session reloads the chart and its sessions once.
TEST_F(TradeLogicTest, AUnitedStatesChartTurnsWithNewYorksDay)
{
    const auto send = [&](const StockInfo& stock, const QString& stamp, int count = 1) {
        for (int i = 0; i < count; ++i)
            logic->handleMarket(quoteOf(stock, stamp.left(12) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                        20 + i, 5));
    };
    const auto at = [&](const QString& stamp) {
        const QDateTime time = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
        market->moveTo(time.date(), time.time());
        return stamp;
    };
    const auto lastPoint = [&] { return s().minuteParamInfo->list.last(); };
    const QString winter = QStringLiteral("22:30-23:59|00:00-05:00");
    const QString summer = QStringLiteral("21:30-23:59|00:00-04:00");
    market->moveTo(QDate(2026, 3, 6), QTime(23, 0));
    showPage(3);
    const StockRef us = stockOf(2);
    logic->clickOptionList(us->innerCode);
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(s().kChartSelectedType, 0);
    EXPECT_EQ(s().tradingTime, winter);
    const int minuteLoads = server->requestCount(kMinute);
    const int sessionLoads = server->requestCount(kTradeTime);
    send(*us, at(QStringLiteral("20260307003000")));  // Saturday in Hong Kong, Friday in New York
    EXPECT_EQ(lastPoint().date, QStringLiteral("20260307003100"));

    send(*us, at(QStringLiteral("20260309213500")), 5);
    const auto firstDay = [&] { return s().minuteParamInfo ? s().minuteParamInfo->list.first().date.left(8) : QString(); };
    ASSERT_TRUE(waitUntil([&] { return firstDay() == QStringLiteral("20260309"); }));
    EXPECT_EQ(s().tradingTime, summer);
    send(*us, at(QStringLiteral("20260310035900")));  // Tuesday's close in Hong Kong, Monday's in New York
    EXPECT_EQ(lastPoint().date, QStringLiteral("20260310040000"));

    send(*us, at(QStringLiteral("20260310213500")), 5);
    // The evening's session is a chart of its own, not drawn on from the morning's line.
    ASSERT_TRUE(waitUntil([&] { return firstDay() == QStringLiteral("20260310"); }));
    EXPECT_GE(s().minuteParamInfo->list.first().date, QStringLiteral("20260310213000"));
    EXPECT_EQ(server->requestCount(kMinute), minuteLoads + 2);
    EXPECT_EQ(server->requestCount(kTradeTime), sessionLoads + 2);

    // The day bar takes the session past midnight and gives way to the next evening's.
    logic->changeKChartType(6);
    ASSERT_TRUE(waitLoaded());
    const KLineInfo tuesday = s().kLineParamInfo->list.last();
    EXPECT_EQ(tuesday.date, QStringLiteral("20260310000000"));
    send(*us, at(QStringLiteral("20260311003000")));
    EXPECT_DOUBLE_EQ(s().kLineParamInfo->list.last().close, 20);
    EXPECT_EQ(s().kLineParamInfo->list.last().volume, tuesday.volume + 5);
    send(*us, at(QStringLiteral("20260311213500")), 5);
    ASSERT_TRUE(waitUntil([&] {
        return s().kLineParamInfo && s().kLineParamInfo->list.last().date == QStringLiteral("20260311000000");
    }));
    EXPECT_EQ(server->requestCount(kTradeTime), sessionLoads + 3);
}

}  // namespace trade_logic_test
}  // namespace
