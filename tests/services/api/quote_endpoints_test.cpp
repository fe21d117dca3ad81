// The quote, chart, trading-hours, subscription, index and watch-list endpoints against the devserver.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "dev_server.h"
#include "seed_quotes.h"
#include "services/api/market_api.h"
#include "support/test_support.h"
#include "utils/database/file_helpers.h"
#include "utils/shared_prefs/pref_keys.h"

// Drives the MarketApi calls against the dev server and compares the replies with the seed data
// the server is built from. Requests to the quote server are GETs without common parameters, while
// those to the REST server are POSTs with them.
class QuoteEndpoints : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        // The tests use stocks up to index 100, so the universe must be larger than that. stock()
        // reads the size back from the server, which keeps both sides on the same seed.
        server->setUniverseSize(120);
        signInDemo();
    }

    // Computed from the seed without a request, so it gives expected values that are independent
    // of the reply under test. An index beyond the universe gives an empty object.
    QJsonObject stock(int index) const { return SeedQuotes::universe(server->universeSize()).stocks.value(index); }

    // A member, so that one object stands behind all the requests of a test, as one screen would.
    QObject context;
};

TEST_F(QuoteEndpoints, EveryQuoteRequestCarriesTheDelayFlag)
{
    // Never set, true and false: delayed quotes send 0, real-time 1.
    struct Case {
        std::optional<bool> delayed;
        QString expected;
    };
    // The order matters: a preference once set stays set, so the case without a value has to run
    // first. It expects "0", which means that an unset preference counts as delayed.
    for (const Case& c : {Case{std::nullopt, "0"}, Case{true, "0"}, Case{false, "1"}}) {
        if (c.delayed)
            PrefKeys::isDelayMarket.set(*c.delayed);
        int replies = 0;
        // A generic lambda, because the four calls below deliver four different reply types to the
        // same counter.
        const auto count = [&](const auto&) { ++replies; };
        const QString code = stock(0).value("innerCode").toString();
        // The contract codes go out as a list in which each code is followed by a comma, even when
        // there is only one.
        MarketApi::getStockTick(&context, ReqStockTick{5, code + ","}, count, {});
        ReqStockKLine kline;
        kline.businType = 5;
        kline.contractNo = code;
        MarketApi::getKLineData(&context, kline, count, {});
        ReqStockMinute minute;
        minute.businType = 5;
        minute.contractNo = code;
        MarketApi::getMinuteData(&context, minute, count, {});
        MarketApi::getStockMarketIndex(&context, count, {});
        // The counter is passed as the success callback only, so reaching 4 means that all four
        // requests succeeded.
        ASSERT_TRUE(waitUntil([&] { return replies == 4; }));
        for (const char* path : {"HqQueryApi/GetTick", "HqQueryApi/GetCurrentKline", "HqQueryApi/GetCurrentFenShi",
                                 "HqQueryApi/GetStockMainMsg"}) {
            const HttpRequest r = server->lastRequest(QLatin1String(path));
            EXPECT_EQ(r.method, QByteArray("GET"));
            EXPECT_EQ(r.query.queryItemValue(QStringLiteral("isDelay")), c.expected) << path;
            EXPECT_FALSE(r.query.hasQueryItem(QStringLiteral("token"))) << "no common parameter on the quote server";
        }
        // Compares the entire query, which also shows that nothing else is sent and in which order
        // the two items stand.
        EXPECT_EQ(server->lastRequest(QStringLiteral("HqQueryApi/GetStockMainMsg")).query.toString(),
                  QStringLiteral("isDelay=%1&marketType=3").arg(c.expected));
    }
}

