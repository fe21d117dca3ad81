// The devserver's side of the main window's session: positions, assets, snapshots, fills and the
// quote feed all priced by one walk, the quote entitlement per user and the reminder controls.
#include <gtest/gtest.h>

#include <cmath>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QUrlQuery>

#include "dev_accounts.h"
#include "live_prices.h"
#include "quote_feed_publisher.h"
#include "seed_quotes.h"
#include "services/bean/order_rule_models.h"
#include "support/test_support.h"
#include "trade_server.h"

namespace {
namespace session_seed_test {

// Talks to one development server in two ways, by REST calls and by its C++ objects, and checks
// that both give the same answers. A REST call goes through rest, which adds the token, and then
// send, which waits for the reply; positions and hkdAsset pick their part out of the answer.
// Tokens come from sessions started directly in DevAccounts. The answers are JSON snapshots, so a
// test that moves prices through livePrices must ask again to see the effect. The order is always
// read, change, read again.
class SessionSeedTest : public DevServerTest {
protected:
    // The body pointer picks the method: a null pointer sends a GET, anything else a POST of that
    // JSON. A reply that is late or is no JSON object does not stop the caller: the wait only
    // records a failure, and an empty object comes back, whose fields read as 0 or empty text.
    QJsonObject send(const QUrl& url, const QJsonObject* body)
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = body ? network.post(request, QJsonDocument(*body).toJson()) : network.get(request);
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); })) << url.toString().toStdString();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        // The caller owns a finished reply, and the fixture's manager lives for the whole test, so
        // replies would pile up without this. The bytes were already copied by readAll.
        reply->deleteLater();
        return answer;
    }
    // A REST call of the user of `token`.
    QJsonObject rest(const QString& path, QJsonObject body = {}, const QString& token = QString())
    {
        // Without a token the field is left out altogether, as the dev/user calls need. The body
        // came by value, so a caller can send the same object again, as the reminder test does
        // with its login.
        if (!token.isEmpty())
            body.insert(QStringLiteral("token"), token);
        // The address is never null here, so even a call with an empty body is a POST.
        return send(QUrl(server->restBaseUrl() + path), &body);
    }
    QJsonArray positions(const QString& token)
    {
        return rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding"), {}, token).value(QStringLiteral("data")).toArray();
    }
    // Gives the first HKD entry, or an empty object when there is none. Totals of an empty object
    // read as 0 both before and after a price move, so the inequality checks below would fail
    // rather than pass by accident.
    QJsonObject hkdAsset(const QString& token)
    {
        for (const QJsonValue& a : rest(QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList"), {}, token)
                                       .value(QStringLiteral("data"))
                                       .toArray()) {
            if (a.toObject().value(QStringLiteral("currency")).toString() == QStringLiteral("HKD"))
                return a.toObject();
        }
        return {};
    }
    // Each call starts a session, so a test that makes several requests as one user keeps the
    // token in a variable.
    QString demoToken() { return DevAccounts::of(*server).startSession(DevAccounts::kDemoUserId); }

    QNetworkAccessManager network;
};

TEST_F(SessionSeedTest, PositionsAreLongAndShortInThreeCurrencies)
{
    const QJsonArray held = positions(demoToken());
    // Sets drop duplicates: the test fixes which currencies and sides occur, not how many
    // positions there are.
    QSet<QString> currencies;
    QSet<int> sides;
    for (const QJsonValue& v : held) {
        currencies.insert(v.toObject().value(QStringLiteral("currency")).toString());
        sides.insert(v.toObject().value(QStringLiteral("openType")).toInt());
    }
    // Equality works in both directions: a missing currency fails, and so does a fourth one. An
    // empty holding fails here too, so the loop over held stocks further down cannot pass by
    // having nothing to check.
    EXPECT_EQ(currencies, (QSet<QString>{QStringLiteral("HKD"), QStringLiteral("CNY"), QStringLiteral("USD")}));
    EXPECT_EQ(sides, (QSet<int>{1, 2}));

    // The feed publishes the index bar's indexes and every held stock.
    const QStringList published = QuoteFeedPublisher::of(server.get())->instruments();
    // The universe is asked for at this server's own size, so that its indexes are the ones this
    // server was seeded with.
    for (const QJsonObject& index : SeedQuotes::universe(server->universeSize()).indexes)
        EXPECT_TRUE(published.contains(index.value(QStringLiteral("innerCode")).toString()));
    for (const QJsonValue& v : held)
        EXPECT_TRUE(published.contains(v.toObject().value(QStringLiteral("innerCode")).toString()));
}

