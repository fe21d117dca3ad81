// The splash: progress, the stored language, the push to the login route, and what a failed
// service list or start-up load offers.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "common/controller_registry.h"
#include "common/get_fixed.h"
#include "common/services_config.h"
#include "common/stock_search.h"
#include "pages/splash/splash_logic.h"
#include "services/api/common_api.h"
#include "support/test_support.h"
#include "utils/database/file_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace splash_logic_test {

const QString kStockIndex = QStringLiteral("ZadovodAvuVUD/stock/index");
const QString kMarkets = QStringLiteral("ZadovodAvuVUD/trade/queryMarkets");
const QString kRatesPath = QStringLiteral("ZadovodAvuVUD/trade/queryRate");
const QString kLists = QStringLiteral("Customer/openaccount/v1/loadSelectList");

// Switches a fault on through the devserver's own control, over loopback HTTP.
void postFault(const DevServer& server, const QJsonObject& fault)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(server.restBaseUrl() + QStringLiteral("dev/fault")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QJsonDocument(fault).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    delete reply;
}

// Every map of the universe, row by row, with the fields a start fills in.
QStringList rowsOf(const StockUniverse& u)
{
    QStringList rows;
    for (const StockMap* map : {&u.stockListMaps, &u.hkStockListMaps, &u.hsStockListMaps, &u.hStockListMaps,
                                &u.sStockListMaps, &u.usStockListMaps, &u.mStockListMaps, &u.nyStockListMaps,
                                &u.naStockListMaps, &u.hotPlateListMaps, &u.stockIndexListMaps}) {
        for (const StockRef& s : map->values())
            rows.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(s->innerCode, s->name, s->code, s->searchKey, s->marketNo)
                            .arg(s->category.value_or(0))
                            .arg(s->type)
                            .arg(s->lastPrice)
                            .arg(s->modifyTime));
        rows.append(QStringLiteral("--"));
    }
    return rows;
}

}  // namespace splash_logic_test
}  // namespace

TEST(SplashProgress, Steps)
{
    const int expected[] = {0, 25, 55, 75, 100};
    for (int finished = 0; finished <= 4; ++finished)
        EXPECT_EQ(SplashLogic::progressFor(finished), expected[finished]);
    SplashState half;
    half.progress = SplashLogic::progressFor(2);
    EXPECT_EQ(half.barFill(620), 341);
}

class SplashStart : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        server->setUniverseSize(300);
        useServerAsBootstrap();
    }
};

TEST_F(SplashStart, FourLoadsFillTheUniverseOfTheProcessThenTheLoginRouteOnce)
{
    PrefKeys::language.set(1);
    SplashLogic* logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->state().progress == 100; }, 15000));
    drainEvents();
    EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("push:/login")});
    EXPECT_EQ(Translator::localeName(), QStringLiteral("en_US"));
    EXPECT_FALSE(logic->state().offersRetry());
    // What the splash loaded is what every reader sees, through the accessor of the process.
    EXPECT_EQ(logic->state().universe.get(), &StockUniverse::current());
    const StockUniverse& universe = StockUniverse::current();
    EXPECT_GT(universe.hkStockListMaps.size(), 100);
    EXPECT_EQ(universe.stockIndexListMaps.size(), 5);
    EXPECT_EQ(universe.marketMaps.size(), 8);
    EXPECT_EQ(universe.rateMaps.size(), 7);
    ASSERT_TRUE(universe.loadInitConfig.has_value());
    EXPECT_EQ(getFixed(QStringLiteral("00001")), 3);
    EXPECT_EQ(getFixed(QStringLiteral("600000_XSHG")), 2);
    // Another late finish does not push the route again.
    logic->gotoMain();
    drainEvents();
    EXPECT_EQ(navigator.routes.size(), 1);
}

