// The start-up reference data: models and the four endpoints against the devserver.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>

#include "seed_data.h"
#include "services/api/load_init_api.h"
#include "services/api/market_api.h"
#include "support/test_support.h"
#include "utils/common/json_reader.h"
#include "utils/database/file_helpers.h"
#include "utils/database/file_util.h"

namespace {
QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// Tradable stocks over all areas of a universe.
qsizetype stocksOf(const RespStockIndex& universe)
{
    qsizetype count = 0;
    for (const StockIndexInfo& group : universe.data)
        count += group.stockList.size();
    return count;
}

// The universe in the cache file; none when there is none or it does not read.
std::optional<RespStockIndex> cachedUniverse()
{
    const std::optional<QString> text = FileUtil::getResultFromCache();
    if (!text)
        return std::nullopt;
    const std::optional<QJsonObject> object = JsonReader::parseObject(text->toUtf8());
    return object ? JsonReader::readObject<RespStockIndex>(*object) : std::nullopt;
}

// Stocks in the universe the devserver serves with `instruments` instruments.
qsizetype servedStocks(int instruments)
{
    const QJsonObject reply{{"msg", "success"}, {"code", "0"}, {"data", SeedData::stockUniverse(instruments)}};
    return stocksOf(*JsonReader::readObject<RespStockIndex>(reply));
}
}  // namespace

TEST(ReferenceModels, ReadingRules)
{
    const auto stock = JsonReader::readObject<StockInfo>(obj(R"({"id":7,"name":"N","code":"C"})"));
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->innerCode, QString());
    EXPECT_EQ(stock->state, 0);
    EXPECT_FALSE(stock->stockType.has_value());
    EXPECT_FALSE(JsonReader::readObject<StockInfo>(obj(R"({"id":"7","name":"N","code":"C"})")));

    EXPECT_EQ(JsonReader::readObject<StockMarketInfo>(obj(R"({"id":101,"name":"SH"})"))->id, QStringLiteral("101"));
    const auto country = JsonReader::readObject<LoadCountryType>(obj(
        R"({"id":86.0,"name":"中国","en_name":"China","parent_area_id":0,"area_code":"+86","country_code":"CN"})"));
    ASSERT_TRUE(country);
    EXPECT_EQ(country->id, 86);
    // A numeric code cannot be read as the universe's text code.
    EXPECT_FALSE(JsonReader::readObject<RespStockIndex>(obj(R"({"msg":"","code":0,"data":[]})")));
}