TEST_F(SessionSeedTest, EveryChannelShowsThePriceTheFeedSent)
{
    const QString token = demoToken();
    const QJsonObject first = positions(token).at(0).toObject();
    const QString code = first.value(QStringLiteral("innerCode")).toString();
    // Must be read before the walk moves, since it is the baseline for the two inequality checks
    // on the assets.
    const QJsonObject assetBefore = hkdAsset(token);

    // The feed moves the stock until its price differs from the seeded one.
    LivePrices& prices = server->livePrices();
    HqMsg::YsHqInfo quote;
    // The test on i forces a first quote, because a default quote has price 0 and would already
    // look different. With a seeded price of 50.00 and quotes of 50.00 and then 50.05, the loop
    // stops after two quotes and keeps the second. The cap of 200 ends a walk that never moves,
    // which the assertion below then reports.
    for (int i = 0; i < 200 && (i == 0 || quote.qlastprice() == first.value(QStringLiteral("currentPrice")).toDouble()); ++i)
        quote = prices.nextQuote(code);
    // No further quote may be drawn from here on: the checks below compare the server's current
    // state with this last one.
    const double last = quote.qlastprice();
    ASSERT_NE(last, first.value(QStringLiteral("currentPrice")).toDouble());

    // The position and the assets follow it.
    const QJsonObject moved = positions(token).at(0).toObject();
    EXPECT_DOUBLE_EQ(moved.value(QStringLiteral("currentPrice")).toDouble(), last);
    const double count = moved.value(QStringLiteral("holdCount")).toDouble();
    // A total rounded to hundredths is at most 0.005 away from the exact product, hence the
    // tolerance.
    EXPECT_NEAR(moved.value(QStringLiteral("totalValue")).toDouble(), last * count, 0.005);
    const QJsonObject assetAfter = hkdAsset(token);
    EXPECT_NE(assetAfter.value(QStringLiteral("totalValue")).toDouble(), assetBefore.value(QStringLiteral("totalValue")).toDouble());
    EXPECT_NE(assetAfter.value(QStringLiteral("holdyk")).toDouble(), assetBefore.value(QStringLiteral("holdyk")).toDouble());

    // The snapshot shows the same price, and the feed's book is the snapshot's.
    QUrl tickUrl(server->quoteBaseUrl() + QStringLiteral("HqQueryApi/GetTick"));
    tickUrl.setQuery(QUrlQuery{{QStringLiteral("contractNo"), code}});
    // The null body makes this a GET, with the code passed in the query string instead of in JSON.
    const QJsonObject tick = send(tickUrl, nullptr).value(QStringLiteral("data")).toArray().at(0).toObject();
    EXPECT_DOUBLE_EQ(tick.value(QStringLiteral("QLastPrice")).toDouble(), last);
    // Reading element 0 of an empty repeated field is an error in protobuf, so the test stops here
    // if the quote has no bid.
    ASSERT_GE(quote.qbidprice_size(), 1);
    EXPECT_DOUBLE_EQ(tick.value(QStringLiteral("QBidPrice")).toArray().at(0).toDouble(), quote.qbidprice(0));
    EXPECT_DOUBLE_EQ(tick.value(QStringLiteral("QAskPrice")).toArray().at(0).toDouble(), quote.qaskprice(0));

    // The trading server fills against that book.
    const auto book = TradeServer::of(*server)->quoteOf(first.value(QStringLiteral("stockId")).toInteger());
    ASSERT_TRUE(book.has_value());
    EXPECT_DOUBLE_EQ(book->bid, quote.qbidprice(0));
    EXPECT_DOUBLE_EQ(book->ask, quote.qaskprice(0));
    // The last price may equal the bid but lies strictly below the ask. With a last price of
    // 10.00, a bid of 10.00 passes and an ask of 10.00 does not.
    EXPECT_LE(book->bid, last);
    EXPECT_GT(book->ask, last);
}

