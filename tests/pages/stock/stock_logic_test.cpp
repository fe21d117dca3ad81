// The stock page's controller on a started app against the devserver over loopback: choosing and
// reloading a stock, the snapshot, membership, badge and buttons, replies that no longer match
// the shown stock, and bursts of next-day quotes on the minute chart and the day bars, a United
// States stock's across Hong Kong's midnight.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "common/stock_watch_list.h"
#include "dev_server.h"
#include "live_prices.h"
#include "pages/stock/stock_logic.h"
#include "seed_quotes.h"
#include "services/protobuf/hq_msg.pb.h"
#include "support/started_app.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/stock_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace stock_logic_test {

const QString kTick = QStringLiteral("HqQueryApi/GetTick");
const QString kKLine = QStringLiteral("HqQueryApi/GetCurrentKline");
const QString kMinute = QStringLiteral("HqQueryApi/GetCurrentFenShi");
const QString kTradeTime = QStringLiteral("ZadovodAvuVUD/trade/queryCommodityOpenTime");
const QString kIsOptional = QStringLiteral("ZadovodAvuVUD/trade/queryHaveAddOptionalCommodity");

// Counts what the page asks of the watch list (the watch-list screen is not built yet).
class CountingWatchList final : public StockWatchList {
public:
    bool hasStocks() const override { return loaded; }
    void subscribe() override { ++subscribes; }
    void getOptionalList() override { ++loads; }
    bool isOptional(const QString&) const override { return false; }
    void onStockClick(const StockInfo&) override {}

    bool loaded = false;
    int subscribes = 0;
    int loads = 0;
};

class StockLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        if (HasFatalFailure())
            return;
        signInDemo();
        logic = ControllerRegistry::instance().put(std::make_unique<StockLogic>());
        StockWatchList::install(&watchList);
    }
    void TearDown() override
    {
        StockWatchList::uninstall(&watchList);
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedAppTest::TearDown();
    }

    const StockState& s() const { return logic->state(); }

    // The n-th tradable stock of a region: 1 Hong Kong, 2 United States, 3 mainland China.
    static StockInfo stockOf(int type, int n = 0)
    {
        const StockUniverse& u = StockUniverse::current();
        const StockMap& map = type == 1 ? u.hkStockListMaps : type == 2 ? u.usStockListMaps : u.hsStockListMaps;
        return *map.values().at(n);
    }

    void showPage(int page)
    {
        publish(EventPageViewChange{double(page), false});
        drainEvents();
    }
    void choose(const StockInfo& stock, bool onlyIfNoneShown = false, bool isIndex = false)
    {
        publish(EventChooseStock{stock, onlyIfNoneShown, isIndex});
        drainEvents();
    }
    // The devserver's market on Monday 14 December 2026, 10:30 Hong Kong time, so that the days
    // after it are weekdays, of a trading day each.
    void holdMarketOnAMonday()
    {
        server->livePrices().setClock([] { return SeedQuotes::brokerTime(QDate(2026, 12, 14), QTime(10, 30)); });
    }
    // The sessions and the selected tab's chart have arrived.
    bool waitLoaded()
    {
        return waitUntil([&] {
            return !s().tradingTime.isEmpty()
                   && (s().kChartSelectedType == 0 ? s().minuteParamInfo.has_value() : s().kLineParamInfo.has_value());
        });
    }
    HqMsg::YsHqInfo quoteOf(const StockInfo& stock, const QString& stamp, double price, double qty) const
    {
        HqMsg::YsHqInfo q;
        q.set_contractno1(stock.innerCode.toStdString());
        q.set_tapidtstamp(stamp.toStdString());
        q.set_qlastprice(price);
        q.set_qlastqty(qty);
        return q;
    }

    StockLogic* logic = nullptr;
    CountingWatchList watchList;
};

