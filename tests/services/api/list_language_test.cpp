// The server's words in list rows (sides, statuses, kinds) come in the language of the request's
// "lang", as a real server writes them; names, remarks and every other field stay as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>

#include "dev_accounts.h"
#include "dev_server.h"
#include "dev_texts.h"
#include "live_prices.h"
#include "seed_quotes.h"
#include "services/api/trade_info_api.h"
#include "support/test_support.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace list_language_test {

// True as soon as one character belongs to the Han script, so "6个月" counts and "6 Months" does
// not. Digits, Latin letters and ordinary punctuation never count, which lets mixed texts be
// judged by their words alone.
bool hasChinese(const QString& text)
{
    // Static, so the pattern is built once and shared by all calls. The doubled backslash reaches
    // the regex engine as \p{Han}.
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// The texts of `fields` at any depth of `value`, in order.
void collect(const QJsonValue& value, const QStringList& fields, QStringList* texts)
{
    // An array's items carry no key of their own, so each item is searched with the same field
    // list.
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collect(item, fields, texts);
        return;
    }
    // For a string, number or null, toObject() gives an empty object. The loop below then does
    // nothing, and the recursion ends here.
    const QJsonObject object = value.toObject();
    // QJsonObject walks its keys in sorted order, whatever order the server wrote them in. Two
    // replies of the same shape therefore yield their texts in the same order and can be compared
    // index by index.
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A matched field is taken as a text and not searched further. A value that is not a
        // string adds an empty text, so the count still shows how often the field occurs.
        if (fields.contains(it.key()))
            texts->append(it.value().toString());
        else
            collect(it.value(), fields, texts);
    }
}

// `value` without `fields` at any depth.
QJsonValue without(const QJsonValue& value, const QStringList& fields)
{
    // Arrays are rebuilt item by item, so the number and order of the rows survive and still count
    // in a comparison.
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(without(item, fields));
        return out;
    }
    if (!value.isObject())
        return value;
    // Works on a copy, which leaves the caller's envelope untouched. Removing the fields before
    // the recursion means their contents are not walked at all.
    QJsonObject out = value.toObject();
    for (const QString& field : fields)
        out.remove(field);
    // The iterator writes through into `out`, so each nested value is replaced in place by its
    // stripped form.
    for (auto it = out.begin(); it != out.end(); ++it)
        it.value() = without(it.value(), fields);
    return out;
}

// Gives compact JSON text, so a failed comparison prints both sides in readable form. It is meant
// for objects and arrays: a bare string or number has no document form and comes out as empty
// text.
std::string dump(const QJsonValue& value)
{
    // The detour through QVariant takes either an object or an array with one call. The
    // QJsonDocument constructors would need the two told apart first.
    return QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace list_language_test
}  // namespace

// Fixture that talks to the server with plain HTTP requests instead of the client's API classes,
// so that a test can choose "lang" freely or leave it out. The last test alone goes through the
// client, to check that it sends the right language by itself.
class ListLanguage : public DevServerTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the lines below already use `server`.
        DevServerTest::SetUp();
        server->setUniverseSize(120);
        runMarketFromAWeekdayAfternoon();
        // post() and download() read the token and user id from PrefKeys, so the sign-in has to
        // come before either is called.
        signInDemo();
    }

    // The body as a client posts it: the common parameters, the list's own keys, and "lang"
    // unless `lang` is empty.
    QJsonObject post(const QString& path, QJsonObject body, const QString& lang)
    {
        // `body` is a by-value copy, so adding the common parameters does not touch the caller's
        // object. The list test relies on this when it sends one case's body four times.
        body.insert(QStringLiteral("token"), PrefKeys::token.get());
        body.insert(QStringLiteral("uid"), static_cast<double>(PrefKeys::userId.get()));
        // An empty `lang` leaves the key out altogether, which is a different request from one
        // that sends an empty text.
        if (!lang.isEmpty())
            body.insert(QStringLiteral("lang"), lang);
        QNetworkRequest request(QUrl(server->restBaseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json;Charset=UTF-8"));
        QNetworkReply* reply = m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        // A body that is not a JSON object becomes an empty envelope. Its "code" then reads as an
        // empty text, which fails the callers' comparison with "0".
        const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
        // The caller of QNetworkAccessManager owns the reply. It is deleted only after its bytes
        // have been read.
        delete reply;
        return envelope;
    }

    // The export is a plain GET, so the account and the language travel in the address and not in
    // a JSON body. The bytes are returned raw, including the three that come before the header
    // text.
    QByteArray download(const QString& path, const QString& lang)
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("uid"), QString::number(PrefKeys::userId.get()));
        query.addQueryItem(QStringLiteral("token"), PrefKeys::token.get());
        if (!lang.isEmpty())
            query.addQueryItem(QStringLiteral("lang"), lang);
        QUrl url(server->restBaseUrl() + path);
        url.setQuery(query);
        QNetworkReply* reply = m_network.get(QNetworkRequest(url));
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        const QByteArray body = reply->readAll();
        delete reply;
        return body;
    }