TEST(ReferenceModels, ANumberTooLargeForItsFieldFailsTheReplyWithAReason)
{
    const char* country = R"({"id":%1,"name":"中国","en_name":"China","parent_area_id":0,"area_code":"+86","country_code":"CN"})";
    const auto lists = [&](const QString& id) {
        return QStringLiteral(R"({"banktype":[],"countrytype":[%1]})").arg(QString::fromUtf8(country).arg(id));
    };
    const auto readLists = [](const QString& json) {
        QString why;
        const bool read = JsonReader::readObject<LoadInitConfig>(QJsonDocument::fromJson(json.toUtf8()).object(), &why).has_value();
        return read ? QString() : why;
    };
    EXPECT_EQ(readLists(lists(QStringLiteral("1e300"))),
              QStringLiteral("countrytype[0]: key \"id\" is too large for a whole number: 1e+300"));
    EXPECT_TRUE(readLists(lists(QStringLiteral("-1e300"))).startsWith(QStringLiteral("countrytype[0]: key \"id\" is too large")));
    EXPECT_EQ(readLists(lists(QStringLiteral("86.9"))), QString());
    EXPECT_EQ(readLists(QStringLiteral(R"({"banktype":[{"id":1,"name":"B","code":"C","sort":1e300}],"countrytype":[]})")),
              QStringLiteral("banktype[0]: key \"sort\" is too large for a whole number: 1e+300"));

    QString why;
    EXPECT_FALSE(JsonReader::readObject<RespStockMarket>(
        obj(R"({"code":"0","msg":"","data":[{"id":"101","name":"SH","type":4294967297}]})"), &why));
    EXPECT_EQ(why, QStringLiteral("data[0]: key \"type\" is out of range for its field: 4294967297"));
    EXPECT_FALSE(JsonReader::readObject<RespStockIndex>(
        obj(R"({"msg":"","code":"0","data":[{"id":1,"name":"HK","marketCode":"HK","stockList":[{"id":1e300,"name":"N","code":"C"}],"hotPlateList":[],"stockIndexList":[],"plateList":[]}]})"),
        &why));
    EXPECT_EQ(why, QStringLiteral("data[0]: stockList[0]: key \"id\" is too large for a whole number: 1e+300"));
    for (const char* stock : {R"({"id":1,"name":"N","code":"C","state":1e300})", R"({"id":1,"name":"N","code":"C","stockType":-2147483649})"}) {
        EXPECT_FALSE(JsonReader::readObject<StockInfo>(obj(stock), &why)) << stock;
        EXPECT_TRUE(why.contains(QStringLiteral("too large")) || why.contains(QStringLiteral("out of range"))) << why.toStdString();
    }
    // The largest ids a server may give are kept whole.
    const auto big = JsonReader::readObject<StockInfo>(obj(R"({"id":9223372036854775807,"name":"N","code":"C"})"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->id, 9223372036854775807);
    EXPECT_TRUE(QJsonDocument(big->toJson()).toJson(QJsonDocument::Compact).contains(R"("id":9223372036854775807)"));
}

TEST(ReferenceModels, ACopyThroughJsonKeepsOnlyTheServersFields)
{
    StockInfo s = *JsonReader::readObject<StockInfo>(obj(R"({"id":1,"name":"N","code":"C","innerCode":"00700","stockType":6})"));
    s.bidPrices = {1.1, 1.0};
    s.selected = true;
    s.searchKey = QStringLiteral("nn");
    const StockInfo c = s.copy();
    EXPECT_EQ(c.innerCode, QStringLiteral("00700"));
    EXPECT_EQ(c.stockType, 6);
    EXPECT_EQ(c.bidPrices, QList<double>{0});
    EXPECT_FALSE(c.selected);
    EXPECT_TRUE(c.searchKey.isEmpty());
}

class StartupEndpoints : public DevServerTest {};

TEST_F(StartupEndpoints, UniverseComesFromTheServerThenFromTheCache)
{
    server->setUniverseSize(200);
    QObject context;
    QList<RespStockIndex> delivered;
    ConsoleCapture first;
    MarketApi::getStockIndex(&context, [&](const RespStockIndex& u) { delivered.append(u); }, {});
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 1; }));
    EXPECT_TRUE(first.all().contains(QStringLiteral("使用接口")));
    ASSERT_EQ(delivered[0].data.size(), 3);
    ASSERT_TRUE(FileUtil::getResultFromCache().has_value());
    EXPECT_TRUE(logFileText().contains(QStringLiteral("股票列表成功")));

    // The next start: the cached copy at once, the fresh reply only rewrites the cache.
    const qsizetype bigUniverse = servedStocks(200);
    const qsizetype smallUniverse = servedStocks(30);
    ASSERT_NE(bigUniverse, smallUniverse);
    ASSERT_EQ(stocksOf(delivered[0]), bigUniverse);
    server->setUniverseSize(30);
    delivered.clear();
    const int asked = server->requestCount(QStringLiteral("ZadovodAvuVUD/stock/index"));
    MarketApi::getStockIndex(&context, [&](const RespStockIndex& u) { delivered.append(u); }, {});
    ASSERT_EQ(delivered.size(), 1);  // synchronously, before any reply
    EXPECT_EQ(stocksOf(delivered[0]), bigUniverse) << "the cached copy, not the fresh reply";
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<RespStockIndex> cached = cachedUniverse();
        return server->requestCount(QStringLiteral("ZadovodAvuVUD/stock/index")) == asked + 1 && cached
               && stocksOf(*cached) == smallUniverse;
    })) << "the fresh reply rewrites the cache";
    drainEvents();
    EXPECT_EQ(delivered.size(), 1) << "the fresh reply is not delivered after a cached copy";

    // A broken cache is ignored and the fresh reply delivered.
    FileUtil::writeToFile(QStringLiteral("{\"msg\":\"\",\"code\":\"0\",\"data\":[{\"broken\""));
    delivered.clear();
    ConsoleCapture third;
    MarketApi::getStockIndex(&context, [&](const RespStockIndex& u) { delivered.append(u); }, {});
    EXPECT_TRUE(delivered.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 1; }));
    EXPECT_TRUE(third.all().contains(QStringLiteral("cache ignored")));
    EXPECT_TRUE(JsonReader::parseObject(FileUtil::getResultFromCache()->toUtf8()).has_value());
}

