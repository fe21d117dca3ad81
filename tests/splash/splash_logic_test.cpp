// The splash: universe maps, progress, the push to the login route, and the failed service list.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "common/controller_registry.h"
#include "common/get_fixed.h"
#include "common/json_reader.h"
#include "pages/splash/splash_logic.h"
#include "services/api/common_api.h"
#include "support/test_support.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {

// Codes and markets are plain Latin-1 but the name is Chinese text, hence fromUtf8. The default
// state of 1 lets a stock into the maps, and the default name is the one the search key check
// depends on.
StockInfo stock(const char* innerCode, int type, const char* market, int state = 1, const char* name = "银行")
{
    StockInfo s;
    s.innerCode = QString::fromLatin1(innerCode);
    s.name = QString::fromUtf8(name);
    s.type = type;
    s.marketNo = QString::fromLatin1(market);
    s.state = state;
    return s;
}

}  // namespace

TEST(SplashUniverse, MapsFollowTheFirstEntryWinsAndStateRules)
{
    StockIndexInfo group;
    // The two records under 600000_XSHG differ in type and market, so the checks can tell which
    // one stayed: type 3 is the first.
    group.stockList = {stock("600000_XSHG", 3, "101"), stock("600000_XSHG", 1, "103", 1, "别名"),
                       stock("00700", 1, "103"), stock("DEAD", 3, "102", 0), stock("AAA_1", 2, "105"),
                       stock("000300_XSHG", 3, "101")};
    // These entries have state 0, the same value that keeps the stock DEAD out, yet they are
    // expected in the maps: state counts for the stock list only.
    group.stockIndexList = {stock("000300_XSHG", 3, "101", 0), stock("000001_XSHG", 3, "101", 0)};
    group.hotPlateList = {stock("BK001", 3, "101", 0)};
    RespStockIndex universe;
    universe.data = {group};

    SplashState state;
    SplashLogic::absorbUniverse(state, universe);
    // Lists compare in order, so this also checks that the keys keep their order of arrival:
    // stocks, then indexes, then plates, with no code repeated.
    EXPECT_EQ(state.stockListMaps.keys(),
              (QList<QString>{"600000_XSHG", "00700", "AAA_1", "000300_XSHG", "000001_XSHG", "BK001"}));
    // The first of two records under one code stays everywhere.
    EXPECT_EQ(state.stockListMaps.value("600000_XSHG")->type, 3);
    // The dropped duplicate has market "103", like 00700 below. Its absence here shows that a
    // repeated code is skipped for the market maps too, not just for the universe map.
    EXPECT_FALSE(state.hkStockListMaps.contains("600000_XSHG"));
    // A Hong Kong stock of market "103" is in the universe and the Hong Kong map only.
    EXPECT_TRUE(state.hkStockListMaps.contains("00700"));
    for (const StockMap* map : {&state.hsStockListMaps, &state.hStockListMaps, &state.sStockListMaps,
                                &state.usStockListMaps, &state.mStockListMaps, &state.nyStockListMaps,
                                &state.naStockListMaps})
        EXPECT_FALSE(map->contains("00700"));
    EXPECT_FALSE(state.stockListMaps.contains("DEAD"));
    EXPECT_TRUE(state.nyStockListMaps.contains("AAA_1"));
    EXPECT_TRUE(state.usStockListMaps.contains("AAA_1"));
    // An index with a stock's code stays out of the universe map but enters the index map.
    EXPECT_EQ(state.stockListMaps.value("000300_XSHG")->category, 1);
    // The category tells which list a record came from: 1 for stocks, 2 for indexes, 3 for plates.
    // This code came in two lists, so it has two separate objects.
    EXPECT_EQ(state.stockIndexListMaps.value("000300_XSHG")->category, 2);
    EXPECT_EQ(state.hotPlateListMaps.value("BK001")->category, 3);
    // One object shared by every map it enters.
    EXPECT_EQ(state.stockListMaps.value("00700").get(), state.hkStockListMaps.value("00700").get());
    // The key is the pinyin initials followed by the full pinyin of the default name: "yh" and
    // "yinhang".
    EXPECT_EQ(state.stockListMaps.value("00700")->searchKey, QStringLiteral("yhyinhang"));
}