TEST_F(StockLogicTest, AStockChosenWhileHiddenWaitsForThePage)
{
    const StockInfo hk = stockOf(1);
    choose(hk);
    ASSERT_TRUE(s().stock.has_value());
    EXPECT_EQ(s().stock->innerCode, hk.innerCode);
    drainEvents();
    EXPECT_EQ(server->requestCount(kTick), 0);
    EXPECT_EQ(server->requestCount(kTradeTime), 0);

    showPage(2);
    EXPECT_TRUE(s().isActive);
    EXPECT_EQ(watchList.loads, 1);  // the watch list had no stocks: it loads and subscribes
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(s().kChartSelectedType, 0);
    EXPECT_EQ(s().tradingTime, QStringLiteral("09:30-12:00|13:00-16:00"));
    EXPECT_EQ(s().decimals, 3);
    ASSERT_TRUE(waitUntil([&] { return !s().stock->quote().quoteTime.isEmpty(); }));
    EXPECT_EQ(s().stock->quote().quoteTime.size(), 14);  // the 14-digit stamp
    EXPECT_EQ(s().stock->quote().bidPrices.size(), 5);
    EXPECT_EQ(server->lastRequest(kTick).query.queryItemValue(QStringLiteral("businType")), QStringLiteral("5"));
    EXPECT_EQ(server->lastRequest(kMinute).query.queryItemValue(QStringLiteral("isDelay")), QStringLiteral("0"));

    // Leaving and coming back reloads in full; coming back with a loaded watch list subscribes it.
    showPage(0);
    EXPECT_FALSE(s().isActive);
    watchList.loaded = true;
    showPage(2);
    EXPECT_EQ(watchList.subscribes, 1);
    EXPECT_TRUE(waitUntil([&] { return server->requestCount(kTick) == 2; }));
    // The page shown again while current asks for nothing more: the stock chosen again after it
    // reloads, and its tick request is the only one since.
    showPage(2);
    choose(hk);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(server->requestCount(kTick), 3);
}

TEST_F(StockLogicTest, OnlyIfNoneShownFillsAnEmptyPageOnly)
{
    showPage(2);
    const StockInfo first = stockOf(3, 0);
    const StockInfo second = stockOf(3, 1);
    choose(first, true);
    ASSERT_TRUE(s().stock.has_value());
    EXPECT_EQ(s().stock->innerCode, first.innerCode);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(s().decimals, first.stockType == 6 ? 3 : 2);
    choose(second, true);
    EXPECT_EQ(s().stock->innerCode, first.innerCode);
    choose(second);
    EXPECT_EQ(s().stock->innerCode, second.innerCode);
}

TEST_F(StockLogicTest, ChoosingTheShownStockAgainReloadsAndKeepsTheTab)
{
    showPage(2);
    const StockInfo hk = stockOf(1);
    choose(hk);
    ASSERT_TRUE(waitLoaded());
    logic->changeKChartType(2);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(s().kLineParamInfo->chartType, 2);
    EXPECT_EQ(server->lastRequest(kKLine).query.queryItemValue(QStringLiteral("klineType")), QStringLiteral("5"));
    EXPECT_EQ(server->lastRequest(kKLine).query.queryItemValue(QStringLiteral("limit")), QStringLiteral("200"));

    logic->handleMarket(quoteOf(hk, QStringLiteral("20261214103120"), 300, 0));
    EXPECT_TRUE(s().detailList.isEmpty());  // no deal, no row
    logic->handleMarket(quoteOf(hk, QStringLiteral("20261214103121"), 300.2, 5));
    ASSERT_EQ(s().detailList.size(), 1);
    EXPECT_DOUBLE_EQ(s().stock->lastPrice, 300.2);
    logic->handleMarket(quoteOf(stockOf(1, 1), QStringLiteral("20261214103122"), 1, 5));
    EXPECT_EQ(s().detailList.size(), 1);  // another stock's quote
    EXPECT_DOUBLE_EQ(s().stock->lastPrice, 300.2);

    // The compact list's own click on the shown stock changes nothing.
    const int kLines = server->requestCount(kKLine);
    logic->onStockClick(hk);
    drainEvents();
    EXPECT_EQ(s().detailList.size(), 1);
    EXPECT_EQ(s().kChartSelectedType, 2);

    // Chosen from another screen it reloads in full on the same tab, the first load since.
    choose(hk);
    EXPECT_TRUE(s().detailList.isEmpty());
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(server->requestCount(kKLine), kLines + 1);
    EXPECT_EQ(s().kChartSelectedType, 2);
}

