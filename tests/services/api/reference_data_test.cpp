// The start-up reference data: models and the four endpoints against the devserver.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "seed_data.h"
#include "services/api/load_init_api.h"
#include "services/api/market_api.h"
#include "services/api/stock_index_cache.h"
#include "support/test_support.h"
#include "utils/common/json_reader.h"
#include "utils/database/file_helpers.h"
#include "utils/database/file_util.h"

// Checks the start-up reference data on three levels: how JSON becomes models, how the endpoints
// deliver or fail, and how the stock universe is kept in a cache file with a digest file beside
// it. Model tests feed literal text to JsonReader and, for the universe, also to the stream reader
// behind RespStockIndex::fromText. In the endpoint tests MarketApi::getStockIndex hands over the
// cached or the fresh universe, while StockIndexCache stores the reply on another thread. A test
// must therefore wait for the store to settle before it looks at the files. The cache, digest and
// log files are shared state, so the order of starts within a test matters.
TEST(ReferenceModels, ReadingRules)
{
    const auto stock = JsonReader::readObject<StockInfo>(jsonObject(R"({"id":7,"name":"N","code":"C"})"));
    ASSERT_TRUE(stock);
    // Only id, name and code are given. An absent text reads as empty and an absent number as 0,
    // while stockType keeps the difference between absent and zero by staying unset.
    EXPECT_EQ(stock->innerCode, QString());
    EXPECT_EQ(stock->state, 0);
    EXPECT_FALSE(stock->stockType.has_value());
    // A stock id must be a JSON number. The market id below goes the other way: it is kept as
    // text, and the number 101 is turned into "101".
    EXPECT_FALSE(JsonReader::readObject<StockInfo>(jsonObject(R"({"id":"7","name":"N","code":"C"})")));

    EXPECT_EQ(JsonReader::readObject<StockMarketInfo>(jsonObject(R"({"id":101,"name":"SH"})"))->id, QStringLiteral("101"));
    const auto country = JsonReader::readObject<LoadCountryType>(jsonObject(
        R"({"id":86.0,"name":"中国","en_name":"China","parent_area_id":0,"area_code":"+86","country_code":"CN"})"));
    ASSERT_TRUE(country);
    EXPECT_EQ(country->id, 86);
    // A numeric code cannot be read as the universe's text code.
    EXPECT_FALSE(JsonReader::readObject<RespStockIndex>(jsonObject(R"({"msg":"","code":0,"data":[]})")));
}

TEST(ReferenceModels, ANumberTooLargeForItsFieldFailsTheReplyWithAReason)
{
    const char* country = R"({"id":%1,"name":"中国","en_name":"China","parent_area_id":0,"area_code":"+86","country_code":"CN"})";
    // Fills two templates from the inside out: the id goes into the country, then the finished
    // country goes into the list, so each `%1` meets its own value.
    const auto lists = [&](const QString& id) {
        return QStringLiteral(R"({"banktype":[],"countrytype":[%1]})").arg(QString::fromUtf8(country).arg(id));
    };
    // Returns an empty string when the text reads and the reader's reason when it does not, so one
    // comparison covers both outcomes.
    const auto readLists = [](const QString& json) {
        QString why;
        const bool read = JsonReader::readObject<LoadInitConfig>(QJsonDocument::fromJson(json.toUtf8()).object(), &why).has_value();
        return read ? QString() : why;
    };
    EXPECT_EQ(readLists(lists(QStringLiteral("1e300"))),
              QStringLiteral("countrytype[0]: key \"id\" is too large for a whole number: 1e+300"));
    EXPECT_TRUE(readLists(lists(QStringLiteral("-1e300"))).startsWith(QStringLiteral("countrytype[0]: key \"id\" is too large")));
    // A fraction does not fail this field; only the size does. The stock id is stricter: 7.5 is
    // refused there, as the table of cache texts below shows.
    EXPECT_EQ(readLists(lists(QStringLiteral("86.9"))), QString());
    EXPECT_EQ(readLists(QStringLiteral(R"({"banktype":[{"id":1,"name":"B","code":"C","sort":1e300}],"countrytype":[]})")),
              QStringLiteral("banktype[0]: key \"sort\" is too large for a whole number: 1e+300"));

    QString why;
    EXPECT_FALSE(JsonReader::readObject<RespStockMarket>(
        jsonObject(R"({"code":"0","msg":"","data":[{"id":"101","name":"SH","type":4294967297}]})"), &why));
    // 4294967297 is 2^32 + 1. It is a valid whole number, hence a different reason from 1e300, but
    // cut to 32 bits it would quietly become 1.
    EXPECT_EQ(why, QStringLiteral("data[0]: key \"type\" is out of range for its field: 4294967297"));
    EXPECT_FALSE(JsonReader::readObject<RespStockIndex>(
        jsonObject(R"({"msg":"","code":"0","data":[{"id":1,"name":"HK","marketCode":"HK","stockList":[{"id":1e300,"name":"N","code":"C"}],"hotPlateList":[],"stockIndexList":[],"plateList":[]}]})"),
        &why));
    // Each level of nesting puts its own key and index in front, so the reason leads from the
    // group to the stock to the field.
    EXPECT_EQ(why, QStringLiteral("data[0]: stockList[0]: key \"id\" is too large for a whole number: 1e+300"));
    // The second text is one below the smallest 32-bit value, -2147483648. Each text may fail with
    // either wording, but it has to fail.
    for (const char* stock : {R"({"id":1,"name":"N","code":"C","state":1e300})", R"({"id":1,"name":"N","code":"C","stockType":-2147483649})"}) {
        EXPECT_FALSE(JsonReader::readObject<StockInfo>(jsonObject(stock), &why)) << stock;
        EXPECT_TRUE(why.contains(QStringLiteral("too large")) || why.contains(QStringLiteral("out of range"))) << why.toStdString();
    }
    // The largest ids a server may give are kept whole.
    const auto big = JsonReader::readObject<StockInfo>(jsonObject(R"({"id":9223372036854775807,"name":"N","code":"C"})"));
    ASSERT_TRUE(big);
    // This is 2^63 - 1. Read through a double it would round up to 2^63 and no longer fit, so the
    // digits have to be taken as an integer.
    EXPECT_EQ(big->id, 9223372036854775807);
    EXPECT_TRUE(QJsonDocument(big->toJson()).toJson(QJsonDocument::Compact).contains(R"("id":9223372036854775807)"));
}