TEST(SplashUniverse, ProgressSteps)
{
    // Indexed by the number of finished loads. The steps are uneven, so 75 stands for three loads
    // done out of four.
    const int expected[] = {0, 25, 55, 75, 100};
    for (int finished = 0; finished <= 4; ++finished) {
        SplashState state;
        state.progress = SplashLogic::progressFor(finished);
        EXPECT_EQ(state.progress, expected[finished]);
    }
    SplashState half;
    half.progress = SplashLogic::progressFor(2);
    // Two finished loads give 55, and 55 percent of a 620 wide bar is 341.
    EXPECT_EQ(half.barFill(620), 341);
}

class SplashStart : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        // Has to be set before a test creates its SplashLogic, because the loads begin without a
        // further call.
        server->setUniverseSize(300);
        useServerAsBootstrap();
    }
};

TEST_F(SplashStart, FourLoadsThenTheLoginRouteOnce)
{
    PrefKeys::language.set(1);
    SplashLogic* logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
    // Only the wait drives the loads from here; nothing else has to be called on the logic.
    ASSERT_TRUE(waitUntil([&] { return logic->state().progress == 100; }, 15000));
    drainEvents();
    EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("push:/login")});
    EXPECT_EQ(Translator::localeName(), QStringLiteral("en_US"));
    const SplashState& state = logic->state();
    EXPECT_GT(state.hkStockListMaps.size(), 100);
    EXPECT_EQ(state.stockIndexListMaps.size(), 5);
    EXPECT_EQ(state.marketMaps.size(), 8);
    EXPECT_EQ(state.rateMaps.size(), 4);
    ASSERT_TRUE(state.loadInitConfig.has_value());
    // The 3 is the telling value: an unknown code gives 2 as well, so a 2 alone would not show
    // that the universe was loaded.
    EXPECT_EQ(getFixed(QStringLiteral("00001")), 3);
    EXPECT_EQ(getFixed(QStringLiteral("600000_XSHG")), 2);
    EXPECT_EQ(getFixed(QStringLiteral("NOPE")), 2);
    // Another late finish does not push the route again.
    logic->gotoMain();
    // A second push could still be queued, so events are drained before the routes are counted.
    drainEvents();
    EXPECT_EQ(navigator.routes.size(), 1);
}

TEST_F(SplashStart, AFailedServiceListStartsNoLoadAndOffersARetry)
{
    // The closing 1 limits the fault to one request, which is why the retry further down gets
    // through.
    server->injectFault(CommonApi::kPath, DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1});
    SplashLogic* logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->state().serviceListFailed; }));
    drainEvents();
    // Counted by the server, so a load that was sent would show here even if its answer changed
    // nothing in the state.
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/stock/index")), 0);
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/trade/queryRate")), 0);
    EXPECT_EQ(logic->state().progress, 0);
    EXPECT_TRUE(navigator.routes.isEmpty());

    logic->retry();
    // Checked before events run again: retry itself clears the flag, without waiting for the new
    // answer.
    EXPECT_FALSE(logic->state().serviceListFailed);
    ASSERT_TRUE(waitUntil([&] { return navigator.routes.size() == 1; }, 15000));
}

TEST_F(SplashStart, OneFailedLoadHoldsTheBar)
{
    server->injectFault(QStringLiteral("queryRate"), DevServer::Fault{DevServer::FaultKind::Envelope, "9", "no", -1});
    SplashLogic* logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->state().progress == 75; }, 15000));
    // The condition is never true, so this simply lets 300 ms pass, time in which a wrong last
    // step or a route push could still show up.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(logic->state().progress, 75);
    EXPECT_FALSE(logic->state().rateDone);
    EXPECT_TRUE(navigator.routes.isEmpty());
}
