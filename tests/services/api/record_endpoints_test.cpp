// Positions, orders, the lending pool, the asset records, order rules and algorithmic orders
// against the devserver.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include "dev_accounts.h"
#include "dev_server.h"
#include "live_prices.h"
#include "seed_quotes.h"
#include "services/api/api_call.h"
#include "services/api/trade_info_api.h"
#include "services/api/trade_order_api.h"
#include "support/test_support.h"

// Drives the trade-record and order calls end to end: a test starts an asynchronous call on
// TradeInfoApi or TradeOrderApi, pumps events with waitUntil until a callback fills an optional,
// then checks the decoded model and, in places, the request body the server last received. The
// fixture gives each test a server with 120 stocks and a signed-in demo user. Where a special
// reply is needed, the test replaces a route or injects a fault before making the call. Expected
// values come from the same seed universe and the same server clock the replies are built on, so
// neither may be changed halfway through a comparison.
class RecordEndpoints : public DevServerTest {
protected:
    void SetUp() override
    {
        // The base class is set up before `server` is used on the next line. Tests later pass
        // server->universeSize() back to SeedQuotes::universe, so they look at a universe of the
        // size set here.
        DevServerTest::SetUp();
        server->setUniverseSize(120);
        signInDemo();
    }

    // Handed to each call as its first argument. It is a fixture member and outlives the test
    // body, but the callbacks capture locals of the body by reference, so a test has to see its
    // replies arrive before it returns.
    QObject context;
};

TEST_F(RecordEndpoints, PositionsLongAndShortWithTheirWireForm)
{
    std::optional<RespStockPositionList> positions;
    TradeInfoApi::getTradePositionList(&context, 1, [&](const RespStockPositionList& r) { positions = r; }, {}, true);
    // Read before any event is processed, so the indicator must go up inside the call itself. The
    // last argument, true, asks for it; the order list calls below pass false.
    EXPECT_TRUE(overlay.loading);
    ASSERT_TRUE(waitUntil([&] { return positions.has_value(); }));
    EXPECT_FALSE(overlay.loading);
    // Only the start of the body is compared, which pins the order of the first keys as well as
    // their values and leaves the rest of the body free to change.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding")).body.startsWith(R"({"todayyk":1,"ispush":1,)"));
    ASSERT_GE(positions->data.size(), 4);
    bool longSide = false;
    bool shortSide = false;
    const auto& universe = SeedQuotes::universe(server->universeSize());
    for (const StockPositionInfo& p : positions->data) {
        // The two flags gather over the whole list: openType 1 counts as long, any other value as
        // short. The check after the loop needs at least one of each.
        longSide = longSide || p.openType == 1;
        shortSide = shortSide || p.openType != 1;
        ASSERT_TRUE(universe.byCode.contains(p.innerCode));
        EXPECT_EQ(universe.codeById.value(p.stockId), p.innerCode);
        // Type then inner code: a position of type 3 in 00700 has the key "stock.3.00700".
        EXPECT_EQ(p.routingKey(), QStringLiteral("stock.%1.%2").arg(p.type).arg(p.innerCode));
    }
    EXPECT_TRUE(longSide && shortSide);
}

TEST_F(RecordEndpoints, CurrentOrdersAndHistory)
{
    // Must come before `today` is read, because the date is taken from the server's price clock
    // and not from the machine running the test.
    runMarketFromAWeekdayAfternoon();
    const QDate today = server->livePrices().now().date();
    std::optional<RespStockOrderList> current;
    ReqStockOrderList request;
    request.type = 1;
    TradeInfoApi::getTradeOrderList(&context, request, [&](const RespStockOrderList& r) { current = r; }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return current.has_value(); }));
    // The request sets nothing but the type, so the fields left alone must travel as explicit
    // nulls instead of being dropped from the body.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder"))
                    .body.startsWith(R"({"cancel":1,"type":1,"startDate":null,"endDate":null,"codeOrname":null,"algoId":null,)"));
    QSet<QString> states;
    for (const StockOrderRecordInfo& o : current->data)
        states.insert(o.status);
    EXPECT_TRUE(states.contains("1") && states.contains("7") && states.contains("8") && states.contains("5"));

    std::optional<RespStockOrderList> history;
    ReqStockOrderList h;
    h.type = 2;
    // Seven days in a row ending yesterday hold exactly five weekdays, whatever day today is. With
    // today on Wednesday 16 December the range is the 9th to the 15th, and the 12th and 13th are
    // the weekend.
    h.startDate = today.addDays(-7).toString(Qt::ISODate);
    h.endDate = today.addDays(-1).toString(Qt::ISODate);
    h.codeOrname = QString();
    TradeInfoApi::getTradeOrderList(&context, h, [&](const RespStockOrderList& r) { history = r; }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return history.has_value(); }));
    EXPECT_GE(history->data.size(), 5);  // one on each weekday
    for (const StockOrderRecordInfo& o : history->data) {
        // The first ten characters are the date: "2024-01-02 10:00:00" gives "2024-01-02". Dates
        // in year-month-day form sort as text in the order of time, so plain string comparison is
        // enough for the range.
        const QString day = o.orderDate.left(10);
        EXPECT_TRUE(day >= *h.startDate && day <= *h.endDate) << o.orderDate.toStdString();
    }

    // A failure reaches the failure callback with its envelope.
    server->injectFault(QStringLiteral("queryStockOrder"), {DevServer::FaultKind::Envelope, "300", "系统繁忙", 1});
    std::optional<BaseResponse> failure;
    // The success callback is empty, so only the failure callback can end the wait that follows.
    TradeInfoApi::getTradeOrderList(&context, request, {}, [&](const BaseResponse& r) { failure = r; }, false);
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->msg, QStringLiteral("系统繁忙"));
}