TEST(ReferenceModels, ACopyThroughJsonKeepsOnlyTheServersFields)
{
    StockInfo s = *JsonReader::readObject<StockInfo>(jsonObject(R"({"id":1,"name":"N","code":"C","innerCode":"00700","stockType":6})"));
    // The quote, the selection and the search key are set only so that the copy can be seen to
    // lose them: they have no place in the JSON the copy passes through.
    s.editQuote().bidPrices = {1.1, 1.0};
    s.selected = true;
    s.searchKey = QStringLiteral("nn");
    const StockInfo c = s.copy();
    EXPECT_EQ(c.innerCode, QStringLiteral("00700"));
    EXPECT_EQ(c.stockType, 6);
    // A fresh quote holds one bid price of 0, not an empty list.
    EXPECT_EQ(c.quote().bidPrices, QList<double>{0});
    EXPECT_FALSE(c.selected);
    EXPECT_TRUE(c.searchKey.isEmpty());
}

TEST(ReferenceModels, TheCacheTextIsWrittenInTheDocumentedKeyOrderAndReadsBack)
{
    StockInfo odd;
    // This is 2^53, the point from which a double no longer holds every whole number.
    odd.id = 9007199254740992;
    // One name with a quote, a backslash, a line break, a tab, a bare control character and an
    // emoji outside the 16-bit range, so that the different kinds of escaping are met in a single
    // text.
    odd.name = QStringLiteral("引号\"反斜杠\\换行\n制表\t\x01表情\U0001F600");
    odd.code = QStringLiteral("C");
    odd.innerCode = QStringLiteral("00700");
    // The sum is not the double nearest to 0.3, so it reads back equal only if it is written with
    // enough digits (0.30000000000000004).
    odd.lastPrice = 0.1 + 0.2;
    odd.closePrice = -0.0;
    odd.riseNum = 1e-7;
    // JSON has no way to write NaN. It goes out as null, and a null number reads as 0, which is
    // what the loop below expects.
    odd.risePercent = std::nan("");
    odd.modifyTime = 1765700000013;
    odd.stockType = 6;
    StockInfo plain;
    plain.id = 2;
    plain.name = QStringLiteral("银行");
    plain.code = QStringLiteral("00002");
    RespStockIndex universe;
    universe.msg = QStringLiteral("success");
    universe.code = QStringLiteral("0");
    universe.data = {StockIndexInfo{1, QStringLiteral("港股"), QStringLiteral("HK"), {odd, plain}, {plain}, {}, {}}};

    const QByteArray text = universe.toText();
    EXPECT_TRUE(text.startsWith(R"({"msg":"success","code":"0","data":[{"id":1,"name":"港股","marketCode":"HK","stockList":[{"id":9007199254740992,"name":)"));
    // The plain stock shows the defaults on disk: every key is written even when nothing was set,
    // zeros have no decimals, and an unset stockType is null, not 0.
    EXPECT_TRUE(text.contains(R"(,"hotPlateList":[{"id":2,"name":"银行","code":"00002","innerCode":"","marketNo":"","type":0,"lastPrice":0,"closePrice":0,"riseNum":0,"risePercent":0,"state":0,"modifyTime":0,"tradeState":0,"stockType":null}],"stockIndexList":[],"plateList":[]}]})"));
    // Any JSON reader takes it, and finds the values of the models (NaN is written as null).
    const auto document = JsonReader::parseObject(text);
    ASSERT_TRUE(document.has_value());
    const auto viaDocument = JsonReader::readObject<RespStockIndex>(*document);
    const auto viaStream = RespStockIndex::fromText(text);
    ASSERT_TRUE(viaDocument && viaStream);
    // Both readings go through the same checks, so neither reader can drift from the other
    // unnoticed.
    for (const RespStockIndex* read : {&*viaDocument, &*viaStream}) {
        const StockInfo& back = read->data[0].stockList[0];
        EXPECT_EQ(back.name, odd.name);
        EXPECT_EQ(back.id, odd.id);
        EXPECT_EQ(back.lastPrice, 0.1 + 0.2);
        // Negative zero compares equal to 0, so this holds whether or not the sign survives.
        EXPECT_EQ(back.closePrice, 0);
        EXPECT_EQ(back.riseNum, 1e-7);
        EXPECT_EQ(back.risePercent, 0);
        EXPECT_EQ(back.modifyTime, 1765700000013);
        EXPECT_EQ(back.stockType, 6);
        EXPECT_FALSE(read->data[0].hotPlateList[0].stockType.has_value());
        // The readings are compared with each other and not with `text`, because the null written
        // for NaN has come back as 0 and would now be written as 0.
        EXPECT_EQ(read->toText(), viaStream->toText());
    }
}

