// Reading rules of the quote, watch-list, record and order-rule models, and the price-step rule.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "services/bean/optional_models.h"
#include "services/bean/order_rule_models.h"
#include "services/bean/quote_models.h"
#include "services/bean/quote_routing_key.h"
#include "services/bean/trade_record_models.h"
#include "services/bean/unit_asset.h"
#include "support/test_support.h"
#include "utils/common/json_reader.h"

namespace {
namespace quote_models_test {
// Many tests below expect a read to fail. Broken test text would give an empty object, which can
// be refused too, so the test could pass for the wrong reason. This check makes such a slip
// visible.
QJsonObject checkedObject(const char* json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. After a failure the caller goes on with an empty object.
    EXPECT_TRUE(doc.isObject()) << json;
    return doc.object();
}

// Gives an empty optional when the reader refuses the object. Calls that apply -> directly to the
// result need a successful read; where that is in question, use ASSERT_TRUE first.
template <class T>
std::optional<T> readAs(const char* json, QString* why = nullptr)
{
    return JsonReader::readObject<T>(checkedObject(json), why);
}
}  // namespace quote_models_test
}  // namespace

TEST(QuoteModels, TickKeepsAbsentApartFromZero)
{
    // Covers three cases at once: numbers present as 0, a list given as null, and many keys not
    // there at all. A null list and a missing one both read as an empty list.
    const auto tick = quote_models_test::readAs<TickInfo>(R"({"ContractNo1":"00700","QLastPrice":0,"QTotalQty":0,"QBidPrice":null})");
    ASSERT_TRUE(tick);
    // Equality with QString() holds for null and empty strings alike, so this does not tell the
    // two apart.
    EXPECT_EQ(tick->tapidtstamp, QString());
    EXPECT_EQ(tick->qMoneyType, QString());
    EXPECT_TRUE(tick->qBidPrice.isEmpty());
    EXPECT_TRUE(tick->qAskQty.isEmpty());
    // An optional figure sent as 0 must hold a value, while one that was not sent holds none. The
    // assertion also guards the dereference below.
    ASSERT_TRUE(tick->qTotalQty.has_value());
    EXPECT_EQ(*tick->qTotalQty, 0.0);
    EXPECT_FALSE(tick->qTotalTurnover.has_value());
    EXPECT_FALSE(tick->qAmplitude.has_value());
    // This field is a plain number, so a missing key reads as 0 and cannot be told from a sent 0.
    EXPECT_EQ(tick->qOpeningPrice, 0.0);
    // Absent stays absent when written back.
    EXPECT_TRUE(tick->toJson().value(QStringLiteral("QEntrustRate")).isNull());
    // The input had four keys, so the count takes in the ones written as null. Adding or dropping
    // a written key changes this number.
    EXPECT_EQ(tick->toJson().size(), 28);

    EXPECT_FALSE(quote_models_test::readAs<TickInfo>(R"({"QLastPrice":1})")) << "ContractNo1 is required";
    // One fractional element refuses the whole record; the list is neither rounded nor shortened.
    EXPECT_FALSE(quote_models_test::readAs<TickInfo>(R"({"ContractNo1":"A","QBidQty":[100,2.5]})")) << "quantities are whole";
    // Prices sent as text inside a list are not converted to numbers.
    EXPECT_FALSE(quote_models_test::readAs<TickInfo>(R"({"ContractNo1":"A","QBidPrice":["1.0"]})"));
}