TEST_F(RecordEndpoints, OrderNumbersBeyondDoublePrecisionArriveWhole)
{
    // Order numbers and ids past 2^53 (no double holds them) as the server writes them.
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder"), [](const HttpRequest&) {
        // The body is written as raw text, not built from JSON values, so the digits leave the
        // server exactly as typed here.
        HttpResponse r;
        r.body = R"({"code":"0","msg":"","data":[{"userId":9007199254740993,"orderNo":1234567890123456789,)"
                 R"("contractNo":"00700","tradeFlag":1,"tradeFlagStr":"买入","priceType":1,"orderPrice":350.2,)"
                 R"("orderAmount":100,"dealAmount":0,"orderDate":"2024-01-02 10:00:00","contractName":"A","currency":"HKD",)"
                 R"("status":"1","statusStr":"已报","type":1,"typeStr":"t","marketType":1,"stockId":9223372036854775807,)"
                 R"("marketCode":"HK","innerCode":"00700","dModifyTime":"","businessType":5}]})";
        return r;
    });
    std::optional<RespStockOrderList> orders;
    std::optional<BaseResponse> failure;
    ReqStockOrderList request;
    request.type = 1;
    TradeInfoApi::getTradeOrderList(&context, request, [&](const RespStockOrderList& r) { orders = r; },
                                    [&](const BaseResponse& r) { failure = r; }, false);
    // Either callback ends the wait. If the reply does not decode, the next line fails at once
    // with the envelope's message instead of running into a timeout.
    ASSERT_TRUE(waitUntil([&] { return orders || failure; }));
    ASSERT_TRUE(orders.has_value()) << failure->msg.toStdString();
    ASSERT_EQ(orders->data.size(), 1);
    const StockOrderRecordInfo& order = orders->data[0];
    // Passing through a double would show: this number would come back as 1234567890123456768, the
    // user id as 9007199254740992, and the stock id would round up to 2^63, which no signed 64-bit
    // field can hold.
    EXPECT_EQ(order.orderNo, 1234567890123456789);
    EXPECT_EQ(order.userId, 9007199254740993);
    EXPECT_EQ(order.stockId, 9223372036854775807);
    // Written back (and so sent back) with every digit.
    const QByteArray written = QJsonDocument(order.toJson()).toJson(QJsonDocument::Compact);
    // Matched as text, since a rounded or exponent form could still parse as a number but would
    // not contain these digits.
    EXPECT_TRUE(written.contains(R"("orderNo":1234567890123456789)")) << written.constData();
    EXPECT_TRUE(written.contains(R"("userId":9007199254740993)")) << written.constData();
}

TEST_F(RecordEndpoints, PoolAndEmptyLists)
{
    std::optional<RespTradePoolList> pool;
    TradeInfoApi::getTradePoolList(&context, [&](const RespTradePoolList& r) { pool = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return pool.has_value(); }));
    ASSERT_EQ(pool->data.size(), 4);
    EXPECT_EQ(pool->data[3].innercode, QString()) << "an entry without innercode";

    // A success envelope around an empty list. It has to reach the success callback as an empty
    // pool and must not count as a failure.
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/queryRqList"), [](const HttpRequest&) {
        return DevServer::json({{"code", "0"}, {"msg", ""}, {"data", QJsonArray()}});
    });
    // Without the reset the wait below would be satisfied at once by the first reply, and the
    // empty list would never be tested.
    pool.reset();
    TradeInfoApi::getTradePoolList(&context, [&](const RespTradePoolList& r) { pool = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return pool.has_value(); }));
    EXPECT_TRUE(pool->data.isEmpty());
}