TEST_F(StockLogicTest, AnIndexKeepsTheTabNumberInItsOwnTabSet)
{
    showPage(2);
    choose(stockOf(3));
    ASSERT_TRUE(waitLoaded());
    logic->changeKChartType(2);
    const StockInfo index = *StockUniverse::current().stockIndexListMaps.values().first();
    choose(index, false, true);
    EXPECT_TRUE(s().isIndex);
    EXPECT_EQ(s().kChartType.at(2), QStringLiteral("30分钟"));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(s().kLineParamInfo->chartType, 4);
    EXPECT_EQ(server->lastRequest(kKLine).query.queryItemValue(QStringLiteral("klineType")), QStringLiteral("30"));

    // The left panel hidden by its toggle: the switch words the buttons anew and keeps each one's state.
    logic->showOptionalListBtnClick();
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    publish(EventLanguage{});
    drainEvents();
    EXPECT_EQ(s().kChartType.at(2), QStringLiteral("30 min"));
    EXPECT_EQ(s().kChartType.at(6), QStringLiteral("Month"));
    EXPECT_FALSE(s().showOptionalListBtn.selected);
    EXPECT_EQ(s().showOptionalListBtn.title, QStringLiteral("Expand left"));
    EXPECT_TRUE(s().showStockDetailBtn.selected);
    EXPECT_EQ(s().showStockDetailBtn.title, QStringLiteral("Collapse right"));
    EXPECT_FALSE(s().fullScreenBtn.selected);
    EXPECT_EQ(s().fullScreenBtn.title, QStringLiteral("Full screen"));
    EXPECT_EQ(s().isOptionalBtn.title, QStringLiteral("Watch\nList"));
}

TEST_F(StockLogicTest, RepliesForAStockNoLongerShownAreDropped)
{
    const StockInfo a = stockOf(1, 0);
    const StockInfo b = stockOf(1, 1);
    // A's answers come late: A is in the watch list, B is not; A's bars are marked.
    const QString aId = QString::number(a.id);
    server->addRestRoute(kIsOptional, [aId](const HttpRequest& r) {
        const bool isA = QJsonDocument::fromJson(r.body).object().value(QStringLiteral("id")).toString() == aId;
        HttpResponse response = DevServer::ok(isA);
        response.delayMs = isA ? 300 : 0;
        return response;
    });
    server->addQuoteRoute(kKLine, [a](const HttpRequest& r) {
        const bool isA = r.query.queryItemValue(QStringLiteral("contractNo")) == a.innerCode;
        QJsonArray bars;
        for (const char* stamp : {"20261214103000", "20261214102900"})
            bars.append(QJsonObject{{"strkline", QStringLiteral("10|11|0|9|10|%1|%2").arg(isA ? 777 : 1).arg(QLatin1String(stamp))}});
        HttpResponse response = DevServer::json({{"code", "0"}, {"msg", "success"}, {"data", bars}});
        response.delayMs = isA ? 300 : 0;
        return response;
    });
    ConsoleCapture console;

    // B is chosen before A's membership answer is in.
    showPage(2);
    logic->onStockClick(a);
    logic->onStockClick(b);
    ASSERT_TRUE(waitUntil([&] { return console.all().contains(QStringLiteral("dropped a membership reply of ") + a.innerCode); }));
    EXPECT_FALSE(s().isOptionalBtn.selected);
    EXPECT_EQ(s().stock->innerCode, b.innerCode);

    // A's bars are asked for, then the page goes and B is chosen: no load starts for B while
    // hidden, and A's late bars must not become B's chart.
    logic->onStockClick(a);
    logic->changeKChartType(1);
    showPage(0);
    choose(b);
    ASSERT_TRUE(waitUntil([&] { return console.all().contains(QStringLiteral("dropped a kline reply of ") + a.innerCode); }));
    drainEvents();
    EXPECT_FALSE(s().kLineParamInfo.has_value());
    EXPECT_FALSE(s().respStockKLine.has_value());

    // Shown again, B's own bars build.
    showPage(2);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(s().kLineParamInfo->list.first().volume, 1);
}