private:
    QNetworkAccessManager m_network;
};

// Each list is fetched without "lang" as the baseline, then with "zh", "en" and an unsupported
// language. The first, second and fourth must agree. The English one may differ only in the named
// word fields.
TEST_F(ListLanguage, EnglishRowsCarryEnglishWordsAndEverythingElseUnchanged)
{
    // Two algorithmic orders at the market price that start in an hour; one of them stopped with
    // its orders.
    const qint64 stockId = SeedQuotes::universe(server->universeSize()).codeById.begin().key();
    // Taken from the server's market clock, not the machine's. The format below drops the seconds:
    // at 14:20:35 the order runs from 15:20 to 16:20. The start lies ahead, so the order that is
    // not stopped is still waiting when the lists are fetched.
    const QDateTime start = server->livePrices().now().addSecs(3600);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject placed = post(QStringLiteral("ZadovodAvuVUD/algo/algoTrade"),
                                        {{"algoType", 1}, {"name", QString::number(stockId)}, {"num", "1000"}, {"tradeType", 2},
                                         {"priceType", 2}, {"startTime", start.toString("yyyy-MM-dd HH:mm")},
                                         {"endTime", start.addSecs(3600).toString("yyyy-MM-dd HH:mm")}},
                                        QString());
        // Stops the test on failure, because the stop request below needs the id that this reply
        // carries in "data".
        ASSERT_EQ(placed.value("code").toString(), QStringLiteral("0")) << list_language_test::dump(placed);
        // Only the second order is stopped, so the algorithmic list holds one waiting and one
        // terminated row and both sets of words can be checked.
        if (i == 1) {
            ASSERT_EQ(post(QStringLiteral("ZadovodAvuVUD/algo/algoStop"), {{"id", placed.value("data")}, {"stopType", 2}},
                           QString())
                          .value("code")
                          .toString(),
                      QStringLiteral("0"));
        }
    }

    // One row per list. `fields` serves twice: its texts are collected for the language check and
    // then removed for the comparison of everything else, so a translated field missing from it
    // makes that comparison fail.
    struct Case {
        const char* what;
        QString path;
        QJsonObject body;
        QStringList fields;        // the server's words in each row
        QStringList someEnglish;   // words that must show up in English rows
        QStringList moving = {};   // fields that change between two fetches
    };
    // In the algorithmic list "price" is a word field too: a market order shows the word "Market"
    // there, while a limit order shows a number, which must be the same in both languages.
    const Case cases[] = {
        {"positions", QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding"), {{"todayyk", 1}, {"ispush", 1}},
         {"openTypeStr"}, {"Buy", "Sell"}},
        {"orders", QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder"), {{"cancel", 1}, {"type", 1}},
         {"tradeFlagStr", "statusStr", "typeStr"}, {"Buy", "Placed", "Filled", "Canceled", "Rejected", "Normal"}},
        {"deals", QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal"), {}, {"tradeFlagStr"}, {"Buy", "Sell"}},
        {"deal summary", QStringLiteral("ZadovodAvuVUD/trade/getTradeTotal"), {}, {"tradeTypeName"}, {"Buy", "Sell"}},
        {"deposits", QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow"), {}, {"typestr", "statusStr"},
         {"Deposit", "Succeeded", "Rejected", "Crediting"}},
        {"fees", QStringLiteral("ZadovodAvuVUD/trade/queryTradeSxf"), {}, {"typestr", "statusStr"}, {"Fee"}},
        {"dividends", QStringLiteral("ZadovodAvuVUD/charge/queryCashFlowEquity"), {}, {"typestr", "statusStr"},
         {"Dividend", "Dividend Tax"}},
        {"transfers", QStringLiteral("ZadovodAvuVUD/charge/queryUserTransfer"), {}, {"typestr", "statusStr"},
         {"Internal Transfer", "Currency Exchange"}},
        {"financing", QStringLiteral("ZadovodAvuVUD/userApplyRecord/queryRecord"), {},
         {"status", "effectMonth", "renewalTypeStr"}, {"Active", "To Sign", "6 Months", "Auto Renewal", "Locked"}},
        {"option contracts", QStringLiteral("ZadovodAvuVUD/trade/getUsersOption"), {},
         {"statusStr", "structStr", "optionStyleStr", "timeLimit", "buySelldirection", "exerciseStyle"},
         {"Active", "Pending Review - New", "Vanilla Option", "American", "European", "3 Months", "Partial Exercise"}},
        {"statements", QStringLiteral("ZadovodAvuVUD/trade/querysettlement"), {}, {"name"},
         {"Monthly Statement", "Daily Statement"}},
        {"algorithmic orders", QStringLiteral("ZadovodAvuVUD/algo/algoQuery"), {{"algoType", 0}},
         {"tradeTypeName", "statusName", "priceTypeName", "price", "mark"},
         {"Sell", "Pending", "Term. & Cxl", "Market", "Terminated and cancelled by user"},
         // The seeded orders run on while the list is fetched four times.
         {"weiTuoRate", "cengJiaoRate", "status", "statusName"}},
        {"transfer accounts", QStringLiteral("ZadovodAvuVUD/organ/queryOrganList"), {}, {"name"},
         {"Securities Account", "Options Account", "Fund Account"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject unmarked = post(c.path, c.body, QString());
        const QJsonObject chinese = post(c.path, c.body, QStringLiteral("zh"));
        const QJsonObject english = post(c.path, c.body, QStringLiteral("en"));
        // Only "en" asks for English.
        const QJsonObject other = post(c.path, c.body, QStringLiteral("fr"));
        ASSERT_EQ(chinese.value("code").toString(), QStringLiteral("0"));
        // Compares whole envelopes, so code and message are covered along with the data. For a
        // list with no moving fields nothing is removed.
        const auto settled = [&c](const QJsonObject& envelope) { return list_language_test::dump(list_language_test::without(envelope, c.moving)); };
        EXPECT_EQ(settled(chinese), settled(unmarked));
        EXPECT_EQ(settled(other), settled(unmarked));
        // The message follows the language as well.
        EXPECT_EQ(english.value("msg").toString(), DevTexts::message(chinese.value("msg").toString(), DevTexts::Lang::English));

        const QJsonValue zhData = chinese.value("data");
        const QJsonValue enData = english.value("data");
        QStringList zhTexts;
        QStringList enTexts;
        // Moving fields are still collected here. An algorithmic order's "statusName" may change
        // between two fetches, but its English text must be free of Chinese all the same.
        list_language_test::collect(zhData, c.fields, &zhTexts);
        list_language_test::collect(enData, c.fields, &enTexts);
        // With nothing collected, the loop below would pass without checking a single text.
        ASSERT_FALSE(zhTexts.isEmpty());
        // Equal counts make index i mean the same field of the same row in both lists, and keep
        // at(i) within range.
        ASSERT_EQ(enTexts.size(), zhTexts.size());
        for (qsizetype i = 0; i < zhTexts.size(); ++i) {
            // The account owner in a transfer account's name is a person's name: it stays.
            const QString enWords = QString(enTexts.at(i)).remove(DevAccounts::kDemoRealName);
            EXPECT_FALSE(list_language_test::hasChinese(enWords)) << enTexts.at(i).toStdString();
            // A text without words (empty, or an algorithmic order's limit price) is the same in both.
            if (!list_language_test::hasChinese(zhTexts.at(i))) {
                EXPECT_EQ(enTexts.at(i), zhTexts.at(i));
            }
        }
        // Names (stocks, account owners), remarks, numbers and dates are the same in both.
        EXPECT_EQ(list_language_test::dump(list_language_test::without(enData, c.fields + c.moving)), list_language_test::dump(list_language_test::without(zhData, c.fields + c.moving)));
        // A word stands alone or ends a text built around data ("2024-01-05 Daily Statement").
        for (const QString& word : c.someEnglish)
            EXPECT_TRUE(std::any_of(enTexts.cbegin(), enTexts.cend(), [&](const QString& t) { return t.endsWith(word); }))
                << word.toStdString();
    }
}

// Calls DevTexts directly, without a request, to pin down where a word ends and data begins.
TEST_F(ListLanguage, ComposedTextsKeepTheirDataPart)
{
    // The rows come in near pairs. "1个月" needs the singular where "6个月" takes the plural. "李华
    // 证券账户" ends in a full account kind and is translated, while "李华 证券" does not and stays whole.
    // In "2025年11月月结单" the month is also rewritten, as 2025-11.
    const struct {
        const char* chinese;
        const char* english;
    } cases[] = {
        {"6个月", "6 Months"},
        {"1个月", "1 Month"},
        {"2025年11月月结单", "2025-11 Monthly Statement"},
        {"2025-11-03 日结单", "2025-11-03 Daily Statement"},
        {"李华 证券账户", "李华 Securities Account"},
        {"待审核-行权", "Pending Review - Exercise"},
        // Names and what a user wrote are data: a stock, a bank, a remark, a word inside a name.
        {"示范1号", "示范1号"},
        {"港岛银行", "港岛银行"},
        {"期权保证金", "期权保证金"},
        {"买入一号", "买入一号"},
        {"李华 证券", "李华 证券"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DevTexts::text(QString::fromUtf8(c.chinese), DevTexts::Lang::English), QString::fromUtf8(c.english))
            << c.chinese;
        // Asking for Chinese must hand back the input as it is, including the texts that do have
        // an English form.
        EXPECT_EQ(DevTexts::text(QString::fromUtf8(c.chinese), DevTexts::Lang::Chinese), QString::fromUtf8(c.chinese));
    }
}

TEST_F(ListLanguage, ExportFilesFollowTheLanguageOfTheirAddress)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/exportWeiTuo");
    // The first three bytes come before the header text and are cut off, so that the first piece
    // starts with the first column name.
    const QStringList chinese = QString::fromUtf8(download(path, QString()).mid(3)).split(QStringLiteral("\r\n"));
    const QStringList english = QString::fromUtf8(download(path, QStringLiteral("en")).mid(3)).split(QStringLiteral("\r\n"));
    // Ensures that there are lines after the header; otherwise the loop below would prove little.
    ASSERT_GT(chinese.size(), 3);
    ASSERT_EQ(english.size(), chinese.size());
    EXPECT_TRUE(chinese.first().startsWith(QStringLiteral("报单编号,名称,代码,币种,方向,状态")));
    EXPECT_EQ(english.first(), QStringLiteral("Order No.,Name,Code,Currency,Side,Status,Order Price,Order Qty,Filled Qty,"
                                              "Order Type,Avg Fill Price,Order Time,Last Fill Time"));
    for (qsizetype i = 1; i < english.size(); ++i) {
        // A plain split at commas. The column numbers below hold because no quoting is
        // interpreted, and a differing column count between the languages stops the test.
        const QStringList zh = chinese.at(i).split(QLatin1Char(','));
        const QStringList en = english.at(i).split(QLatin1Char(','));
        ASSERT_EQ(en.size(), zh.size()) << i;
        // The empty piece after a final line break splits into one column only. Column index 9 is
        // read below, so a row needs at least ten.
        if (en.size() < 10)
            continue;
        // The stock's name (column 2) stays; the side, status and order kind are English.
        EXPECT_EQ(en.at(1), zh.at(1));
        // Zero-based: in the header above, 4 is Side, 5 is Status and 9 is Order Type.
        for (const int column : {4, 5, 9})
            EXPECT_FALSE(list_language_test::hasChinese(en.at(column))) << en.at(column).toStdString();
        // The same row must be Chinese in the other file, which shows that the English side came
        // from the language asked for.
        EXPECT_TRUE(list_language_test::hasChinese(zh.at(4)));
    }
}

TEST_F(ListLanguage, TheClientInEnglishGetsEnglishRows)
{
    // The locale is a static setting of the Translator, shared with the tests that run later in
    // this process.
    Translator::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QObject context;
    std::optional<RespStockPositionList> positions;
    TradeInfoApi::getTradePositionList(&context, 1, [&](const RespStockPositionList& r) { positions = r; }, {}, false);
    const bool answered = waitUntil([&] { return positions.has_value(); });
    // Set back before the first ASSERT, since a failing ASSERT leaves the test at once and would
    // leave the English locale in place for later tests.
    Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
    ASSERT_TRUE(answered);
    ASSERT_FALSE(positions->data.isEmpty());
    for (const StockPositionInfo& p : positions->data)
        EXPECT_TRUE(p.openTypeStr == QLatin1String("Buy") || p.openTypeStr == QLatin1String("Sell"))
            << p.openTypeStr.toStdString();
}