TEST_F(QuoteEndpoints, SnapshotsOfSeveralContractsInOneRequest)
{
    const QString a = stock(0).value("innerCode").toString();
    const QString b = stock(60).value("innerCode").toString();
    std::optional<RespStockTick> reply;
    MarketApi::getStockTick(&context, ReqStockTick{2, a + "," + b + ","}, [&](const RespStockTick& r) { reply = r; }, {}, true);
    // Checked before any waiting, so the indicator must go up within the call itself and not when
    // the reply comes.
    EXPECT_TRUE(overlay.loading);
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    EXPECT_FALSE(overlay.loading);
    // Stops the test here if a contract is missing, since data[0] and data[1] are read next. The
    // snapshots must come back in the order the codes were sent.
    ASSERT_EQ(reply->count, 2);
    EXPECT_EQ(reply->data[0].contractNo1, a);
    EXPECT_EQ(reply->data[1].contractNo1, b);
    EXPECT_EQ(reply->data[0].qLastPrice, stock(0).value("lastPrice").toDouble());
    EXPECT_EQ(reply->data[0].qBidPrice.size(), 5);
    const HttpRequest r = server->lastRequest(QStringLiteral("HqQueryApi/GetTick"));
    // Decoded before the comparison, so the commas show as typed, including the one after the last
    // code.
    EXPECT_EQ(r.query.toString(QUrl::FullyDecoded),
              QStringLiteral("businType=2&contractNo=%1,%2,&tickType=1&isDelay=0").arg(a, b));
}

TEST_F(QuoteEndpoints, QueryValuesAreEncoded)
{
    int replies = 0;
    // The value holds characters that mean something in an address. Unencoded, "&isDelay=1" would
    // become a second parameter and "#" would cut off the rest of the query.
    MarketApi::getStockTick(&context, ReqStockTick{5, QStringLiteral("A&isDelay=1 +#,")}, [&](const RespStockTick&) { ++replies; }, {});
    ASSERT_TRUE(waitUntil([&] { return replies == 1; }));
    const HttpRequest r = server->lastRequest(QStringLiteral("HqQueryApi/GetTick"));
    EXPECT_EQ(r.query.queryItemValue(QStringLiteral("contractNo"), QUrl::FullyDecoded), QStringLiteral("A&isDelay=1 +#,"));
    // Asks for all the values under this key, because reading a single one could hide a second,
    // smuggled-in item.
    EXPECT_EQ(r.query.allQueryItemValues(QStringLiteral("isDelay")), QStringList{QStringLiteral("0")});
}

TEST_F(QuoteEndpoints, ASnapshotWithATextCodeFailsAsUnreadable)
{
    server->addQuoteRoute(QStringLiteral("HqQueryApi/GetTick"), [](const HttpRequest&) {
        // The reply says success, but its code is the text "0" where the snapshot reply needs a
        // number. This is stricter than the chart reply, which accepts the number 0 as text.
        return DevServer::json({{"code", "0"}, {"msg", ""}, {"count", 0}, {"data", QJsonArray()}});
    });
    ConsoleCapture console;
    bool succeeded = false;
    std::optional<BaseResponse> failure;
    MarketApi::getStockTick(&context, ReqStockTick{5, QStringLiteral("00001,")}, [&](const RespStockTick&) { succeeded = true; },
                            [&](const BaseResponse& r) { failure = r; });
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
    EXPECT_FALSE(succeeded);
    // The server answered "0", so this code can only come from the client, which could not read
    // the reply.
    EXPECT_EQ(failure->code, QStringLiteral("999999"));
    EXPECT_TRUE(console.all().contains(QStringLiteral("does not fit")));
}

TEST_F(QuoteEndpoints, ChartsFromTheRandomWalk)
{
    const QJsonObject s = stock(3);
    std::optional<RespStockKLine> kline;
    ReqStockKLine request;
    request.businType = 5;
    request.contractNo = s.value("innerCode").toString();
    request.klineType = 24;
    request.limit = 30;
    MarketApi::getKLineData(&context, request, [&](const RespStockKLine& r) { kline = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return kline.has_value(); }));
    EXPECT_EQ(kline->code, QStringLiteral("0")) << "the number 0 reads as the text 0";
    ASSERT_EQ(kline->data.size(), 30);
    // A bar is one text of seven parts split by "|": part 0 is the close and part 6 the time.
    const QStringList newest = kline->data[0].strkline.split('|');
    ASSERT_EQ(newest.size(), 7);
    EXPECT_EQ(newest[0].toDouble(), s.value("lastPrice").toDouble()) << "the newest close is the last price";
    EXPECT_EQ(newest[6].size(), 14);
    // Comparing the times as text works because they have a fixed length of 14 characters, so
    // alphabetical order is also time order.
    EXPECT_GT(newest[6], kline->data[1].strkline.split('|')[6]) << "newest bar first";

    std::optional<RespStockMinute> minute;
    ReqStockMinute m;
    m.businType = 5;
    m.contractNo = s.value("innerCode").toString();
    MarketApi::getMinuteData(&context, m, [&](const RespStockMinute& r) { minute = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return minute.has_value(); }));
    ASSERT_EQ(minute->data.size(), 1);
    // Minute data packs all its records into a single text: "+" separates the records and "|" the
    // fields within one.
    const QStringList records = minute->data[0].strkline.split('+');
    EXPECT_EQ(records[0].split('|').size(), 5);
    EXPECT_EQ(records[0].split('|')[0].toDouble(), s.value("closePrice").toDouble()) << "the first record leads with the previous close";

    // An unknown contract is a server failure with its envelope.
    std::optional<BaseResponse> failure;
    // Reuses the request that has just succeeded with only the contract changed, so the failure is
    // due to the unknown code.
    request.contractNo = QStringLiteral("NOPE");
    MarketApi::getKLineData(&context, request, {}, [&](const BaseResponse& r) { failure = r; });
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
    // The server's own code, unlike the 999999 the client reports for a reply it cannot read.
    EXPECT_EQ(failure->code, QStringLiteral("1"));
}