TEST_F(StockLogicTest, ABurstOfNextDayQuotesReloadsTheMinuteChartOnce)
{
    holdMarketOnAMonday();
    showPage(2);
    const StockInfo hk = stockOf(1);
    choose(hk);
    ASSERT_TRUE(waitLoaded());
    const int loads = server->requestCount(kMinute);
    const QString lastDate = s().minuteParamInfo->list.last().date;
    const QDate nextDay = QDate::fromString(lastDate.left(8), QStringLiteral("yyyyMMdd")).addDays(1);

    for (int i = 0; i < 50; ++i) {
        const QString stamp = nextDay.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0931%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        logic->handleMarket(quoteOf(hk, stamp, 300 + i * 0.2, 100));
    }
    // The figures and ticks follow every quote; the chart waits for the new day's data.
    EXPECT_EQ(s().detailList.size(), 50);
    EXPECT_EQ(s().minuteParamInfo->list.last().date, lastDate);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kMinute) >= loads + 1; }));
    // The devserver still serves the old day: once its sessions and minutes are in, later quotes
    // of the new day ask no more.
    ASSERT_TRUE(waitUntil([&] { return !s().tradingTime.isEmpty() && s().respStockMinute.has_value(); }));
    for (int i = 0; i < 10; ++i)
        logic->handleMarket(quoteOf(hk, nextDay.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("094000"), 301, 100));
    // A quote in the "yyyy-MM-dd HH:mm:ss.fff" form of a later day counts the same: its reload,
    // sent after everything above, is the second of the test.
    logic->handleMarket(quoteOf(hk, nextDay.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:31:00.000"), 302, 100));
    ASSERT_TRUE(waitUntil([&] { return !s().tradingTime.isEmpty() && s().respStockMinute.has_value(); }));
    EXPECT_EQ(server->requestCount(kMinute), loads + 2);
}

// Across a day roll the day bars reload instead of folding the new day's prices into the last
// day's bar; a quote of that bar's own day still merges.
TEST_F(StockLogicTest, ALaterDaysQuoteReloadsTheDayBarsInsteadOfJoiningTheLastOnce)
{
    holdMarketOnAMonday();
    showPage(2);
    const StockInfo hk = stockOf(1);
    choose(hk);
    ASSERT_TRUE(waitLoaded());
    logic->changeKChartType(6);
    ASSERT_TRUE(waitLoaded());
    const int loads = server->requestCount(kKLine);
    const KLineInfo served = s().kLineParamInfo->list.last();
    const QDate day = QDate::fromString(served.date.left(8), QStringLiteral("yyyyMMdd"));
    ASSERT_TRUE(day.isValid()) << served.date.toStdString();

    logic->handleMarket(quoteOf(hk, day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("235900"), served.high + 1, 7));
    const KLineInfo merged = s().kLineParamInfo->list.last();
    EXPECT_DOUBLE_EQ(merged.high, served.high + 1);
    EXPECT_DOUBLE_EQ(merged.close, served.high + 1);
    EXPECT_EQ(merged.volume, served.volume + 7);

    const QString nextDay = day.addDays(1).toString(QStringLiteral("yyyyMMdd"));
    for (int i = 0; i < 20; ++i)
        logic->handleMarket(quoteOf(hk, nextDay + QStringLiteral("0931%1").arg(i, 2, 10, QLatin1Char('0')), served.low - 1 - i, 100));
    // The figures and ticks follow every quote, the ticks of the new day alone; the last day's bar
    // keeps its own.
    EXPECT_DOUBLE_EQ(s().stock->lastPrice, served.low - 20);
    EXPECT_EQ(s().detailList.size(), 20);
    const KLineInfo kept = s().kLineParamInfo->list.last();
    EXPECT_EQ(kept.date, merged.date);
    EXPECT_DOUBLE_EQ(kept.low, merged.low);
    EXPECT_DOUBLE_EQ(kept.close, merged.close);
    EXPECT_EQ(kept.volume, merged.volume);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kKLine) >= loads + 1; }));
    EXPECT_EQ(server->lastRequest(kKLine).query.queryItemValue(QStringLiteral("klineType")), QStringLiteral("24"));
    EXPECT_EQ(s().kChartSelectedType, 6);

    // A United States stock's day is New York's: its session runs past Hong Kong's midnight and
    // its quotes there still move the day's bar. The next evening's open, on the Hong Kong date of
    // that morning's close, reloads the bars and the sessions once.
    server->livePrices().setClock([] { return SeedQuotes::brokerTime(QDate(2026, 12, 14), QTime(23, 0)); });
    const StockInfo us = stockOf(2);
    choose(us);
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(s().kChartSelectedType, 6);
    // The burst above reloaded the day bars once: this stock's are the next asked for.
    EXPECT_EQ(server->requestCount(kKLine), loads + 2);
    const KLineInfo monday = s().kLineParamInfo->list.last();
    EXPECT_EQ(monday.date, QStringLiteral("20261214000000"));
    const int usLoads = server->requestCount(kKLine);
    const int sessionLoads = server->requestCount(kTradeTime);
    for (const char* stamp : {"20261215000500", "20261215003000", "20261215045900"})
        logic->handleMarket(quoteOf(us, QLatin1String(stamp), monday.high + 1, 7));
    EXPECT_DOUBLE_EQ(s().kLineParamInfo->list.last().close, monday.high + 1);
    EXPECT_EQ(s().kLineParamInfo->list.last().volume, monday.volume + 21);

    server->livePrices().setClock([] { return SeedQuotes::brokerTime(QDate(2026, 12, 15), QTime(22, 35)); });
    for (int i = 0; i < 5; ++i)
        logic->handleMarket(quoteOf(us, QStringLiteral("202612152235%1").arg(i, 2, 10, QLatin1Char('0')), monday.low - 1, 5));
    EXPECT_EQ(s().kLineParamInfo->list.last().date, monday.date);
    EXPECT_DOUBLE_EQ(s().kLineParamInfo->list.last().close, monday.high + 1);
    ASSERT_TRUE(waitUntil([&] { return s().kLineParamInfo->list.last().date == QStringLiteral("20261215000000"); }));
    EXPECT_EQ(server->requestCount(kKLine), usLoads + 1);
    EXPECT_EQ(server->requestCount(kTradeTime), sessionLoads + 1);
    const KLineInfo tuesday = s().kLineParamInfo->list.last();
    logic->handleMarket(quoteOf(us, QStringLiteral("20261216003000"), tuesday.high + 1, 9));
    EXPECT_DOUBLE_EQ(s().kLineParamInfo->list.last().close, tuesday.high + 1);
    EXPECT_EQ(s().kLineParamInfo->list.last().volume, tuesday.volume + 9);
}