TEST(QuoteModels, ReplyCodesAsTheServersSendThem)
{
    // The numeric code 0 is turned into the text "0", so callers compare one form whether the
    // server sent a number or, as in the next reply, a text.
    EXPECT_EQ(quote_models_test::readAs<RespStockKLine>(R"({"code":0,"msg":"","data":[{"strkline":"a"}]})")->code, QStringLiteral("0"));
    EXPECT_EQ(quote_models_test::readAs<RespStockMinute>(R"({"code":"0","msg":"","data":[]})")->code, QStringLiteral("0"));
    // The snapshot reply's code must be a number.
    EXPECT_FALSE(quote_models_test::readAs<RespStockTick>(R"({"code":"0","msg":"","count":0,"data":[]})"));
    EXPECT_TRUE(quote_models_test::readAs<RespStockTick>(R"({"code":0,"msg":"","count":0,"data":[]})"));
    // A key missing in the nested data object makes the whole reply fail, not just that part.
    EXPECT_FALSE(quote_models_test::readAs<RespSubStockMarket>(R"({"code":"0","msg":"","data":{"open":2}})")) << "userType is required";
    EXPECT_FALSE(quote_models_test::readAs<RespStockKLine>(R"({"code":0,"msg":"","data":{}})")) << "data must be a list";
}

// The bodies are compared byte for byte, so both the key order and the number format count. A
// QJsonObject sorts its keys and could not produce these sequences.
TEST(QuoteModels, RequestsWriteTheServersKeysInOrder)
{
    ReqStockKLine k;
    k.businType = 5;
    k.contractNo = QStringLiteral("00700");
    k.klineType = 168;
    k.isDelay = 1;
    // limit was not set above, so 200 is the request's default.
    EXPECT_EQ(k.toJson().toJson(), QByteArray(R"({"businType":5,"contractNo":"00700","klineType":168,"limit":200,"isDelay":1})"));
    // The values are given by position, so reordering the struct's fields would change the body.
    // The extra parentheses keep the macro from splitting the argument at the comma inside the
    // braces.
    EXPECT_EQ((ReqOptional{3, QStringLiteral("1001")}.toJson().toJson()), QByteArray(R"({"types":3,"id":"1001"})"));
    EXPECT_EQ((ReqStockMarketIndex{0, 3}.toJson().toJson()), QByteArray(R"({"isDelay":0,"marketType":3})"));
}

TEST(WatchListModel, ABadEntryIsSkippedAndTheRestDelivered)
{
    resetLocalState();
    const char* good = R"({"id":1,"name":"A","code":"1","innerCode":"00001","marketNo":"103","type":1,"lastPrice":1.5,"closePrice":2,"riseNum":0.1,"risePercent":1.2,"state":1,"modifyTime":5,"stockType":1})";
    // The first group holds a good entry, one with a fractional closePrice, one with a null
    // stockType and the bare number 7. The second group has a text as its type, and the third is
    // good. The arg call fills both uses of %1.
    const QString reply = QStringLiteral(R"({"code":"0","msg":"","data":[{"type":3,"list":[%1,%2,%3,%4]},{"type":"x","list":[]},{"type":4,"list":[%1]}]})")
                              .arg(QString::fromLatin1(good),
                                   QString::fromLatin1(good).replace(QStringLiteral("\"closePrice\":2"), QStringLiteral("\"closePrice\":2.5")),
                                   QString::fromLatin1(good).replace(QStringLiteral("\"stockType\":1"), QStringLiteral("\"stockType\":null")),
                                   QStringLiteral("7"));
    // Must exist before the read, since the messages checked below are written while the entries
    // are being skipped.
    ConsoleCapture console;
    QString why;
    const auto list = JsonReader::readObject<RespOptionalList>(QJsonDocument::fromJson(reply.toUtf8()).object(), &why);
    ASSERT_TRUE(list) << why.toStdString();
    // Two of the three groups remain; the one with type "x" is dropped whole.
    ASSERT_EQ(list->data.size(), 2);
    EXPECT_EQ(list->data[0].type, 3);
    ASSERT_EQ(list->data[0].list.size(), 1);
    EXPECT_EQ(list->data[0].list[0].closePrice, 2);
    EXPECT_EQ(list->data[1].type, 4);
    // Entries and groups share one counter: three bad entries in the first group plus the bad
    // second group make 4.
    EXPECT_EQ(list->skipped, 4);
    // Each skipped entry's message names the key that failed, which is how a bad field can be
    // found from the console.
    EXPECT_TRUE(console.all().contains(QStringLiteral("closePrice"))) << console.all().toStdString();
    EXPECT_TRUE(console.all().contains(QStringLiteral("stockType")));

    // The envelope's own keys stay strict.
    EXPECT_FALSE(quote_models_test::readAs<RespOptionalList>(R"({"code":"0","msg":"","data":{}})"));
}