TEST_F(QuoteEndpoints, TradingHoursAndSubscription)
{
    std::optional<BaseResponse> hours;
    MarketApi::getTradeTime(&context, ReqTradeTime{3, QString::number(stock(0).value("id").toInteger())},
                            [&](const BaseResponse& r) { hours = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return hours.has_value(); }));
    // Two trading sessions joined by "|", with the midday break between them.
    EXPECT_EQ(hours->data.toString(), QStringLiteral("09:30-12:00|13:00-16:00"));
    const QJsonObject body = requestBody(server->lastRequest(QStringLiteral("ZadovodAvuVUD/trade/queryCommodityOpenTime")));
    EXPECT_EQ(body.value("type"), QJsonValue(3));
    // The id is digits only but must stay a JSON text, while "type" goes out as a number.
    EXPECT_TRUE(body.value("id").isString());
    EXPECT_TRUE(body.contains("token")) << "POSTs carry the common parameters";

    // A failed trading-hours request reaches nobody.
    server->injectFault(QStringLiteral("queryCommodityOpenTime"), {DevServer::FaultKind::Http500, {}, {}, 1});
    bool called = false;
    MarketApi::getTradeTime(&context, ReqTradeTime{3, QStringLiteral("1001")}, [&](const BaseResponse&) { called = true; }, {});
    const int before = server->requests().size();
    ASSERT_TRUE(waitUntil([&] { return server->requests().size() > before; }));
    // Lets a callback or toast that is already due run first, so that the two checks below mean
    // something.
    drainEvents();
    EXPECT_FALSE(called);
    EXPECT_TRUE(overlay.toasts.isEmpty());

    std::optional<RespSubStockMarket> sub;
    MarketApi::queryMarketSub(&context, [&](const RespSubStockMarket& r) { sub = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return sub.has_value(); }));
    EXPECT_EQ(sub->data.open, 1);
}

TEST_F(QuoteEndpoints, BusinessRuleTakesTextAndNumericZero)
{
    // Wraps a bare code in an envelope that holds nothing else, since the rule looks at that key
    // alone.
    const auto ok = [](const QJsonValue& code) { return MarketApi::isBusinessOK(QJsonObject{{"code", code}}); };
    EXPECT_TRUE(ok(QStringLiteral("0")));
    EXPECT_TRUE(ok(0));
    // The text has to be exactly "0"; it is not converted to a number, or "00" would pass as well.
    EXPECT_FALSE(ok(QStringLiteral("00")));
    EXPECT_FALSE(ok(1));
    // A null code and, in the next line, a missing one both count as failures.
    EXPECT_FALSE(ok(QJsonValue()));
    EXPECT_FALSE(MarketApi::isBusinessOK(QJsonObject{}));
}