TEST_F(SplashStart, TheLoginPageIsBuiltAheadOnceTheUniverseIsBeingRead)
{
    // Built earlier, the page would hold back the requests, whose bodies go out through the UI
    // thread, and then the reading of the reply. Without a cache that is once the reply is whole;
    // with one, once the splash has painted and the loads are out, whatever the server does.
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "a cache on disk" : "no cache");
        navigator.prepared.clear();
        navigator.routes.clear();
        navigator.current = QStringLiteral("/");
        server->injectFault(splash_logic_test::kStockIndex, DevServer::Fault{DevServer::FaultKind::Hold, {}, {}, -1});
        auto* logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
        logic->viewPainted();
        ASSERT_TRUE(waitUntil([&] { return server->heldCount(splash_logic_test::kStockIndex) == 1; }, 15000));
        drainEvents();
        EXPECT_EQ(navigator.prepared, cached ? QStringList{QStringLiteral("/login")} : QStringList{});
        server->injectFault(splash_logic_test::kStockIndex, DevServer::Fault{});
        server->releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return !navigator.routes.isEmpty(); }, 15000));
        drainEvents();
        EXPECT_EQ(navigator.prepared, QStringList{QStringLiteral("/login")});
        EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("push:/login")});
        ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(FileUtil::cacheFilePath()); }, 15000));
        ControllerRegistry::instance().remove(logic);
    }
}

TEST_F(SplashStart, TheStoredLanguageIsSetBeforeTheServiceListAnswers)
{
    server->injectFault(CommonApi::kPath, DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, -1});
    struct Case {
        int stored;
        const char* device;
        const char* expected;
    };
    const Case cases[] = {{1, "zh_CN", "en_US"}, {7, "zh_CN", "en_US"}, {0, "en_US", "zh_CN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Translator::setLocale(QLocale(QString::fromLatin1(c.device)));
        PrefKeys::language.set(c.stored);
        SplashLogic* logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
        // Already before the reply: the failure message can only be drawn in the stored language.
        EXPECT_EQ(Translator::localeName(), QLatin1String(c.expected));
        ASSERT_TRUE(waitUntil([&] { return logic->state().serviceListFailed; }));
        EXPECT_EQ(Translator::localeName(), QLatin1String(c.expected));
        ControllerRegistry::instance().remove(logic);
        drainEvents();
    }
}

TEST_F(SplashStart, AFailedServiceListStartsNoLoadAndOffersARetry)
{
    server->injectFault(CommonApi::kPath, DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1});
    SplashLogic* logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
    ASSERT_TRUE(waitUntil([&] { return logic->state().serviceListFailed; }));
    drainEvents();
    EXPECT_TRUE(logic->state().offersRetry());
    EXPECT_EQ(server->requestCount(splash_logic_test::kStockIndex), 0);
    EXPECT_EQ(server->requestCount(splash_logic_test::kRatesPath), 0);
    EXPECT_EQ(logic->state().progress, 0);
    EXPECT_TRUE(navigator.routes.isEmpty());

    logic->retry();
    EXPECT_FALSE(logic->state().offersRetry());
    ASSERT_TRUE(waitUntil([&] { return navigator.routes.size() == 1; }, 15000));
}

TEST_F(SplashStart, ALoadThatFailsOnceIsAskedAgainAloneAndTheRetryReachesLogin)
{
    struct Case {
        QString path;
        QJsonObject fault;
    };
    const QList<Case> cases = {
        {splash_logic_test::kStockIndex, {{"kind", "http500"}}},
        {splash_logic_test::kMarkets, {{"kind", "envelope"}, {"code", "9"}, {"msg", "busy"}}},
        {splash_logic_test::kRatesPath, {{"kind", "malformed"}}},
        {splash_logic_test::kLists, {{"kind", "http500"}}},
    };
    const QStringList paths = {splash_logic_test::kStockIndex, splash_logic_test::kMarkets, splash_logic_test::kRatesPath, splash_logic_test::kLists};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        resetLocalState();  // no cached universe: the stock load asks the server
        ServicesConfig::financeApiBaseUrl = server->restBaseUrl();
        PrefKeys::homeEnvironment.set(1);
        server->clearRequests();
        navigator.routes.clear();
        navigator.current = QStringLiteral("/");
        QJsonObject fault = c.fault;
        fault.insert(QStringLiteral("path"), c.path);
        fault.insert(QStringLiteral("count"), 1);
        splash_logic_test::postFault(*server, fault);

        SplashLogic* logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
        ASSERT_TRUE(waitUntil([&] { return logic->state().loadFailed; }, 15000));
        // The other three finish; the bar holds at three quarters and the login waits.
        ASSERT_TRUE(waitUntil([&] { return logic->state().progress == 75; }, 15000));
        drainEvents();
        EXPECT_TRUE(logic->state().offersRetry());
        EXPECT_FALSE(logic->state().serviceListFailed);
        EXPECT_TRUE(navigator.routes.isEmpty());

        logic->retry();
        EXPECT_FALSE(logic->state().offersRetry());
        ASSERT_TRUE(waitUntil([&] { return navigator.routes.size() == 1; }, 15000));
        EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("push:/login")});
        EXPECT_EQ(logic->state().progress, 100);
        for (const QString& path : paths)
            EXPECT_EQ(server->requestCount(path), path == c.path ? 2 : 1) << path.toStdString();
        // A stray second retry asks for nothing.
        logic->retry();
        drainEvents();
        EXPECT_EQ(server->requestCount(c.path), 2);
        ControllerRegistry::instance().remove(logic);
        drainEvents();
    }
}