TEST_F(StockLogicTest, UnusableChartDataIsSkippedOrLeftEmpty)
{
    // Bars with one unreadable record among them, and sessions that are no text at all.
    server->addQuoteRoute(kKLine, [](const HttpRequest&) {
        QJsonArray bars{QJsonObject{{"strkline", "10|11|0|9|10|5|20261214103000"}},
                        QJsonObject{{"strkline", "10|11|0|9|ten|5|2026121410290"}},
                        QJsonObject{{"strkline", "10|11|0|9|10|5|20261214102800"}}};
        return DevServer::json({{"code", "0"}, {"msg", "success"}, {"data", bars}});
    });
    int tradeTimeAnswers = 0;
    server->addRestRoute(kTradeTime, [&tradeTimeAnswers](const HttpRequest&) {
        return DevServer::ok(++tradeTimeAnswers == 1 ? QJsonValue(42) : QJsonValue(QStringLiteral("09:30-11:30|13:00-15:00")));
    });
    showPage(2);
    const StockInfo sh = stockOf(3);
    choose(sh);
    logic->changeKChartType(1);
    ASSERT_TRUE(waitUntil([&] { return tradeTimeAnswers == 1 && s().respStockKLine.has_value(); }));
    drainEvents();
    EXPECT_TRUE(s().tradingTime.isEmpty());
    EXPECT_FALSE(s().kLineParamInfo.has_value());
    // Quotes still move the figures while no chart can be built.
    logic->handleMarket(quoteOf(sh, QStringLiteral("20261214103010"), 10.5, 100));
    EXPECT_DOUBLE_EQ(s().stock->lastPrice, 10.5);

    logic->reload(false);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(s().kLineParamInfo->list.size(), 2);
}