TEST(RecordModels, DefaultsAndRequiredKeys)
{
    // Holds 15 keys. The prices, values and holdCount are left out on purpose, to show which
    // fields may be missing.
    const char* position = R"({"no":"P1","contractNo":"1","contractName":"A","openType":1,"openTypeStr":"买入","rangeNum":0,"num":1,"currency":"HKD","availableCount":100,"marketCode":"HK","stockId":9,"type":1,"innerCode":"00001","beginCount":100,"stockType":1})";
    const auto p = quote_models_test::readAs<StockPositionInfo>(position);
    ASSERT_TRUE(p);
    for (double v : {p->currentPrice, p->avgPrice, p->holdYk, p->totalValue, p->hkdTotalValue, p->marginRate, p->lastprice,
                     p->todaybuyvalue})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(p->holdCount, 0);
    EXPECT_FALSE(p->selected);
    // The 15 keys given plus the nine figures that defaulted to 0 make 24; selected is not among
    // them.
    EXPECT_EQ(p->toJson().size(), 24);
    // The key is removed together with its comma so that the text stays valid JSON. The temporary
    // byte array lives until the end of the full expression, so the pointer stays valid during the
    // read.
    EXPECT_FALSE(quote_models_test::readAs<StockPositionInfo>(QByteArray(position).replace("\"availableCount\":100,", "").constData()));

    const char* order = R"({"userId":1,"orderNo":2,"contractNo":"1","tradeFlag":1,"tradeFlagStr":"买入","priceType":1,"orderAmount":100,"dealAmount":0,"orderDate":"d","contractName":"A","currency":"HKD","status":"1","statusStr":"已报","type":1,"typeStr":"t","marketType":1,"stockId":9,"marketCode":"HK","innerCode":"00001","dModifyTime":"","businessType":5})";
    const auto o = quote_models_test::readAs<StockOrderRecordInfo>(order);
    ASSERT_TRUE(o);
    // orderPrice is not in the text above; an order without one is accepted and reads as 0.
    EXPECT_EQ(o->orderPrice, 0.0);
    EXPECT_EQ(o->toJson().size(), 23);
    EXPECT_FALSE(quote_models_test::readAs<StockOrderRecordInfo>(QByteArray(order).replace("\"status\":\"1\"", "\"status\":1").constData()))
        << "a numeric status code is not the server's form";

    const auto pool = quote_models_test::readAs<TradePoolList>(R"({"stockname":"A","stockcode":"1","stockid":3,"currency":"HKD","totalCredit":10,"availableCredit":5,"startdate":"a","enddate":"b"})");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->innercode, QString());
}

TEST(RecordModels, OrderRequestSendsUnsetFieldsAsNull)
{
    ReqStockOrderList current;
    current.type = 1;
    // 0 stands for "no algo order" here and is written as null, not as 0.
    current.algoId = 0;
    EXPECT_EQ(current.toJson().toJson(),
              QByteArray(R"({"cancel":1,"type":1,"startDate":null,"endDate":null,"codeOrname":null,"algoId":null})"));
    // Any id other than 0 must reach the body as a number; 502 is the example, and the key stays
    // last.
    current.algoId = 502;
    EXPECT_TRUE(current.toJson().toJson().endsWith(R"("algoId":502})"));
}

