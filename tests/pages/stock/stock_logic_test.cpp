// The stock page's controller on a started app against the devserver over loopback: choosing and
// reloading a stock, the snapshot, membership, badge and buttons, replies that no longer match
// the shown stock, and which day the page shows: late, early and wild stamps against the market
// clock's day, its turn on the minute chart and the day bars, a United States stock's across Hong
// Kong's midnight, and the session text once the market has closed.
#include <gtest/gtest.h>

#include <optional>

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
#include "support/held_market.h"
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
        // The market and the program's clock on Monday 14 December 2026, 10:30 Hong Kong time, so
        // that the days after it are weekdays, of a trading day each.
        market.emplace(*server, kMonday, QTime(10, 30));
        logic = ControllerRegistry::instance().put(std::make_unique<StockLogic>());
        StockWatchList::install(&watchList);
    }
    void TearDown() override
    {
        StockWatchList::uninstall(&watchList);
        market.reset();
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

    static inline const QDate kMonday{2026, 12, 14};
    std::optional<HeldMarket> market;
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

// After the open, quotes that are not the market's now change nothing on the page: a late one of
// the trading day before, stamps a day ahead or in 2099, forty stamps a day apart, an older one.
// Only the clock turns the day: the chart then reloads, once, and the tick list starts the new day.
TEST_F(StockLogicTest, OnlyTheClocksDayMovesThePageNeverAStamp)
{
    showPage(2);
    const StockInfo hk = *StockUniverse::current().stock(QStringLiteral("00001"));
    choose(hk);
    ASSERT_TRUE(waitLoaded());
    logic->handleMarket(quoteOf(hk, QStringLiteral("20261214103000"), 300, 100));
    const MinuteInfo last = s().minuteParamInfo->list.last();
    ASSERT_EQ(last.date.left(8), QStringLiteral("20261214"));
    const qsizetype points = s().minuteParamInfo->list.size();
    const StockInfo shown = *s().stock;
    ASSERT_EQ(s().detailList.size(), 1);
    const int minuteLoads = server->requestCount(kMinute);
    const int sessionLoads = server->requestCount(kTradeTime);

    const auto send = [&](const QString& stamp) {
        HqMsg::YsHqInfo q = quoteOf(hk, stamp, 999, 77);
        q.set_qchangevalue(9);
        q.set_qchangerate(9);
        q.set_qtotalqty(9);
        logic->handleMarket(q);
    };
    QStringList stamps{QStringLiteral("20261211155959"), QStringLiteral("20261215103000"),
                       QStringLiteral("20991214103000"), QStringLiteral("20261214102900")};
    for (int i = 1; i <= 40; ++i)
        stamps.append(kMonday.addDays(i % 2 ? i : -i).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("103000"));
    for (const QString& stamp : std::as_const(stamps)) {
        send(stamp);
        EXPECT_EQ(s().minuteParamInfo->list.size(), points) << stamp.toStdString();
        EXPECT_EQ(s().minuteParamInfo->list.last().time, last.time) << stamp.toStdString();
        EXPECT_DOUBLE_EQ(s().minuteParamInfo->list.last().price, last.price) << stamp.toStdString();
        EXPECT_EQ(s().detailList.size(), 1) << stamp.toStdString();
        EXPECT_DOUBLE_EQ(s().stock->lastPrice, shown.lastPrice) << stamp.toStdString();
        EXPECT_DOUBLE_EQ(s().stock->riseNum, shown.riseNum) << stamp.toStdString();
        EXPECT_DOUBLE_EQ(s().stock->risePercent, shown.risePercent) << stamp.toStdString();
        EXPECT_EQ(s().stock->quote().totalQty, shown.quote().totalQty) << stamp.toStdString();
        EXPECT_EQ(s().stock->quote().quoteTime, shown.quote().quoteTime) << stamp.toStdString();
    }
    EXPECT_FALSE(waitUntil([&] { return server->requestCount(kMinute) > minuteLoads; }, 300));
    EXPECT_EQ(server->requestCount(kTradeTime), sessionLoads);

    // Tuesday's open: no quote needed, the clock alone reloads the chart and its sessions, once.
    market->moveTo(kMonday.addDays(1), QTime(9, 31));
    ASSERT_TRUE(waitUntil([&] {
        return s().minuteParamInfo && s().minuteParamInfo->list.first().date.startsWith(QLatin1String("20261215"));
    }));
    EXPECT_EQ(server->requestCount(kMinute), minuteLoads + 1);
    EXPECT_EQ(server->requestCount(kTradeTime), sessionLoads + 1);
    // Tuesday's quotes join; the tick list holds Tuesday's alone, and Monday's late one is refused.
    logic->handleMarket(quoteOf(hk, QStringLiteral("20261215093100"), 301, 5));
    EXPECT_DOUBLE_EQ(s().stock->lastPrice, 301);
    ASSERT_EQ(s().detailList.size(), 1);
    EXPECT_DOUBLE_EQ(s().detailList.first().tickQty, 5);
    logic->handleMarket(quoteOf(hk, QStringLiteral("20261214155959"), 302, 6));
    EXPECT_DOUBLE_EQ(s().stock->lastPrice, 301);
    EXPECT_EQ(s().detailList.size(), 1);
    EXPECT_FALSE(waitUntil([&] { return server->requestCount(kMinute) > minuteLoads + 1; }, 300));
}

// A snapshot still on its way when a newer live quote came does not bring its older figures back.
TEST_F(StockLogicTest, ASnapshotOlderThanALiveQuoteLeavesTheHead)
{
    showPage(2);
    const StockInfo hk = stockOf(1);
    server->injectFault(kTick, DevServer::Fault{DevServer::FaultKind::Hold, {}, {}, 1});
    choose(hk);
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitUntil([&] { return server->heldCount(kTick) == 1; }));
    logic->handleMarket(quoteOf(hk, QStringLiteral("20261214103005"), 999, 5));
    drainEvents();
    int quoteParts = 0;
    QObject context;
    QObject::connect(logic, &BaseLogic::changed, &context, [&](const QString& part) {
        quoteParts += part == StockState::kPartQuote;
    });
    server->releaseHeld(kTick);
    ASSERT_TRUE(waitUntil([&] { return quoteParts > 0; }));
    EXPECT_DOUBLE_EQ(s().stock->lastPrice, 999);
    EXPECT_EQ(s().stock->quote().quoteTime, QStringLiteral("20261214103005"));
}