TEST_F(SessionSeedTest, TheWalkStaysOnPriceStepsWithinTheDaysLimits)
{
    LivePrices& prices = server->livePrices();
    // An index is no order's price: it has no price steps of its own and moves in hundredths.
    QSet<QString> indexes;
    for (const QJsonObject& index : SeedQuotes::universe(server->universeSize()).indexes)
        indexes.insert(index.value(QStringLiteral("innerCode")).toString());
    // Counts the indexes met among the instruments. Compared with the full set at the end, it
    // proves that the branch for hundredths ran for each of them.
    int indexesSeen = 0;
    for (const QString& code : QuoteFeedPublisher::of(server.get())->instruments()) {
        const bool isIndex = indexes.contains(code);
        indexesSeen += isIndex ? 1 : 0;
        // The quotes continue one walk, so 300 of them give the price room to drift towards a
        // limit or into another price band.
        for (int i = 0; i < 300; ++i) {
            const HqMsg::YsHqInfo q = prices.nextQuote(code);
            ASSERT_GE(q.qlastprice(), q.qlimitdownprice()) << code.toStdString();
            ASSERT_LE(q.qlastprice(), q.qlimitupprice()) << code.toStdString();
            ASSERT_LE(q.qbidprice(0), q.qlastprice()) << code.toStdString();
            ASSERT_GT(q.qaskprice(0), q.qlastprice()) << code.toStdString();
            // The stock's type selects the table of price bands in which the step is looked up.
            const int type = prices.stock(code).value(QStringLiteral("type")).toInt();
            // The step is looked up again for each quote, since it depends on the price just
            // reached. A price that no band covers becomes 0, which the next assertion catches
            // before it is used as a divisor.
            const double step = isIndex ? 0.01
                                        : MinChangeModel::getMinChangeResult(q.qlastprice(), SeedQuotes::priceBands(type)).value_or(0);
            ASSERT_GT(step, 0);
            const double steps = q.qlastprice() / step;
            // A price on the grid is a whole number of steps: 12.34 at a step of 0.02 makes 617,
            // while 12.35 makes 617.5 and fails. The tolerance absorbs the error of decimal
            // fractions held in binary.
            ASSERT_NEAR(steps, std::round(steps), 1e-6) << code.toStdString() << " " << q.qlastprice();
        }
        // After the moves, the bare price and the one written into the stock's record must still
        // agree.
        EXPECT_DOUBLE_EQ(prices.lastPrice(code), prices.priced(prices.stock(code)).value(QStringLiteral("lastPrice")).toDouble());
    }
    EXPECT_EQ(indexesSeen, indexes.size());
    // A code the universe lacks makes no quote.
    EXPECT_TRUE(prices.nextQuote(QStringLiteral("NOPE")).contractno1().empty());
}

TEST_F(SessionSeedTest, QuoteEntitlementPerUserAndItsControl)
{
    const QString demo = demoToken();
    const QString plain = DevAccounts::of(*server).startSession(DevAccounts::kPlainUserId);
    // An answer without data or without the field reads as 0, which none of the expectations below
    // accepts.
    const auto open = [&](const QString& token) {
        return rest(QStringLiteral("ZadovodAvuVUD/user/queryUserSub"), {}, token)
            .value(QStringLiteral("data"))
            .toObject()
            .value(QStringLiteral("open"))
            .toInt();
    };
    EXPECT_EQ(open(demo), 1);   // delayed
    EXPECT_EQ(open(plain), 3);  // real-time
    // The control finds the user by mail and takes no token. The next query uses the session
    // opened earlier, so the change has to reach a session already running.
    rest(QStringLiteral("dev/user"), {{QStringLiteral("email"), DevAccounts::kDemoMail}, {QStringLiteral("quoteOpen"), 2}});
    EXPECT_EQ(open(demo), 2);
    // Without a session there is no entitlement to tell.
    EXPECT_EQ(rest(QStringLiteral("ZadovodAvuVUD/user/queryUserSub"), {}, QStringLiteral("nobody")).value(QStringLiteral("code")).toString(),
              QStringLiteral("000002"));
}