// In topic routing * and # match other keys, so a code holding one could subscribe to more than
// its own stock. Such a code gives an empty key, which callers have to tell from a usable one.
TEST(RecordModels, ARoutingKeyNeverCarriesAWildcard)
{
    EXPECT_EQ(QuoteRoutingKey::forStock(3, QStringLiteral("000001_XSHG")), QStringLiteral("stock.3.000001_XSHG"));
    ConsoleCapture console;
    // The characters are refused anywhere in the code, not only when they stand alone. An empty
    // code is refused as well, as it would leave the last part of the key blank.
    for (const char* code : {"*", "#", "00*01", "AB#", ""})
        EXPECT_EQ(QuoteRoutingKey::forStock(1, QString::fromLatin1(code)), QString()) << code;
    // A position builds its key from its own type and innerCode, in the same form as forStock.
    StockPositionInfo p;
    p.type = 1;
    p.innerCode = QStringLiteral("00700");
    EXPECT_EQ(p.routingKey(), QStringLiteral("stock.1.00700"));
}

TEST(AssetModel, EveryFigureIsARequiredNumber)
{
    QJsonObject record{{"accountno", "1"}, {"currency", "HKD"}};
    for (const char* key : {"currentCash", "wccash", "fycash", "netIncome", "totalValue", "totalValuecy", "riskRate", "totalyk",
                            "holdyk", "todayyk", "realcash", "lastdaycash", "todayDeposit", "todayWithdrawal", "wtbzj",
                            "frozencash", "levelnum", "lastdayFrozenCash", "transfercash", "totalTransfercash"})
        record.insert(QLatin1String(key), 1.5);
    const auto asset = JsonReader::readObject<UnitAssetInfo>(record);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->totalTransfercash, 1.5);
    // Comparing whole objects shows that the record is written back with the same keys and values,
    // with nothing added or lost.
    EXPECT_EQ(asset->toJson(), record);
    // A default QJsonValue is null, and insert replaces the existing value, so the key is still
    // there but holds no number.
    record.insert(QStringLiteral("riskRate"), QJsonValue());
    EXPECT_FALSE(JsonReader::readObject<UnitAssetInfo>(record)) << "a null figure is not accepted";
}

TEST(OrderRules, MissingKeysTakeTheirDefaults)
{
    // currency is null and still gets its default, so null counts as missing for this key.
    const auto rules = quote_models_test::readAs<MinChangeModel>(R"({"marginRate":0.3,"currency":null})");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->handsNum, 100);
    EXPECT_EQ(rules->maxValue, 100000);
    EXPECT_EQ(rules->maxNum, 1000000);
    EXPECT_EQ(rules->minValue, 100);
    EXPECT_EQ(rules->stockType, 1);
    EXPECT_EQ(rules->currency, QStringLiteral("CNY"));
    EXPECT_EQ(rules->qifiState, 0);
    EXPECT_EQ(rules->isTradeTime, 0);
    EXPECT_EQ(rules->kynum, 0);
    EXPECT_EQ(rules->configId, 0);
    // The value is read from marginRate but kept, and later written, as rate.
    EXPECT_EQ(rules->rate, 0.3);

    // The key read is handsnum in lower case, while the member and the written key are handsNum.
    EXPECT_EQ(quote_models_test::readAs<MinChangeModel>(R"({"marginRate":1,"handsnum":500,"maxvalue":9})")->handsNum, 500);
    EXPECT_FALSE(quote_models_test::readAs<MinChangeModel>(R"({"handsnum":100})")) << "marginRate is required";
    EXPECT_FALSE(quote_models_test::readAs<MinChangeModel>(R"({"marginRate":"0.3"})"));
    // A value of the wrong type refuses the whole model, while the numeric 0 below falls back to
    // the default of 100.
    EXPECT_FALSE(quote_models_test::readAs<MinChangeModel>(R"({"marginRate":0.3,"handsnum":"100"})"));
    // A unit the forms could not divide by never reaches them.
    EXPECT_EQ(quote_models_test::readAs<MinChangeModel>(R"({"marginRate":0.3,"handsnum":0})")->handsNum, 100);

    // The written form is not an input form: it has rate and no marginRate, so reading it back
    // would be refused.
    const QByteArray diagnostic = quote_models_test::readAs<MinChangeModel>(R"({"marginRate":0.5})")->toJson().toJson();
    EXPECT_EQ(diagnostic, QByteArray(R"({"configId":0,"currency":"CNY","handsNum":100,"maxNum":1000000,"maxValue":100000,)"
                                     R"("minValue":100,"qifiState":0,"stockType":1,"minUnitStr":"","isTradeTime":0,"rate":0.5,"kynum":0})"));
}