TEST_F(QuoteEndpoints, IndexesAndTheirLogLines)
{
    std::optional<RespStockMarketIndex> indexes;
    MarketApi::getStockMarketIndex(&context, [&](const RespStockMarketIndex& r) { indexes = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return indexes.has_value(); }));
    ASSERT_EQ(indexes->data.indexInfos.size(), 5);
    EXPECT_EQ(indexes->data.indexInfos[0].code, QStringLiteral("HKCI"));

    // Answers the next index request with a proper envelope that carries an error code, so the
    // failure is one of business and not of transport.
    server->injectFault(QStringLiteral("GetStockMainMsg"), {DevServer::FaultKind::Envelope, "500", "busy", 1});
    bool called = false;
    MarketApi::getStockMarketIndex(&context, [&](const RespStockMarketIndex&) { called = true; }, {});
    // The call was given no error callback, so the log line is the sign that the failure has been
    // handled.
    ASSERT_TRUE(waitUntil([&] { return logFileText().contains(QStringLiteral("调取获取主页行情失败")); }));
    EXPECT_TRUE(logFileText().contains(QStringLiteral("调取获取主页行情成功")));
    EXPECT_FALSE(called);
}

TEST_F(QuoteEndpoints, WatchListAddTestAndDeletePersistForTheRun)
{
    std::optional<RespOptionalList> list;
    // Clears the previous reply before asking again. Otherwise the wait would end at once on the
    // old list, and the size checks below would compare stale data.
    const auto load = [&] {
        list.reset();
        MarketApi::getOptionalStockList(&context, [&](const RespOptionalList& r) { list = r; }, {});
        return waitUntil([&] { return list.has_value(); });
    };
    ASSERT_TRUE(load());
    ASSERT_EQ(list->data.size(), 2);
    EXPECT_EQ(list->data[0].type, 3);
    const int before = list->data[0].list.size();
    // The group must not start out empty, so the comparisons with `before` are made on a list that
    // already has entries.
    EXPECT_GT(before, 0);

    const QString id = QString::number(stock(100).value("id").toInteger());
    std::optional<bool> member;
    // An optional keeps "no answer yet" apart from "not on the list": an empty value goes on
    // waiting, while false ends the wait.
    const auto test = [&] {
        member.reset();
        MarketApi::isStockOptional(&context, ReqIsOptional{3, id}, [&](const BaseResponse& r) { member = r.data.toBool(); }, {});
        return waitUntil([&] { return member.has_value(); });
    };
    // Confirms that stock 100 is not on the list to begin with, which the count of before + 1
    // depends on.
    ASSERT_TRUE(test());
    EXPECT_FALSE(*member);

    bool added = false;
    MarketApi::addStockOptional(&context, ReqAddOptional{3, id}, [&](const BaseResponse&) { added = true; }, {});
    EXPECT_TRUE(overlay.loading);
    ASSERT_TRUE(waitUntil([&] { return added; }));
    EXPECT_FALSE(overlay.loading);
    // The fixed part {"types":3,"id":" is 17 characters long, so 20 bytes of the body leave
    // exactly the first three digits of the id. This pins the key order and shows that the id is
    // sent as text.
    EXPECT_EQ(QString::fromUtf8(server->lastRequest(QStringLiteral("ZadovodAvuVUD/trade/addOptionalCommodity")).body.left(20)),
              QStringLiteral(R"({"types":3,"id":")") + id.left(3));
    ASSERT_TRUE(test());
    EXPECT_TRUE(*member);
    ASSERT_TRUE(load());
    EXPECT_EQ(list->data[0].list.size(), before + 1);

    bool deleted = false;
    MarketApi::deleteStockOptional(&context, ReqDeleteOptional{3, id}, [&](const BaseResponse&) { deleted = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return deleted; }));
    ASSERT_TRUE(load());
    // Back at the starting size, so the delete removed one entry and the list holds what it held
    // before.
    EXPECT_EQ(list->data[0].list.size(), before);

    // A refused add calls nothing back and shows nothing; the loading indicator goes away.
    bool called = false;
    MarketApi::addStockOptional(&context, ReqAddOptional{3, QStringLiteral("999999999")}, [&](const BaseResponse&) { called = true; }, {});
    const int sent = server->requests().size();
    // With no error callback, the end of the request shows only in the indicator going down. The
    // count is checked too, so that the wait also proves that the request reached the server.
    ASSERT_TRUE(waitUntil([&] { return server->requests().size() > sent && !overlay.loading; }));
    drainEvents();
    EXPECT_FALSE(called);
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(QuoteEndpoints, OneScreenAskingAboutTwoStocksHearsBothAnswers)
{
    std::optional<RespOptionalList> list;
    MarketApi::getOptionalStockList(&context, [&](const RespOptionalList& r) { list = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return list.has_value(); }));
    ASSERT_FALSE(list->data.isEmpty());
    ASSERT_FALSE(list->data[0].list.isEmpty());
    const QString watched = QString::number(list->data[0].list[0].id);
    const QString other = QString::number(stock(100).value("id").toInteger());
    // The answers are kept under the stock's id. With two equal ids the wait for two entries could
    // never end.
    ASSERT_NE(watched, other);

    // A list marking its rows asks about each of them at once, from one controller.
    QHash<QString, QList<bool>> answers;
    const auto ask = [&](const QString& id) {
        MarketApi::isStockOptional(&context, ReqIsOptional{3, id},
                                   [&answers, id](const BaseResponse& r) { answers[id].append(r.data.toBool()); }, {});
    };
    ask(watched);
    ask(other);
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; })) << "answered: " << answers.size();
    // Compares the full list of answers and not just the last one, so a second delivery for the
    // same stock would fail as well.
    EXPECT_EQ(answers.value(watched), QList<bool>{true});
    EXPECT_EQ(answers.value(other), QList<bool>{false});

    // Asking about one stock again still supersedes the earlier question about that stock.
    answers.clear();
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/queryHaveAddOptionalCommodity");
    // Counted per path, so other requests to the server do not disturb the sum.
    const int sent = server->requestCount(path);
    ask(other);
    ask(other);
    ask(watched);
    ASSERT_TRUE(waitUntil([&] {
        // Three questions reach the server, but only two answers are expected: the second question
        // about `other` replaces the first, and the one about `watched` is not affected.
        return server->requestCount(path) == sent + 3 && answers.value(other).size() == 1 && answers.value(watched).size() == 1;
    }));
    // The superseded reply comes in and is dropped.
    ASSERT_TRUE(earlierRequestsArrived(*server));
    // Lets a late reply be delivered if it is going to be. It would append a second false to the
    // list for `other` and fail the next check.
    drainEvents();
    EXPECT_EQ(answers.value(other), QList<bool>{false});
    EXPECT_EQ(answers.value(watched), QList<bool>{true});
}