TEST(ReferenceModels, TheCacheTextReadsByTheRulesOfTheDocumentReader)
{
    // Each text is read twice, as a document through JsonReader and as a stream: both readings
    // agree on whether it fits and, when it does, on every value. Text that is not JSON is refused
    // by the stream, also where the document parser lets it pass (a bare fraction, a raw control
    // character, an unknown escape): the cache is then fetched again.
    const auto wrap = [](const char* stock) -> QByteArray {
        // Puts one stock into an otherwise complete universe, so that a refusal can only come from
        // that stock.
        return QByteArray(R"({"msg":"m","code":"0","data":[{"id":1,"name":"g","marketCode":"HK","stockList":[)") + stock
               + R"(],"hotPlateList":[],"stockIndexList":[],"plateList":[]}]})";
    };
    // 100000 nested lists under a key the model does not know. Skipping them by plain recursion
    // could exhaust the stack; both readers are expected to refuse the text and carry on.
    const QByteArray deep = QByteArray(R"({"id":7,"name":"N","code":"C","x":)") + QByteArray(100000, '[') + QByteArray(100000, ']') + '}';
    // `fits` is the outcome expected of the stream, and of the document reader too when the text
    // is JSON. With `isJson` false the stream must also name the syntax as its reason, and the
    // document reader is not compared.
    struct Case {
        const char* name;
        QByteArray text;
        bool fits;
        bool isJson = true;
    };
    // Neighbouring rows mark the limits: id 7.0 fits and 7.5 does not, a null price is taken as
    // absent while a null name is refused. "[]" keeps `isJson` true because it is valid JSON that
    // merely is not an object. A row added here needs both flags thought through.
    const Case cases[] = {
        {"the keys in another order, spaces", wrap(R"( { "code" : "C" , "name":"N", "id" : 7 } )"), true},
        {"unknown keys of every kind", wrap(R"({"id":7,"x":{"a":[1,{"b":null}],"c":"}"},"y":[[],{}],"z":true,"w":-1.5e3,"name":"N","code":"C"})"), true},
        {"optional keys null", wrap(R"({"id":7,"name":"N","code":"C","lastPrice":null,"marketNo":null,"type":null,"stockType":null})"), true},
        {"optional keys given", wrap(R"({"id":7,"name":"N","code":"C","lastPrice":1.25E2,"marketNo":"101","innerCode":"600000_XSHG","type":3,"state":1,"modifyTime":17657e8,"tradeState":2,"stockType":6,"riseNum":-0.5,"risePercent":12,"closePrice":0})"), true},
        {"escapes in a text", wrap(R"({"id":7,"name":"\u94f6\u884c \ud83d\ude00 \"\\\/\b\f\n\r\t","code":"C"})"), true},
        {"a whole number written with a fraction", wrap(R"({"id":7.0,"name":"N","code":"C"})"), true},
        {"no id", wrap(R"({"name":"N","code":"C"})"), false},
        {"a null name", wrap(R"({"id":7,"name":null,"code":"C"})"), false},
        {"an id as text", wrap(R"({"id":"7","name":"N","code":"C"})"), false},
        {"an id with a fraction", wrap(R"({"id":7.5,"name":"N","code":"C"})"), false},
        {"a type as text", wrap(R"({"id":7,"name":"N","code":"C","type":"1"})"), false},
        {"a price as text", wrap(R"({"id":7,"name":"N","code":"C","lastPrice":"1.0"})"), false},
        {"a list element that is no object", wrap(R"(1)"), false},
        {"a numeric code", R"({"msg":"","code":0,"data":[]})", false},
        {"no data", R"({"msg":"","code":"0"})", false},
        {"a group without its plate list", R"({"msg":"","code":"0","data":[{"id":1,"name":"g","marketCode":"HK","stockList":[],"hotPlateList":[],"stockIndexList":[]}]})", false},
        {"cut short", wrap(R"({"id":7,"name":"N","code":"C"})").chopped(3), false, false},
        {"more after the object", wrap(R"({"id":7,"name":"N","code":"C"})") + "x", false, false},
        {"a list", "[]", false},
        {"empty", "", false, false},
        {"a trailing comma", wrap(R"({"id":7,"name":"N","code":"C",})"), false, false},
        {"a leading zero", wrap(R"({"id":07,"name":"N","code":"C"})"), false, false},
        {"a bare fraction", wrap(R"({"id":7,"name":"N","code":"C","lastPrice":.5})"), false, false},
        {"a control character in a text", wrap("{\"id\":7,\"name\":\"N\x01\",\"code\":\"C\"}"), false, false},
        {"bytes that are not UTF-8", wrap("{\"id\":7,\"name\":\"\xff\xfe\",\"code\":\"C\"}"), false, false},
        {"a bad escape", wrap(R"({"id":7,"name":"\x","code":"C"})"), false, false},
        {"cut after an escape", R"({"msg":"a\n)", false, false},
        {"a trailing comma in a list", R"({"msg":"","code":"0","data":[{"id":1,"name":"g","marketCode":"HK","stockList":[],"hotPlateList":[],"stockIndexList":[],"plateList":[]},]})", false, false},
        {"a misspelt word", wrap(R"({"id":7,"name":"N","code":"C","stockType":nul})"), false, false},
        {"deep nesting under an unknown key", wrap(deep.constData()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString streamError;
        const auto viaStream = RespStockIndex::fromText(c.text, &streamError);
        std::optional<RespStockIndex> viaDocument;
        // Text that does not parse, or is not an object, leaves `viaDocument` empty, which counts
        // as not fitting.
        if (const auto object = JsonReader::parseObject(c.text)) {
            viaDocument = JsonReader::readObject<RespStockIndex>(*object);
        }
        EXPECT_EQ(viaStream.has_value(), c.fits) << streamError.toStdString();
        if (!c.isJson) {
            EXPECT_TRUE(streamError.startsWith(QLatin1String("not JSON"))) << streamError.toStdString();
            continue;
        }
        EXPECT_EQ(viaDocument.has_value(), c.fits);
        if (viaStream && viaDocument) {
            // Compared as written text, which covers every stored field of the universe at once.
            EXPECT_EQ(viaStream->toText(), viaDocument->toText());
        }
    }
}

// Adds nothing to the base fixture. The tests under it make the start-up calls without a sign-in
// step.
class StartupEndpoints : public DevServerTest {};

// Plays three starts in a row on the same files: no cache, a good cache, a broken cache. Each
// start depends on what the one before left on disk.
TEST_F(StartupEndpoints, UniverseComesFromTheServerThenFromTheCache)
{
    server->setUniverseSize(200);
    QObject context;
    QList<RespStockIndex> delivered;
    // All three starts append to the same list, so it is cleared before each later one; otherwise
    // the size checks would count old deliveries.
    const auto deliver = [&](const RespStockIndex& u) { delivered.append(u); };
    ConsoleCapture first;
    // Created before the call so that the store's notice cannot come before anyone is listening
    // for it.
    CacheSettlements firstStore;
    MarketApi::getStockIndex(&context, deliver, {});
    // No cache on disk: the start waits on the server, which is asked at once.
    EXPECT_TRUE(first.all().contains(QStringLiteral("ZadovodAvuVUD/stock/index")));
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 1; }));
    EXPECT_TRUE(first.all().contains(QStringLiteral("使用接口")));
    ASSERT_EQ(delivered[0].data.size(), 3);
    EXPECT_TRUE(logFileText().contains(QStringLiteral("股票列表成功")));
    // The cache is written off the UI thread: the reply's own bytes, which read as the universe.
    ASSERT_EQ(firstStore.waitFor(), StockIndexCache::Settled::Written);
    EXPECT_TRUE(first.all().contains(QStringLiteral("写入成功")));
    const QByteArray firstText = delivered[0].toText();
    // The file holds the reply byte for byte. The model would write the same universe as different
    // text if the server formats its JSON differently, so the next line compares the two only
    // after reading the file back.
    EXPECT_EQ(FileUtil::readBytes(), SeedData::stockUniverseReply(200));
    EXPECT_EQ(RespStockIndex::fromText(*FileUtil::readBytes())->toText(), firstText);

    // The next start: the cache is read once the call has returned, so a cache replaced right
    // after the call is the one delivered; the server is asked once the cache has been read, and
    // the fresh reply only rewrites the cache.
    server->setUniverseSize(30);
    delivered.clear();
    ConsoleCapture second;
    CacheSettlements secondStore;
    MarketApi::getStockIndex(&context, deliver, {});
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_FALSE(second.all().contains(QStringLiteral("ZadovodAvuVUD/stock/index")));
    RespStockIndex replaced = *RespStockIndex::fromText(firstText);
    // Dropping a group makes this universe differ from both the 200 stocks stored earlier and the
    // 30 the server now gives, so the delivered text shows exactly where it came from.
    replaced.data.removeLast();
    ASSERT_TRUE(FileUtil::writeBytes(replaced.toText()));
    // Waiting for the store also waits for the cache read before it, because the server is asked
    // only after that read.
    ASSERT_EQ(secondStore.waitFor(), StockIndexCache::Settled::Written);
    drainEvents();
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_TRUE(second.all().contains(QStringLiteral("使用缓存")));
    // Compares positions in the console output: the line for the cache has to come before the
    // request to the server.
    EXPECT_GT(second.all().indexOf(QStringLiteral("ZadovodAvuVUD/stock/index")),
              second.all().indexOf(QStringLiteral("使用缓存")));
    EXPECT_FALSE(second.all().contains(QStringLiteral("使用接口")));
    EXPECT_EQ(delivered[0].toText(), replaced.toText());
    const std::optional<RespStockIndex> rewritten = RespStockIndex::fromText(*FileUtil::readBytes());
    ASSERT_TRUE(rewritten.has_value());
    // Counted over the three groups, the 30 stocks prove that the file now holds the fresh reply
    // and not the universe written by hand above.
    EXPECT_EQ(rewritten->data[0].stockList.size() + rewritten->data[1].stockList.size() + rewritten->data[2].stockList.size(), 30);

    // A broken cache is ignored and the fresh reply delivered.
    FileUtil::writeToFile(QStringLiteral("{\"msg\":\"\",\"code\":\"0\",\"data\":[{\"broken\""));
    delivered.clear();
    ConsoleCapture third;
    CacheSettlements thirdStore;
    MarketApi::getStockIndex(&context, deliver, {});
    EXPECT_TRUE(delivered.isEmpty());
    // With an unreadable cache the delivery has to wait for the server, so it cannot be there when
    // the call returns.
    ASSERT_TRUE(waitUntil([&] { return delivered.size() == 1; }));
    EXPECT_TRUE(third.all().contains(QStringLiteral("cache ignored")));
    ASSERT_EQ(thirdStore.waitFor(), StockIndexCache::Settled::Written);
    EXPECT_EQ(RespStockIndex::fromText(*FileUtil::readBytes())->toText(), delivered[0].toText());
}