// The day bars follow the clock's day too: a quote of the bar's own day merges, one of a later
// day does not join the bar, and the clock's turn reloads the bars once. A United States stock's
// day is New York's: its session runs past Hong Kong's midnight and its quotes there still move
// the day's bar; the next evening's open, on the Hong Kong date of that morning's close, reloads
// the bars and the sessions once.
TEST_F(StockLogicTest, TheDayBarsFollowTheClocksDayInHongKongAndNewYork)
{
    showPage(2);
    const StockInfo hk = stockOf(1);
    choose(hk);
    ASSERT_TRUE(waitLoaded());
    logic->changeKChartType(6);
    ASSERT_TRUE(waitLoaded());
    const int loads = server->requestCount(kKLine);
    const KLineInfo served = s().kLineParamInfo->list.last();
    ASSERT_EQ(served.date.left(8), QStringLiteral("20261214"));

    logic->handleMarket(quoteOf(hk, QStringLiteral("20261214103010"), served.high + 1, 7));
    const KLineInfo merged = s().kLineParamInfo->list.last();
    EXPECT_DOUBLE_EQ(merged.high, served.high + 1);
    EXPECT_DOUBLE_EQ(merged.close, served.high + 1);
    EXPECT_EQ(merged.volume, served.volume + 7);
    for (int i = 0; i < 20; ++i)
        logic->handleMarket(quoteOf(hk, QStringLiteral("202612150931%1").arg(i, 2, 10, QLatin1Char('0')), served.low - 1 - i, 100));
    EXPECT_EQ(s().kLineParamInfo->list.last().volume, merged.volume);
    EXPECT_EQ(s().detailList.size(), 1);
    EXPECT_FALSE(waitUntil([&] { return server->requestCount(kKLine) > loads; }, 300));

    market->moveTo(kMonday.addDays(1), QTime(9, 31));
    ASSERT_TRUE(waitUntil([&] { return s().kLineParamInfo && s().kLineParamInfo->list.last().date.startsWith(QLatin1String("20261215")); }));
    EXPECT_EQ(server->requestCount(kKLine), loads + 1);
    EXPECT_EQ(server->lastRequest(kKLine).query.queryItemValue(QStringLiteral("klineType")), QStringLiteral("24"));
    EXPECT_EQ(s().kChartSelectedType, 6);

    market->moveTo(kMonday.addDays(1), QTime(23, 0));
    const StockInfo us = stockOf(2);
    choose(us);
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(s().kChartSelectedType, 6);
    const KLineInfo tuesday = s().kLineParamInfo->list.last();
    EXPECT_EQ(tuesday.date, QStringLiteral("20261215000000"));
    const int usLoads = server->requestCount(kKLine);
    const int sessionLoads = server->requestCount(kTradeTime);
    for (const QTime time : {QTime(0, 5), QTime(0, 30), QTime(4, 59)}) {
        market->moveTo(kMonday.addDays(2), time);
        logic->handleMarket(quoteOf(us, QStringLiteral("20261216") + time.toString(QStringLiteral("HHmmss")), tuesday.high + 1, 7));
    }
    EXPECT_DOUBLE_EQ(s().kLineParamInfo->list.last().close, tuesday.high + 1);
    EXPECT_EQ(s().kLineParamInfo->list.last().volume, tuesday.volume + 21);
    EXPECT_EQ(server->requestCount(kKLine), usLoads);

    market->moveTo(kMonday.addDays(2), QTime(22, 35));
    ASSERT_TRUE(waitUntil([&] { return s().kLineParamInfo && s().kLineParamInfo->list.last().date == QStringLiteral("20261216000000"); }));
    EXPECT_EQ(server->requestCount(kKLine), usLoads + 1);
    EXPECT_EQ(server->requestCount(kTradeTime), sessionLoads + 1);
    const KLineInfo wednesday = s().kLineParamInfo->list.last();
    logic->handleMarket(quoteOf(us, QStringLiteral("20261216223500"), wednesday.high + 1, 9));
    EXPECT_DOUBLE_EQ(s().kLineParamInfo->list.last().close, wednesday.high + 1);
    EXPECT_EQ(s().kLineParamInfo->list.last().volume, wednesday.volume + 9);
}