TEST_F(RecordEndpoints, AssetsInHkdAndCnhAlsoWhenSentAsText)
{
    std::optional<RespUnitAsset> assets;
    TradeInfoApi::getTradeInfo(&context, [&](const RespUnitAsset& r) { assets = r; }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return assets.has_value(); }));
    ASSERT_EQ(assets->data.size(), 2);
    const UnitAssetInfo& hkd = assets->data[0];
    EXPECT_EQ(hkd.currency, QStringLiteral("HKD"));
    EXPECT_EQ(assets->data[1].currency, QStringLiteral("CNH"));
    // The free figure is the cash less the `wccash` part. The tolerance of 0.011 lets a difference
    // of one hundredth pass, which decimal rounding can leave.
    EXPECT_NEAR(hkd.fycash, hkd.currentCash - hkd.wccash, 0.011);

    // The same reply as a plain-text body and as a JSON text value is read the same.
    const QByteArray plain = QJsonDocument(assets->toJson()).toJson(QJsonDocument::Compact);
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList"), [plain](const HttpRequest&) {
        HttpResponse r;
        r.contentType = "text/plain;charset=UTF-8";
        r.body = plain;
        return r;
    });
    std::optional<RespUnitAsset> again;
    TradeInfoApi::getTradeInfo(&context, [&](const RespUnitAsset& r) { again = r; }, {}, true);
    ASSERT_TRUE(waitUntil([&] { return again.has_value(); }));
    EXPECT_EQ(again->toJson(), assets->toJson());
    QString why;
    // Here the whole object arrives as one JSON string value. ApiCall::object has to parse the
    // string before the model reader can use it, so this form is tried directly, without the
    // server.
    const auto textObject = ApiCall::object(QJsonValue(QString::fromUtf8(plain)));
    ASSERT_TRUE(textObject);
    const auto fromText = JsonReader::readObject<RespUnitAsset>(*textObject, &why);
    ASSERT_TRUE(fromText) << why.toStdString();
    EXPECT_EQ(fromText->toJson(), assets->toJson());

    // A null figure drops the whole reply; a failure shows nothing and the indicator goes away.
    QJsonObject broken = assets->toJson();
    QJsonArray records = broken.value("data").toArray();
    QJsonObject cnh = records[1].toObject();
    // Inserting a null value keeps the key in the record, so this tests a null figure and not a
    // missing one. The record and the array are copies, which is why both are put back below.
    cnh.insert("wtbzj", QJsonValue());
    records[1] = cnh;
    broken.insert("data", records);
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList"),
                         [broken](const HttpRequest&) { return DevServer::json(broken); });
    ConsoleCapture console;
    bool called = false;
    TradeInfoApi::getTradeInfo(&context, [&](const RespUnitAsset&) { called = true; }, {}, true);
    // No callback can signal the end here: the failure callback is empty and the success one must
    // not run. The console naming the bad key is the sign that the reply was dealt with.
    ASSERT_TRUE(waitUntil([&] { return console.all().contains(QStringLiteral("wtbzj")); }));
    server->injectFault(QStringLiteral("queryUnitAssetsList"), {DevServer::FaultKind::Http500, {}, {}, 1});
    TradeInfoApi::getTradeInfo(&context, [&](const RespUnitAsset&) { called = true; }, {}, true);
    // The call has raised the indicator before returning, so waiting for it to drop waits for this
    // second reply.
    ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
    // Lets a success callback that is still queued run, so that the check on `called` means
    // something.
    drainEvents();
    EXPECT_FALSE(called);
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(RecordEndpoints, OrderRulesWithPriceStepBands)
{
    const auto& universe = SeedQuotes::universe(server->universeSize());
    const QJsonObject hkStock = universe.stocks.first();
    std::optional<MinChangeModel> rules;
    TradeOrderApi::getMinChange(&context, ReqMinChange{QString::number(hkStock.value("id").toInteger())},
                                [&](const MinChangeModel& m) { rules = m; }, {});
    ASSERT_TRUE(waitUntil([&] { return rules.has_value(); }));
    EXPECT_EQ(server->lastRequest(QStringLiteral("ZadovodAvuVUD/trade/queryMinChange")).body.left(6), QByteArray(R"({"id":)"));
    EXPECT_EQ(rules->currency, QStringLiteral("HKD"));
    EXPECT_EQ(rules->minValue, rules->handsNum);
    // Two prices from different bands of the same rule text: at 0.3 the step is 0.005, at 150 it
    // is 0.1. The result is dereferenced, so both prices must fall in a band.
    EXPECT_EQ(*MinChangeModel::getMinChangeResult(0.3, rules->minUnitStr), 0.005);
    EXPECT_EQ(*MinChangeModel::getMinChangeResult(150, rules->minUnitStr), 0.1);

    // A refused query reaches the failure callbacks of both with the server's envelope; close-all
    // hands one function to both callbacks of getMinChange2 and tests the code itself.
    bool called = false;
    std::optional<BaseResponse> refused;
    TradeOrderApi::getMinChange(&context, ReqMinChange{QStringLiteral("424242")}, [&](const MinChangeModel&) { called = true; },
                                [&](const BaseResponse& r) { refused = r; });
    std::optional<BaseResponse> envelope;
    const auto done = [&](const BaseResponse& r) { envelope = r; };
    // With the same function in both places the envelope arrives either way, so only its code
    // tells the refusal from a success.
    TradeOrderApi::getMinChange2(&context, ReqMinChange{QStringLiteral("424242")}, done, done);
    ASSERT_TRUE(waitUntil([&] { return envelope && refused; }));
    EXPECT_EQ(envelope->code, QStringLiteral("1"));
    EXPECT_EQ(refused->code, QStringLiteral("1"));
    EXPECT_FALSE(called);
}