TEST_F(StartupEndpoints, AFreshReplyThatFailsBehindACachedCopyKeepsTheCache)
{
    // A cached universe serves the run; what becomes of the fresh reply only shows in the log,
    // the console and the file, never in a callback.
    server->setUniverseSize(40);
    QObject context;
    int deliveries = 0;
    // A small universe of one group with empty lists. It is valid, so it is served, and it is
    // unlike anything the server sends, so any overwrite would show in the comparison at the end
    // of each case.
    ASSERT_TRUE(FileUtil::writeBytes(*[] {
        RespStockIndex cached;
        cached.msg = QStringLiteral("success");
        cached.code = QStringLiteral("0");
        cached.data.append(StockIndexInfo{7, QStringLiteral("港股"), QStringLiteral("HK"), {}, {}, {}, {}});
        return std::optional<QByteArray>(cached.toText());
    }()));
    const QByteArray cachedText = *FileUtil::readBytes();
    // `arrange` prepares the server for one case and runs only when that case's turn comes, so one
    // case's fault cannot hit another's request.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* logLine;  // nullptr: no line at all
        const char* console;  // nullptr: nothing to look for
    };
    // Returns a function instead of injecting at once. The kind is captured by value because the
    // function runs later, after this call has ended.
    const auto fault = [&](DevServer::FaultKind kind) {
        return [this, kind] { server->injectFault(QStringLiteral("stock/index"), DevServer::Fault{kind, QStringLiteral("5"), QStringLiteral("down"), 1}); };
    };
    // The last row replaces the route and nothing puts it back, so a row added after it would run
    // with the replacement in place.
    const Case cases[] = {
        // The failure envelope has no list: it does not read as the universe and logs nothing.
        {"envelope", fault(DevServer::FaultKind::Envelope), nullptr, "does not fit"},
        {"not JSON", fault(DevServer::FaultKind::Malformed), nullptr, nullptr},
        {"HTTP 500", fault(DevServer::FaultKind::Http500), nullptr, nullptr},
        {"a universe with a failing code", [this] {
             server->addRestRoute(QStringLiteral("ZadovodAvuVUD/stock/index"), [](const HttpRequest&) {
                 return DevServer::json(QJsonObject{{"msg", "busy"}, {"code", "5"}, {"data", QJsonArray()}});
             });
         }, "股票列表失败", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a log file; a line left by an earlier case would otherwise
        // satisfy or spoil the checks below.
        QFile::remove(FileHelpers::logFilePath());
        c.arrange();
        ConsoleCapture console;
        bool failed = false;
        deliveries = 0;
        MarketApi::getStockIndex(&context, [&](const RespStockIndex&) { ++deliveries; }, [&](const BaseResponse&) { failed = true; });
        // The reply has come back once its exchange is printed; what it leads to may still be
        // under way on the cache's thread.
        ASSERT_TRUE(waitUntil([&] { return deliveries == 1 && console.all().contains(QStringLiteral("RESPONSE")); }));
        // First the cache's thread finishes, then the events it has posted are run. The other way
        // round, a late result could arrive after the checks.
        StockIndexCache::waitForDone();
        drainEvents();
        EXPECT_EQ(deliveries, 1);
        // The run already has its universe from the cache, so the failed refresh must not be
        // reported to the caller.
        EXPECT_FALSE(failed);
        EXPECT_EQ(*FileUtil::readBytes(), cachedText);
        // One check for both directions: a case without an expected line must leave no stock list
        // line in the log, success or failure.
        EXPECT_EQ(logFileText().contains(QStringLiteral("股票列表")), c.logLine != nullptr);
        if (c.logLine) {
            EXPECT_TRUE(logFileText().contains(QString::fromUtf8(c.logLine)));
        }
        if (c.console) {
            EXPECT_TRUE(console.all().contains(QString::fromUtf8(c.console)));
        }
    }
}