TEST_F(SplashStart, TheUniverseCachedAfterTheLoginRouteServesTheNextStartTheSame)
{
    // The first start has no cache: the server's universe fills the maps, and the cache is
    // written off the UI thread.
    ConsoleCapture first;
    CacheSettlements firstStore;
    SplashLogic* logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
    ASSERT_TRUE(waitUntil([&] { return navigator.routes.size() == 1; }, 15000));
    ASSERT_EQ(firstStore.waitFor(), StockIndexCache::Settled::Written);
    EXPECT_TRUE(first.all().contains(QStringLiteral("使用接口")));
    const QStringList firstRows = splash_logic_test::rowsOf(StockUniverse::current());
    ASSERT_GT(firstRows.size(), 300);
    ControllerRegistry::instance().remove(logic);
    drainEvents();

    // The next start reads it back into the same maps, though the server's universe has changed.
    StockUniverse::install(nullptr);
    navigator.routes.clear();
    navigator.current = QStringLiteral("/");
    server->setUniverseSize(50);
    ConsoleCapture second;
    CacheSettlements secondStore;
    logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
    ASSERT_TRUE(waitUntil([&] { return navigator.routes.size() == 1; }, 15000));
    EXPECT_TRUE(second.all().contains(QStringLiteral("使用缓存")));
    EXPECT_EQ(splash_logic_test::rowsOf(StockUniverse::current()), firstRows);
    // Meanwhile the fresh universe has replaced the cache for the start after.
    ASSERT_EQ(secondStore.waitFor(), StockIndexCache::Settled::Written);
    const std::optional<RespStockIndex> cached = RespStockIndex::fromText(*FileUtil::readBytes());
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->data[0].stockList.size() + cached->data[1].stockList.size() + cached->data[2].stockList.size(), 50);
}

TEST_F(SplashStart, TheCachedUniverseServesAndTheServersReplyOnlyRewritesTheCache)
{
    const RespStockIndex cached = oneStockUniverse();
    ASSERT_TRUE(FileUtil::writeBytes(QByteArrayLiteral("{\"msg\":\"\",\"code\":\"0\",\"data\":[]}")));

    ConsoleCapture console;
    CacheSettlements store;
    auto logic = std::make_unique<SplashLogic>();
    logic->initApplicationData();
    // The three small requests are out when the call returns, and nothing has been read or
    // delivered: a cache replaced now is the one that serves the start. With a cache on disk the
    // universe is asked for only once the cache has been read.
    const QString sent = console.all();
    for (const QString& path : {splash_logic_test::kMarkets, splash_logic_test::kRatesPath, splash_logic_test::kLists})
        EXPECT_TRUE(sent.contains(path)) << path.toStdString();
    EXPECT_FALSE(sent.contains(splash_logic_test::kStockIndex));
    EXPECT_FALSE(sent.contains(QStringLiteral("使用缓存")));
    EXPECT_FALSE(logic->state().stockDone);
    ASSERT_TRUE(FileUtil::writeBytes(cached.toText()));
    ASSERT_TRUE(waitUntil([&] { return logic->state().progress == 100; }, 15000));
    EXPECT_EQ(StockUniverse::current().stockListMaps.keys(), QList<QString>{QStringLiteral("00700")});
    EXPECT_EQ(searchKeyOf(*StockUniverse::current().stock(QStringLiteral("00700"))), QStringLiteral("txkgtengxunkonggu"));
    // The server is asked after the cache read, and its reply only rewrites the cache.
    ASSERT_EQ(store.waitFor(), StockIndexCache::Settled::Written);
    const QString printed = console.all();
    EXPECT_GT(printed.indexOf(splash_logic_test::kStockIndex), printed.indexOf(QStringLiteral("使用缓存")));
    EXPECT_FALSE(printed.contains(QStringLiteral("使用接口")));
    EXPECT_EQ(StockUniverse::current().stockListMaps.keys(), QList<QString>{QStringLiteral("00700")});
}