TEST(OrderRules, PriceStepTable)
{
    // Each band is low bound, high bound and step, and bands are separated by semicolons. A price
    // of 0.3 lies between 0.25 and 0.5 and so takes 0.005.
    const QString hk = QStringLiteral("0.01,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01;10,20,0.02");
    struct Case {
        double price;
        QString bands;
        double step;
    };
    // The search takes the first band that holds the price. When none does, or its step is 0, the
    // last entry decides, and 0.01 is used if that entry gives no step either.
    const QList<Case> cases{
        {12.0, QString(), 0.01},                                          // no bands
        {0.3, hk, 0.005},                                                 // inside a band
        {0.25, hk, 0.001},                                                // a shared bound takes the first band
        {0.1 + 0.15, hk, 0.001},                                          // the same bound reached through arithmetic
        {0.005, hk, 0.02},                                                // below every band: the last band
        {25.0, hk, 0.02},                                                 // above every band: the last band
        {25.0, hk + QStringLiteral(";"), 0.01},                           // an empty last entry
        {1.0, QStringLiteral("0,5,0;5,10,0.05"), 0.05},                   // a step of 0 takes the last band's
        {1.0, QStringLiteral("0,5,0;5,10,0"), 0.01},                      // ... and 0.01 when that is 0 too
        {1.0, QStringLiteral("0,5;5,10,0.05"), 0.05},                     // two parts are passed over
        {3.0, QStringLiteral(" 0 , 5 , 0.02 "), 0.02},                    // white space around numbers
        {1.0, QStringLiteral("0,5,0.02;9,9"), 0.02},                      // the last entry has two parts
    };
    for (const Case& c : cases) {
        QString error;
        const auto step = MinChangeModel::getMinChangeResult(c.price, c.bands, &error);
        ASSERT_TRUE(step) << c.price << " " << c.bands.toStdString() << " " << error.toStdString();
        // Both steps go through toMicros, so a tiny difference between two doubles does not decide
        // the result.
        EXPECT_EQ(MinChangeModel::toMicros(*step), MinChangeModel::toMicros(c.step)) << c.price << " " << c.bands.toStdString();
    }

    QString error;
    // A bound that is not a number gives no result at all, rather than the fallback step, and the
    // reason goes to the error text.
    EXPECT_FALSE(MinChangeModel::getMinChangeResult(1.0, QStringLiteral("a,5,0.01"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("FormatException")));
    EXPECT_FALSE(MinChangeModel::getMinChangeResult(1.0, QStringLiteral("0,5,x")));
    // 7 lies in the second band, whose third part is there but empty. That is an error, unlike an
    // entry with only two parts, which is passed over.
    EXPECT_FALSE(MinChangeModel::getMinChangeResult(7.0, QStringLiteral("0,5,0.01;6,9,")));
    // A bad step in a band that is not examined does no harm.
    EXPECT_TRUE(MinChangeModel::getMinChangeResult(1.0, QStringLiteral("0,5,0.01;6,9,x;10,20,0.1")));
}

TEST(OrderRules, PricesAgainstStepsInWholeTicks)
{
    // In doubles 0.1 + 0.2 is slightly more than 0.3, yet it must count as exactly three steps.
    EXPECT_TRUE(MinChangeModel::isOnStep(0.1 + 0.2, 0.1));
    EXPECT_TRUE(MinChangeModel::isOnStep(1.15, 0.05));
    // 1.15 is 230 steps of 0.005; the remaining 0.001 is a real part of a step and not rounding
    // noise.
    EXPECT_FALSE(MinChangeModel::isOnStep(1.151, 0.005));
    // With a step of 0 no price is on a step, so callers get false and need no check of their own.
    EXPECT_FALSE(MinChangeModel::isOnStep(1.0, 0));
    // 231 steps make 1.155 and the remaining 0.002 is dropped. EXPECT_EQ compares doubles exactly,
    // so the result must be the very double the literal gives.
    EXPECT_EQ(MinChangeModel::floorToStep(1.157, 0.005), 1.155);
    EXPECT_EQ(MinChangeModel::floorToStep(0.3, 0.1), 0.3);  // 0.3 / 0.1 is 2.9999... in doubles
    EXPECT_EQ(MinChangeModel::floorToStep(12.34, 0.02), 12.34);
    // 12.35 is 617.5 steps of 0.02; rounding down to 617 gives 12.34, the same as the price above
    // that was already on a step.
    EXPECT_EQ(MinChangeModel::floorToStep(12.35, 0.02), 12.34);
}

TEST(AlgoModels, OrderBodyAndReplies)
{
    AlgoOrderModel twap;
    twap.name = QStringLiteral("1001");
    twap.startTime = QStringLiteral("2026-01-05 09:30");
    twap.endTime = QStringLiteral("2026-01-05 10:30");
    twap.price = QStringLiteral("12.5");
    twap.num = QStringLiteral("20000");
    // algoType, priceType and tradeType were not set and show their default of 1. Price and
    // quantity travel as text, and the unset trigger fields are sent as null instead of being left
    // out.
    EXPECT_EQ(twap.toJson().toJson(),
              QByteArray(R"({"algoType":1,"name":"1001","startTime":"2026-01-05 09:30","endTime":"2026-01-05 10:30",)"
                         R"("priceType":1,"price":"12.5","num":"20000","tradeType":1,"trigger":null,"triggerPrice":null})"));
    AlgoOrderModel trigger = twap;
    trigger.algoType = 3;
    trigger.trigger = QStringLiteral(">=");
    trigger.triggerPrice = QStringLiteral("13");
    EXPECT_TRUE(trigger.toJson().toJson().endsWith(R"("trigger":">=","triggerPrice":"13"})"));

    // A null code and a missing msg are both accepted in this reply; only the absence of data,
    // checked below, refuses it.
    const auto limits = quote_models_test::readAs<RespAlgoTimeConfigure>(R"({"code":null,"data":{"twaptime":"20","vwaptime":null}})");
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->data.twaptime, QStringLiteral("20"));
    EXPECT_EQ(limits->data.vwaptime, QString());
    EXPECT_FALSE(quote_models_test::readAs<RespAlgoTimeConfigure>(R"({"code":"0","msg":""})")) << "data is required";

    // The second entry is an empty object and is still delivered, so no key of an entry is
    // required.
    const auto list = quote_models_test::readAs<TradeAlgorithmList>(R"({"code":"0","msg":"","data":[{"id":5,"algoName":"Trigger","trigger_price":"1.2"},{}]})");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->data.size(), 2);
    // The server's key is trigger_price, while the member is triggerPrice.
    EXPECT_EQ(list->data[0].triggerPrice, QStringLiteral("1.2"));
    EXPECT_EQ(list->data[1].innerCode, QString());
    EXPECT_FALSE(list->data[0].selected);
    EXPECT_EQ(list->data[0].toJson().size(), 21);
    EXPECT_FALSE(quote_models_test::readAs<TradeAlgorithmList>(R"({"code":"0","data":[]})")) << "msg is required";
    // An entry that is not an object fails the whole reply here, unlike the watch list, which
    // skips such an entry and counts it.
    EXPECT_FALSE(quote_models_test::readAs<TradeAlgorithmList>(R"({"code":"0","msg":"","data":[1]})"));
}