namespace {
namespace reference_data_test {
// The time both cache files are set to, so that a rewrite of either shows.
const QDateTime kLongAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

// Gives both files an old time while keeping their contents. It returns nothing because the ASSERT
// macros can only be used in such a function.
void backdateCacheFiles()
{
    for (const QString& path : {FileUtil::cacheFilePath(), FileUtil::digestFilePath()}) {
        // Setting a file time needs an open file, and read-write mode opens it without emptying
        // it, as write-only mode would.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
        ASSERT_TRUE(file.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
    }
}

// A write stamps the file with the present time, so any time other than the old one means it was
// written. The answer is meaningful only after backdateCacheFiles has run.
bool rewritten(const QString& path)
{
    return QFileInfo(path).lastModified() != kLongAgo;
}

// One start's universe load, run until the fresh reply has been dealt with.
struct UniverseStart {
    QList<RespStockIndex> delivered;
    QString console;
    // Stays empty if the store did not settle in time.
    std::optional<StockIndexCache::Settled> settled;
};

// Runs one start to its end and gathers what it did. The order matters: capture and listener
// first, then the call, then the wait for the store, then the queued events, and the console text
// is copied last, before the capture goes out of scope.
UniverseStart startUniverse(QObject* context)
{
    UniverseStart start;
    ConsoleCapture console;
    CacheSettlements store;
    MarketApi::getStockIndex(context, [&](const RespStockIndex& u) { start.delivered.append(u); }, {});
    start.settled = store.waitFor();
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. After a timeout
    // the caller still gets whatever was delivered.
    EXPECT_TRUE(start.settled.has_value());
    drainEvents();
    start.console = console.all();
    return start;
}

// Adds up the stock lists only. A stock that also appears among the hot plates or indexes is
// therefore counted once per stock list and no more.
int stockCount(const RespStockIndex& universe)
{
    int count = 0;
    for (const StockIndexInfo& group : universe.data)
        count += static_cast<int>(group.stockList.size());
    return count;
}
}  // namespace reference_data_test
}  // namespace

// Four starts in a row: the first creates the cache, the second meets the same reply, the third a
// changed one, the fourth the changed one again.
TEST_F(StartupEndpoints, AReplyTheCacheWasMadeFromIsNeitherReadNorWrittenAgain)
{
    server->setUniverseSize(120);
    QObject context;
    const reference_data_test::UniverseStart first = reference_data_test::startUniverse(&context);
    ASSERT_EQ(first.delivered.size(), 1);
    const QByteArray cacheText = *FileUtil::readBytes();
    const std::optional<FileUtil::Digest> digest = FileUtil::readDigest();
    ASSERT_TRUE(digest.has_value());
    // The digest holds two hashes, one of the server's reply and one of the cache file's text.
    // Both have to match before a reply may be skipped.
    EXPECT_EQ(digest->cache, FileUtil::sha256Hex(cacheText));
    reference_data_test::backdateCacheFiles();

    // The same reply again: the cached copy serves the run and both files stay as they are.
    QFile::remove(FileHelpers::logFilePath());
    const reference_data_test::UniverseStart same = reference_data_test::startUniverse(&context);
    ASSERT_EQ(same.delivered.size(), 1);
    EXPECT_EQ(same.delivered[0].toText(), first.delivered[0].toText());
    EXPECT_TRUE(same.console.contains(QStringLiteral("使用缓存")));
    // Settling as unchanged is still a notice, so a caller waiting for the store is released
    // although nothing was written.
    EXPECT_EQ(same.settled, StockIndexCache::Settled::Unchanged);
    EXPECT_TRUE(same.console.contains(QStringLiteral("cache unchanged")));
    EXPECT_FALSE(same.console.contains(QStringLiteral("写入成功")));
    EXPECT_FALSE(same.console.contains(QStringLiteral("使用接口")));
    // The log reports success even on a start that skips the reading and the writing.
    EXPECT_TRUE(logFileText().contains(QStringLiteral("股票列表成功")));
    EXPECT_FALSE(reference_data_test::rewritten(FileUtil::cacheFilePath()));
    EXPECT_FALSE(reference_data_test::rewritten(FileUtil::digestFilePath()));
    EXPECT_EQ(*FileUtil::readBytes(), cacheText);

    // A changed reply replaces both files; the old universe still serves this run.
    server->setUniverseSize(30);
    const reference_data_test::UniverseStart changed = reference_data_test::startUniverse(&context);
    ASSERT_EQ(changed.delivered.size(), 1);
    // The new universe is for the next start; this run keeps the one it read from disk, even
    // though the file already holds the other.
    EXPECT_EQ(changed.delivered[0].toText(), first.delivered[0].toText());
    EXPECT_EQ(changed.settled, StockIndexCache::Settled::Written);
    EXPECT_FALSE(changed.console.contains(QStringLiteral("cache unchanged")));
    const std::optional<RespStockIndex> cached = RespStockIndex::fromText(*FileUtil::readBytes());
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(reference_data_test::stockCount(*cached), 30);
    const std::optional<FileUtil::Digest> newDigest = FileUtil::readDigest();
    ASSERT_TRUE(newDigest.has_value());
    // The reply hash has to move along with the cache; with the old one left in place, the fourth
    // start would not recognise its own reply.
    EXPECT_NE(newDigest->reply, digest->reply);
    EXPECT_EQ(newDigest->cache, FileUtil::sha256Hex(*FileUtil::readBytes()));

    // And that one, when it comes again, is left alone in its turn.
    reference_data_test::backdateCacheFiles();
    const reference_data_test::UniverseStart again = reference_data_test::startUniverse(&context);
    ASSERT_EQ(again.delivered.size(), 1);
    // Only now does the universe of 30 reach a run, one start after the server began to send it.
    EXPECT_EQ(reference_data_test::stockCount(again.delivered[0]), 30);
    EXPECT_TRUE(again.console.contains(QStringLiteral("cache unchanged")));
    EXPECT_FALSE(reference_data_test::rewritten(FileUtil::cacheFilePath()));
}

TEST_F(StartupEndpoints, ACacheWhoseDigestIsMissingOrDoesNotFitIsReadAndWrittenAfresh)
{
    server->setUniverseSize(60);
    QObject context;
    // This start leaves a matching pair of cache and digest on disk. The text and hashes taken
    // from it are the reference for every case below.
    ASSERT_EQ(reference_data_test::startUniverse(&context).delivered.size(), 1);
    const QByteArray freshText = *FileUtil::readBytes();
    const FileUtil::Digest good = *FileUtil::readDigest();
    // Another universe that reads well, as an older release or an edit would leave it.
    RespStockIndex other = *RespStockIndex::fromText(freshText);
    // One group fewer, so it still reads as a universe but hashes differently from the fresh text.
    other.data.removeLast();
    const QByteArray otherText = other.toText();
    // Writes past FileUtil on purpose: FileUtil::writeBytes removes the digest file with each
    // write, and the mismatched pairs below could not be set up through it.
    const auto writeRaw = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    // The digest file's form: two lines, each a word, a space and 64 hex digits. At 71 bytes a
    // line, cutting the text to 100 keeps the first line whole and breaks off the second hash
    // after 23 digits.
    const QByteArray goodDigestText = "reply " + good.reply + "\ncache " + good.cache + "\n";
    struct Case {
        const char* name;
        QByteArray cache;                  // the cache file's text at the start
        std::optional<QByteArray> digest;  // the digest file's text; nothing: no file
        bool servedFromCache;              // the cache's universe serves the run
    };
    // In the row with a changed digit, position 6 is the first digit after "reply ", swapped for
    // one that is sure to differ. The upper-case row restores the two words so that only the
    // digits are at fault. In the last row the reply hash is right and only the cache hash gives
    // the damage away, so checking the reply alone would leave half a file in place.
    const Case cases[] = {
        {"no digest file (an older release)", otherText, std::nullopt, true},
        {"the digest of another cache text", otherText, goodDigestText, true},
        {"a digest file cut short", freshText, goodDigestText.left(100), true},
        {"a digest file with a digit changed", freshText, QByteArray(goodDigestText).replace(6, 1, good.reply[0] == 'a' ? "b" : "a"), true},
        {"a digest file of upper-case digits", freshText, goodDigestText.toUpper().replace("REPLY", "reply").replace("CACHE", "cache"), true},
        {"garbage", freshText, QByteArray("\xff\x00\x01 reply", 10), true},
        {"a cache cut short, its digest kept", freshText.left(freshText.size() / 2), goodDigestText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(FileUtil::cacheFilePath(), c.cache);
        // Removes the digest of the case before, so that a row without one really starts with no
        // file.
        QFile::remove(FileUtil::digestFilePath());
        if (c.digest)
            writeRaw(FileUtil::digestFilePath(), *c.digest);
        const reference_data_test::UniverseStart start = reference_data_test::startUniverse(&context);
        ASSERT_EQ(start.delivered.size(), 1);
        // The run gets the universe the cache holds when it reads, else the server's.
        if (c.servedFromCache)
            EXPECT_EQ(start.delivered[0].toText(), RespStockIndex::fromText(c.cache)->toText());
        else
            EXPECT_EQ(start.delivered[0].toText(), RespStockIndex::fromText(freshText)->toText());
        // The server's copy is announced only when it serves the run. In the other cases it is
        // fetched as well but goes to the cache alone.
        EXPECT_EQ(start.console.contains(QStringLiteral("使用接口")), !c.servedFromCache);
        // Even with the right cache text on disk, a digest that cannot be confirmed must not let
        // the store skip its work.
        EXPECT_FALSE(start.console.contains(QStringLiteral("cache unchanged")));
        // The server's universe is cached again, with its digest.
        EXPECT_EQ(*FileUtil::readBytes(), freshText);
        const std::optional<FileUtil::Digest> digest = FileUtil::readDigest();
        ASSERT_TRUE(digest.has_value());
        // The server sends the same reply throughout, so each repaired digest has to equal the
        // first one.
        EXPECT_EQ(digest->reply, good.reply);
        EXPECT_EQ(digest->cache, good.cache);
    }
}

TEST(CacheFiles, AnyOtherWriteOfTheCacheDropsItsDigest)
{
    // These tests use no server fixture, so they clear the files themselves, before and after.
    resetLocalState();
    // Writes the cache and its digest together; the second argument is the hash of the reply the
    // cache was made from. A plain writeBytes knows no such reply, so it must take the digest
    // away.
    ASSERT_TRUE(FileUtil::writeUniverse("{}", FileUtil::sha256Hex("reply")));
    ASSERT_TRUE(FileUtil::readDigest().has_value());
    EXPECT_EQ(FileUtil::readDigest()->cache, FileUtil::sha256Hex("{}"));
    ASSERT_TRUE(FileUtil::writeBytes("[]"));
    EXPECT_FALSE(QFile::exists(FileUtil::digestFilePath()));
    // The standard SHA-256 test value for "abc". It fixes the algorithm and the lower-case form,
    // which the comparisons of digests rely on.
    EXPECT_EQ(FileUtil::sha256Hex("abc"), QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    resetLocalState();
}

TEST(CacheFiles, EveryStoreIsUnsettledUntilItsOneNotice)
{
    resetLocalState();
    const QByteArray reply = oneStockUniverse().toText();
    using Settled = StockIndexCache::Settled;
    struct Case {
        const char* name;
        QByteArray reply;
        // The hash of the reply the present cache was made from, or empty when there is none to go
        // by.
        QByteArray madeFrom;
        Settled expected;
    };
    // Asked back to back: the second finds the first one's cache, made from the same reply.
    const Case cases[] = {
        {"a fresh success", reply, {}, Settled::Written},
        {"the reply the cache was made from", reply, FileUtil::sha256Hex(reply), Settled::Unchanged},
        {"no JSON", "<html>", {}, Settled::Kept},
        {"a failing code", R"({"msg":"busy","code":"5","data":[]})", {}, Settled::Kept},
    };
    // One listener for the whole test; its count runs on, so the later wait asks for five notices,
    // not for one.
    CacheSettlements settlements;
    for (const Case& c : cases)
        StockIndexCache::store(c.reply, false, c.madeFrom, {});
    // No events have run since the stores were asked for, so all four still count as unsettled,
    // however far the cache's thread has come.
    EXPECT_EQ(StockIndexCache::unsettledStores(), 4);
    ASSERT_TRUE(settlements.waitFor(4).has_value());
    EXPECT_EQ(StockIndexCache::unsettledStores(), 0);
    // Outcomes arrive in the order the stores were asked for, which is what lets the index pick
    // the matching case.
    for (qsizetype i = 0; i < settlements.outcomes().size(); ++i)
        EXPECT_EQ(settlements.outcomes()[i], cases[i].expected) << cases[i].name;

    // A store that cannot write settles too.
    QFile::remove(FileUtil::cacheFilePath());
    // A directory at the cache's own path makes writing the file fail on any platform. The file
    // has to be removed first, or the directory could not be made.
    ASSERT_TRUE(QDir().mkpath(FileUtil::cacheFilePath()));
    StockIndexCache::store(reply, false, {}, {});
    EXPECT_EQ(StockIndexCache::unsettledStores(), 1);
    ASSERT_TRUE(settlements.waitFor(5).has_value());
    EXPECT_EQ(settlements.outcomes().last(), Settled::NotWritten);
    EXPECT_EQ(StockIndexCache::unsettledStores(), 0);
    // One notice a store, never a second.
    drainEvents();
    // The events are drained first, so a second notice for any store would have been counted by
    // now.
    EXPECT_EQ(settlements.outcomes().size(), 5);
    resetLocalState();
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
    // The three requests are under way together and may finish in any order, so the wait is for
    // all of them.
    ASSERT_TRUE(waitUntil([&] { return markets && rates && lists; }));
    EXPECT_EQ(markets->data.size(), 8);
    EXPECT_EQ(markets->data[0].id, QStringLiteral("101"));
    EXPECT_EQ(rates->data.size(), 7);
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
        // The lists lie two levels down, under data inside data, and the code is a number here.
        // The markets reply below has its list directly under data and its code as text.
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
    // A success stores an empty text instead of nothing, so a wrongly accepted reply ends the wait
    // and fails the comparison below instead of timing out.
    LoadInitApi::getLoadConfigInfo(&context, [&](const LoadInitConfig&) { listsError = QString(); },
                                   [&](const BaseResponse& e) { listsError = e.detail; });
    MarketApi::queryMarkets(&context, [&](const RespStockMarket&) { marketsDelivered = true; },
                            [&](const BaseResponse& e) { marketsFailure = e; });
    MarketApi::queryRate(&context, [&](const RespRate& r) { rates = r; }, {});
    // The markets reply that does not read says why on the console and delivers nothing.
    const QString marketsReason = QStringLiteral("data[0]: key \"delayedState\" is too large for a whole number: 1e+300");
    ASSERT_TRUE(waitUntil([&] { return listsError && rates && console.all().contains(marketsReason); }))
        << console.all().toStdString();
    // Gives a wrongly delivered markets reply its chance to arrive before the check that none did.
    drainEvents();
    EXPECT_EQ(*listsError, QStringLiteral("countrytype[0]: key \"id\" is too large for a whole number: 1e+300"));
    EXPECT_FALSE(marketsDelivered);
    ASSERT_TRUE(marketsFailure.has_value());
    // The server's envelope said "0". The failure arose in reading the reply, so the code is the
    // client's own, and the detail carries the same reason as the console.
    EXPECT_EQ(marketsFailure->code, BaseResponse::kClientFailureCode);
    EXPECT_EQ(marketsFailure->detail, marketsReason);
    EXPECT_FALSE(logFileText().contains(QStringLiteral("股票市场成功")));
    EXPECT_EQ(rates->data.size(), 7) << "the other start-up replies still read";
}

TEST_F(StartupEndpoints, FailuresLogAndReachTheFailureCallbacksWithTheirCodes)
{
    // A fault is matched by a part of the path, so the three faults stay apart although all are
    // set before the first call.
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
    // The callbacks have already run by now, but the log lines are waited for separately and not
    // taken to be in the file at that moment.
    ASSERT_TRUE(waitUntil([&] { return logFileText().contains(QStringLiteral("获取配置失败")); }));
    ASSERT_TRUE(waitUntil([&] { return logFileText().contains(QStringLiteral("股票市场失败")); }));
    EXPECT_EQ(rateError->msg, QStringLiteral("down"));
    EXPECT_FALSE(marketsDelivered);
    EXPECT_TRUE(logFileText().contains(QStringLiteral("查询汇率失败")));
}