TEST_F(StartupEndpoints, MarketsRatesAndListsReadIntoTheirModels)
{
    QObject context;
    std::optional<RespStockMarket> markets;
    std::optional<RespRate> rates;
    std::optional<LoadInitConfig> lists;
    MarketApi::queryMarkets(&context, [&](const RespStockMarket& m) { markets = m; }, {});
    MarketApi::queryRate(&context, [&](const RespRate& r) { rates = r; }, {});
    LoadInitApi::getLoadConfigInfo(&context, [&](const LoadInitConfig& l) { lists = l; }, {});
    ASSERT_TRUE(waitUntil([&] { return markets && rates && lists; }));
    EXPECT_EQ(markets->data.size(), 8);
    EXPECT_EQ(markets->data[0].id, QStringLiteral("101"));
    EXPECT_EQ(rates->data.size(), 4);
    ASSERT_TRUE(lists.has_value());
    EXPECT_EQ(lists->countryTypeList[0].id, 86);
    const QString log = logFileText();
    for (const char* line : {"股票市场成功", "查询汇率成功", "获取配置成功"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;
}

TEST_F(StartupEndpoints, OversizedNumbersInTheStartUpListsFailThoseRepliesOnly)
{
    server->addRestRoute(QStringLiteral("Customer/openaccount/v1/loadSelectList"), [](const HttpRequest&) {
        HttpResponse r;
        r.body = R"({"code":0,"msg":"","data":{"data":{"banktype":[],"countrytype":[)"
                 R"({"id":1e300,"name":"中国","en_name":"China","parent_area_id":0,"area_code":"+86","country_code":"CN"}]}}})";
        return r;
    });
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryMarkets"), [](const HttpRequest&) {
        HttpResponse r;
        r.body = R"({"code":"0","msg":"","data":[{"id":"101","name":"SH","delayedState":1e300}]})";
        return r;
    });
    QObject context;
    ConsoleCapture console;
    std::optional<QString> listsError;
    bool marketsDelivered = false;
    std::optional<RespRate> rates;
    std::optional<BaseResponse> marketsFailure;
    LoadInitApi::getLoadConfigInfo(&context, [&](const LoadInitConfig&) { listsError = QString(); },
                                   [&](const BaseResponse& e) { listsError = e.detail; });
    MarketApi::queryMarkets(&context, [&](const RespStockMarket&) { marketsDelivered = true; },
                            [&](const BaseResponse& e) { marketsFailure = e; });
    MarketApi::queryRate(&context, [&](const RespRate& r) { rates = r; }, {});
    // The markets reply that does not read says why on the console and delivers nothing.
    const QString marketsReason = QStringLiteral("data[0]: key \"delayedState\" is too large for a whole number: 1e+300");
    ASSERT_TRUE(waitUntil([&] { return listsError && rates && console.all().contains(marketsReason); }))
        << console.all().toStdString();
    drainEvents();
    EXPECT_EQ(*listsError, QStringLiteral("countrytype[0]: key \"id\" is too large for a whole number: 1e+300"));
    EXPECT_FALSE(marketsDelivered);
    ASSERT_TRUE(marketsFailure.has_value());
    EXPECT_EQ(marketsFailure->code, BaseResponse::kClientFailureCode);
    EXPECT_EQ(marketsFailure->detail, marketsReason);
    EXPECT_FALSE(logFileText().contains(QStringLiteral("股票市场成功")));
    EXPECT_EQ(rates->data.size(), 4) << "the other start-up replies still read";
}

TEST_F(StartupEndpoints, FailuresLogAndReachTheFailureCallbacksWithTheirCodes)
{
    server->injectFault(QStringLiteral("queryRate"), DevServer::Fault{DevServer::FaultKind::Envelope, "5", "down", 1});
    server->injectFault(QStringLiteral("queryMarkets"), DevServer::Fault{DevServer::FaultKind::Envelope, "5", "down", 1});
    server->injectFault(QStringLiteral("loadSelectList"), DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1});
    QObject context;
    std::optional<BaseResponse> rateError;
    std::optional<BaseResponse> marketsError;
    std::optional<BaseResponse> listsError;
    bool marketsDelivered = false;
    MarketApi::queryRate(&context, [](const RespRate&) {}, [&](const BaseResponse& e) { rateError = e; });
    MarketApi::queryMarkets(&context, [&](const RespStockMarket&) { marketsDelivered = true; },
                            [&](const BaseResponse& e) { marketsError = e; });
    LoadInitApi::getLoadConfigInfo(&context, [](const LoadInitConfig&) {}, [&](const BaseResponse& e) { listsError = e; });
    ASSERT_TRUE(waitUntil([&] { return rateError && marketsError && listsError; }));
    EXPECT_EQ(marketsError->code, QStringLiteral("5"));
    EXPECT_EQ(listsError->code, BaseResponse::kClientFailureCode);  // the HTTP 500
    ASSERT_TRUE(waitUntil([&] { return logFileText().contains(QStringLiteral("获取配置失败")); }));
    ASSERT_TRUE(waitUntil([&] { return logFileText().contains(QStringLiteral("股票市场失败")); }));
    EXPECT_EQ(rateError->msg, QStringLiteral("down"));
    EXPECT_FALSE(marketsDelivered);
    EXPECT_TRUE(logFileText().contains(QStringLiteral("查询汇率失败")));
}