TEST_F(QuoteEndpoints, OneBadWatchListEntryCostsOnlyThatEntry)
{
    // Replaces the server's answer with four entries built from one good entry, so that each bad
    // one is wrong in a single field.
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryUserOptionalCommodity"), [](const HttpRequest&) {
        const QJsonObject good{{"id", 1},         {"name", "A"},    {"code", "1"},        {"innerCode", "00001"},
                               {"marketNo", "103"}, {"type", 1},    {"lastPrice", 1.5},   {"closePrice", 2},
                               {"riseNum", 0.1},  {"risePercent", 1}, {"state", 1},       {"modifyTime", 5},
                               {"stockType", 1}};
        QJsonObject fractional = good;
        // The good entry has the whole number 2 here. 2.5 does not fit the field, whereas a
        // fractional "lastPrice" such as 1.5 is accepted.
        fractional.insert("closePrice", 2.5);
        QJsonObject nullType = good;
        // The key stays in place with a null value, which is not the same as leaving it out.
        nullType.insert("stockType", QJsonValue());
        QJsonObject second = good;
        second.insert("id", 2);
        return DevServer::json({{"code", "0"}, {"msg", ""},
                                {"data", QJsonArray{QJsonObject{{"type", 3}, {"list", QJsonArray{good, fractional, nullType, second}}}}}});
    });
    ConsoleCapture console;
    std::optional<RespOptionalList> list;
    MarketApi::getOptionalStockList(&context, [&](const RespOptionalList& r) { list = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return list.has_value(); }));
    ASSERT_EQ(list->data[0].list.size(), 2);
    EXPECT_EQ(list->data[0].list[1].id, 2);
    // Four entries were sent and two kept. The reply itself reports the other two, so a caller can
    // tell a shortened list from a complete one.
    EXPECT_EQ(list->skipped, 2);
    // One console line for each entry dropped, not one for the whole reply.
    EXPECT_EQ(console.all().count(QStringLiteral("watch list entry skipped")), 2);
}