TEST_F(SessionSeedTest, RemindersAreSetThroughTheDevControl)
{
    const QString token = demoToken();
    // The password travels as the lower-case hex text of its MD5 digest, not as plain text.
    const QJsonObject tradeLogin{{QStringLiteral("type"), 3},
                                 {QStringLiteral("account"), DevAccounts::kDemoAccount},
                                 {QStringLiteral("pwd"), QString::fromLatin1(QCryptographicHash::hash(DevAccounts::kDemoTradePassword.toUtf8(),
                                                                                                         QCryptographicHash::Md5)
                                                                                 .toHex())}};
    // Logs in anew at each call, because the reminder fields are read from the login's reply and
    // an earlier reply would not show a later change.
    const auto accountLogin = [&] {
        return rest(QStringLiteral("ZadovodAvuVUD/user/loginByTradeAccount"), tradeLogin, token).value(QStringLiteral("data")).toObject();
    };
    // Establishes that the flag is off to begin with, so the 1 seen later can only come from the
    // control.
    EXPECT_EQ(accountLogin().value(QStringLiteral("expireRemind")).toInt(), 0);

    // One request sets both groups of fields: the expiry ones are checked in the trade login's
    // reply, the annual ones in the user's own record.
    const QJsonObject set = rest(QStringLiteral("dev/user"), {{QStringLiteral("email"), DevAccounts::kDemoMail},
                                                               {QStringLiteral("expireRemind"), 1},
                                                               {QStringLiteral("expireDate"), QStringLiteral("2026-05-31")},
                                                               {QStringLiteral("applyId"), 7004},
                                                               {QStringLiteral("annualState"), 2},
                                                               {QStringLiteral("annualMark"), QStringLiteral("请更新职业信息")}});
    EXPECT_EQ(set.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    const QJsonObject login = accountLogin();
    EXPECT_EQ(login.value(QStringLiteral("expireRemind")).toInt(), 1);
    EXPECT_EQ(login.value(QStringLiteral("expireDate")).toString(), QStringLiteral("2026-05-31"));
    EXPECT_EQ(login.value(QStringLiteral("applyId")).toInteger(), 7004);
    // Dereferencing the lookup needs a user with this mail; the control has just accepted the same
    // address.
    const QJsonObject user = DevAccounts::of(*server).userJson(*DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail), token);
    EXPECT_EQ(user.value(QStringLiteral("annualState")).toInteger(), 2);
    EXPECT_EQ(user.value(QStringLiteral("annualMark")).toString(), QStringLiteral("请更新职业信息"));

    // An address that belongs to no user is answered with code 1, as opposed to the 0 above.
    EXPECT_EQ(rest(QStringLiteral("dev/user"), {{QStringLiteral("email"), QStringLiteral("who@nowhere.test")}})
                  .value(QStringLiteral("code"))
                  .toString(),
              QStringLiteral("1"));
}

TEST_F(SessionSeedTest, TheDemoUserHasAnUnreadNotice)
{
    // The page size of 1 caps the list, so finding one entry means at least one such notice, not
    // exactly one.
    const QJsonObject reply = rest(QStringLiteral("ZadovodAvuVUD/sysnotice/query"),
                                   {{QStringLiteral("start"), 0}, {QStringLiteral("size"), 1}, {QStringLiteral("state"), 2}}, demoToken());
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // Accepts both shapes of data, a bare array or an object holding the array under list.
    const QJsonArray list = data.isArray() ? data.toArray() : data.toObject().value(QStringLiteral("list")).toArray();
    EXPECT_EQ(list.size(), 1) << QJsonDocument(reply).toJson().toStdString();
}

}  // namespace session_seed_test
}  // namespace