TEST_F(RecordEndpoints, AlgorithmicOrdersRunAndStop)
{
    std::optional<RespAlgoTimeConfigure> limits;
    TradeOrderApi::queryAlgoTimeConfigure(&context, [&](const RespAlgoTimeConfigure& r) { limits = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return limits.has_value(); }));
    EXPECT_EQ(limits->data.twapNumLimit, QStringLiteral("50000"));
    EXPECT_EQ(limits->data.triggerNumLimit, QString());

    // A weekday morning on the broker's clock, whatever the machine's, and a limit far under the
    // market: the first slice is sent and rests instead of dealing at once.
    server->livePrices().setClock([] { return SeedQuotes::brokerTime(QDate(2026, 12, 16), QTime(10, 0)); });
    const QJsonObject stock = SeedQuotes::universe(server->universeSize()).stocks.value(4);
    AlgoOrderModel order;
    order.algoType = 3;
    order.name = QString::number(stock.value("id").toInteger());
    // The window on the broker's clock, as the server reads it.
    const QDateTime now = server->livePrices().now();
    // Formatting to minutes cuts the seconds off, so the start can only move earlier and stays in
    // the past. With the clock at 10:00 the window runs from 09:59 to 11:00.
    order.startTime = now.addSecs(-60).toString("yyyy-MM-dd HH:mm");
    order.endTime = now.addSecs(3600).toString("yyyy-MM-dd HH:mm");
    order.price = QStringLiteral("0.01");
    order.priceType = 1;
    // Split into three slices this makes 1000 each, the amount and the 33% expected further down.
    order.num = QStringLiteral("3000");
    order.trigger = QStringLiteral(">=");
    order.triggerPrice = QStringLiteral("12.5");
    std::optional<QJsonValue> placed;
    TradeOrderApi::algoOrderTrade(&context, order, [&](const BaseResponse& e) { placed = e.data; }, {});
    ASSERT_TRUE(waitUntil([&] { return placed.has_value(); }));
    // The success envelope's data is the bare id of the new order, the one a later stop has to
    // name.
    const qint64 id = placed->toInteger();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/algo/algoTrade")).body.startsWith(R"({"algoType":3,"name":")"));

    std::optional<QString> refusal;
    // The thousands separator alone makes the quantity invalid. The rest of the order is the one
    // just accepted.
    order.num = QStringLiteral("3,000");
    TradeOrderApi::algoOrderTrade(&context, order, {}, [&](const BaseResponse& e) { refusal = e.msg; });
    ASSERT_TRUE(waitUntil([&] { return refusal.has_value(); }));
    EXPECT_EQ(*refusal, QStringLiteral("Invalid quantity"));

    std::optional<TradeAlgorithmList> all;
    // Empty parameters must leave the algoType key out of the body altogether, as the next check
    // on the request shows.
    TradeInfoApi::getAlgorithmList(&context, {}, [&](const TradeAlgorithmList& r) { all = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return all.has_value(); }));
    EXPECT_FALSE(QJsonDocument::fromJson(server->lastRequest(QStringLiteral("ZadovodAvuVUD/algo/algoQuery")).body)
                     .object()
                     .contains(QStringLiteral("algoType")));
    ASSERT_EQ(all->data.size(), 3);
    // Each row carries its own algorithm id in "uid", beside the id that a stop names; the orders
    // tab narrows by the former.
    QSet<qint64> uids;
    qint64 uid = 0;
    for (const TradeAlgorithmDetail& a : all->data) {
        EXPECT_GT(a.uid, 0);
        EXPECT_NE(a.uid, a.id);
        uids.insert(a.uid);
        // Finds the row of the order placed above. If it is not listed, `uid` keeps its starting 0
        // and the assertion after the loop stops the test.
        if (a.id == id)
            uid = a.uid;
    }
    EXPECT_EQ(uids.size(), 3);
    ASSERT_NE(uid, 0);

    std::optional<TradeAlgorithmList> triggers;
    TradeInfoApi::getAlgorithmList(&context, {{QStringLiteral("algoType"), 3}},
                                   [&](const TradeAlgorithmList& r) { triggers = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return triggers.has_value(); }));
    // One row only: the order refused for its quantity has left nothing behind.
    ASSERT_EQ(triggers->data.size(), 1);
    EXPECT_EQ(triggers->data[0].triggerCondition, QStringLiteral(">="));
    // Its window began a minute ago: it runs, with the first of its three slices placed.
    EXPECT_EQ(triggers->data[0].status, QStringLiteral("2"));
    // One slice of 1000 out of 3000 is 33.3 percent, shown without decimals.
    EXPECT_EQ(triggers->data[0].weiTuoRate, QStringLiteral("33%"));

    // Its first slice is the one current order under its algorithm id; the stop's id narrows to nothing.
    const qint64 demoUser = DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->userId;
    // Fetches the current orders for one algorithm id and blocks until they arrive. It checks with
    // EXPECT because an ASSERT returns nothing and cannot be used where a value is returned; on a
    // timeout the caller gets an empty list.
    const auto currentOrders = [&](qint64 algoId) {
        std::optional<RespStockOrderList> reply;
        ReqStockOrderList request;
        request.type = 1;
        request.algoId = algoId;
        TradeInfoApi::getTradeOrderList(&context, request, [&](const RespStockOrderList& r) { reply = r; }, {}, false);
        EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }));
        return reply.value_or(RespStockOrderList{}).data;
    };
    const QList<StockOrderRecordInfo> children = currentOrders(uid);
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].userId, demoUser);
    EXPECT_EQ(children[0].contractNo, stock.value("code").toString());
    EXPECT_EQ(children[0].orderAmount, 1000);
    EXPECT_EQ(children[0].status, QStringLiteral("1"));
    EXPECT_TRUE(currentOrders(id).isEmpty());
    // Zero does not narrow the list, so orders beyond the single slice come back too.
    EXPECT_GT(currentOrders(0).size(), 1);

    bool stopped = false;
    TradeInfoApi::tradeAlgoStopOperate(&context, {{QStringLiteral("stopType"), 2}, {QStringLiteral("id"), id}},
                                       [&](const BaseResponse&) { stopped = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return stopped; }));
    // Cleared so that the wait below sees the list fetched after the stop, not the one from
    // before.
    triggers.reset();
    TradeInfoApi::getAlgorithmList(&context, {{QStringLiteral("algoType"), 3}},
                                   [&](const TradeAlgorithmList& r) { triggers = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return triggers.has_value(); }));
    EXPECT_EQ(triggers->data[0].status, QStringLiteral("5"));
    // Its resting slice went with it.
    const QList<StockOrderRecordInfo> cancelled = currentOrders(uid);
    // The slice stays in the list with a new status; stopping does not remove the row.
    ASSERT_EQ(cancelled.size(), 1);
    EXPECT_EQ(cancelled[0].status, QStringLiteral("8"));

    std::optional<BaseResponse> unknown;
    TradeInfoApi::tradeAlgoStopOperate(&context, {{QStringLiteral("stopType"), 1}, {QStringLiteral("id"), 1}}, {},
                                       [&](const BaseResponse& r) { unknown = r; });
    ASSERT_TRUE(waitUntil([&] { return unknown.has_value(); }));
    EXPECT_EQ(unknown->msg, QStringLiteral("No such algorithmic order"));
}