// The session text is the one the clock is in, and none ("不在交易时间段") once the last session has
// ended: after the close, over the weekend and on Monday before the open, with no quote to say so.
TEST_F(StockLogicTest, TheSessionTextSaysClosedOnceTheLastSessionHasEnded)
{
    market->moveTo(kMonday, QTime(15, 55));
    showPage(2);
    choose(*StockUniverse::current().stock(QStringLiteral("00001")));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(s().currentSession, QStringLiteral("13:00-16:00"));
    market->moveTo(kMonday, QTime(16, 5));
    ASSERT_TRUE(waitUntil([&] { return s().currentSession.isEmpty(); }));

    // Saturday, then the Monday after at 09:15: each a turn of the day, whose sessions load anew.
    const struct {
        QDate day;
        QTime time;
        const char* session;
    } steps[] = {
        {QDate(2026, 12, 19), QTime(10, 30), ""},
        {QDate(2026, 12, 21), QTime(9, 15), ""},
        {QDate(2026, 12, 21), QTime(9, 30), "09:30-12:00"},
    };
    for (const auto& step : steps) {
        const int sessionLoads = server->requestCount(kTradeTime);
        market->moveTo(step.day, step.time);
        ASSERT_TRUE(waitUntil([&] {
            return (server->requestCount(kTradeTime) > sessionLoads || step.time == QTime(9, 30))
                   && !s().tradingTime.isEmpty() && s().currentSession == QLatin1String(step.session);
        })) << step.time.toString().toStdString() << " " << s().currentSession.toStdString();
    }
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