TEST_F(StockLogicTest, MembershipButtonAddsAndDeletes)
{
    showPage(2);
    const StockInfo hk = stockOf(1, 5);
    choose(hk);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kIsOptional) == 1; }));
    drainEvents();
    ASSERT_FALSE(s().isOptionalBtn.selected);
    const int loads = watchList.loads;

    logic->isOptionalBtnClick();
    ASSERT_TRUE(waitUntil([&] { return s().isOptionalBtn.selected; }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("添加自选成功"));
    EXPECT_EQ(watchList.loads, loads + 1);
    // The server agrees on a fresh load.
    logic->reload(false);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kIsOptional) == 2; }));
    drainEvents();
    EXPECT_TRUE(s().isOptionalBtn.selected);

    logic->isOptionalBtnClick();
    ASSERT_TRUE(waitUntil([&] { return !s().isOptionalBtn.selected; }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("删除自选成功"));
    EXPECT_EQ(watchList.loads, loads + 2);
}

TEST_F(StockLogicTest, TheSnapshotFailureIsToastedAndTheFiguresStay)
{
    showPage(2);
    server->injectFault(kTick, {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("行情繁忙"), -1});
    choose(stockOf(1));
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("行情繁忙")); }));
    EXPECT_TRUE(s().stock->quote().quoteTime.isEmpty());
    EXPECT_FALSE(overlay.loading);
}

TEST_F(StockLogicTest, TheDelayBadgeAndTheChartDecimalsFollowTheStock)
{
    struct Case {
        bool delayed;
        const char* marketNo;
        int type;
        std::optional<int> stockType;
        bool badge;
        int decimals;
    };
    const Case cases[] = {
        {true, "103", 1, std::nullopt, true, 3},  {true, "101", 3, 1, false, 2},    {true, "102", 3, 6, false, 3},
        {true, "104", 2, std::nullopt, true, 3},  {false, "103", 1, std::nullopt, false, 3},
        {false, "104", 2, 6, false, 3},
    };
    StockInfo stock = stockOf(1);
    for (const Case& c : cases) {
        PrefKeys::isDelayMarket.set(c.delayed);
        stock.marketNo = QString::fromLatin1(c.marketNo);
        stock.type = c.type;
        stock.stockType = c.stockType;
        logic->onStockClick(stock, false, true);
        EXPECT_EQ(s().showDelay, c.badge) << c.marketNo << " delayed " << c.delayed;
        EXPECT_EQ(s().decimals, c.decimals) << c.marketNo << " type " << c.type;
    }
}

TEST_F(StockLogicTest, FullScreenHidesBothPanelsAndThePanelsStillToggle)
{
    EXPECT_TRUE(s().showOptionalListBtn.selected);
    EXPECT_EQ(s().showOptionalListBtn.title, QStringLiteral("收起左侧"));
    EXPECT_EQ(s().showOptionalListBtn.image, QStringLiteral("assets/images/kline_icon_left@2x.png"));
    logic->fullScreenBtnClick();
    EXPECT_TRUE(s().fullScreenBtn.selected);
    EXPECT_EQ(s().fullScreenBtn.title, QStringLiteral("收起全屏"));
    EXPECT_FALSE(s().showOptionalListBtn.selected);
    EXPECT_FALSE(s().showStockDetailBtn.selected);
    EXPECT_EQ(s().showStockDetailBtn.title, QStringLiteral("展开右侧"));
    logic->showOptionalListBtnClick();
    EXPECT_TRUE(s().showOptionalListBtn.selected);
    EXPECT_EQ(s().showOptionalListBtn.title, QStringLiteral("收起左侧"));
    EXPECT_TRUE(s().fullScreenBtn.selected);
    logic->fullScreenBtnClick();
    EXPECT_FALSE(s().fullScreenBtn.selected);
    EXPECT_EQ(s().fullScreenBtn.title, QStringLiteral("全屏"));
    EXPECT_TRUE(s().showOptionalListBtn.selected);
    EXPECT_TRUE(s().showStockDetailBtn.selected);
}

}  // namespace stock_logic_test
}  // namespace
