// The devserver as the client meets it: which routes want a live session, and the type of the
// envelope code each route writes. Everything goes through the client's own HTTP wrapper over
// loopback.
#include <gtest/gtest.h>

#include <optional>

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "seed_account.h"
#include "services/api/login_api.h"
#include "services/api/setting_api.h"
#include "services/api/trade_submit_api.h"
#include "support/test_support.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace session_test {

// Sends requests through the client's HTTP wrapper and API classes to a dev server in the same
// process, and checks how it treats sessions and envelope codes. The fixture turns each
// asynchronous call into a blocking one, and signIn stores a real token in the preferences. The
// wrapper takes the token from there, so a test changes its session by writing PrefKeys::token.
// Tests also reach into the server's own accounts and balances, to end a session or to see whether
// money moved. The code below is the server's answer to a session that is missing, unknown,
// expired or ended.
const QString kExpired = QStringLiteral("000002");

// Each helper starts a request and lets waitUntil run until a callback has filled an optional, so
// the tests can be read from top to bottom.
class DevServerSession : public DevServerTest {
protected:
    // The reply body of a POST through the client's wrapper, with the stored token.
    QJsonObject post(const QString& path, const ParamMap& params = {})
    {
        std::optional<QJsonValue> body;
        HttpManager::getInstance().post(server->restBaseUrl(), path, false, params, &context, [&](const QJsonValue& b) { body = b; });
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(waitUntil([&] { return body.has_value(); })) << path.toStdString();
        // With no reply this is an empty object, so the caller carries on and its own checks fail
        // too.
        return body.value_or(QJsonValue()).toObject();
    }
    // Sends no parameters, so a route that needs some may refuse for that reason; callers can only
    // tell whether the session was the obstacle.
    QString codeOf(const QString& path) { return BaseResponse::fromBody(post(path)).code; }

    // Signs the demo user in by password, as the login window does: the token goes to the preferences.
    void signIn()
    {
        std::optional<RespEmailLogin> ok;
        // The password goes out as its MD5 digest, not as plain text.
        LoginApi::userEmailLogin(&context, ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail, OBUtils::stringMD5(DevAccounts::kDemoPassword)),
                                 [&](const RespEmailLogin& r) { ok = r; }, {});
        // A failed ASSERT leaves only this helper; the calling test runs on without a stored
        // token.
        ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
        PrefKeys::token.set(ok->data.token);
        // A reply without a user id is stored as 0.
        PrefKeys::userId.set(ok->data.userId.value_or(0));
    }

    // GoogleTest builds a new fixture for each test, so no request shares its context with another
    // test.
    QObject context;
};

// Routes the client calls once signed in: trade records and rules, money movements, cards, the
// account area, the watch list and the settings.
const QStringList kSessionRoutes = {
    QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding"),
    QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder"),
    QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList"),
    QStringLiteral("ZadovodAvuVUD/trade/queryMinChange"),
    QStringLiteral("ZadovodAvuVUD/algo/algoTrade"),
    QStringLiteral("ZadovodAvuVUD/charge/withdrawal"),
    QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency"),
    QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest"),
    QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"),
    QStringLiteral("ZadovodAvuVUD/trade/querysettlement"),
    QStringLiteral("ZadovodAvuVUD/user/queryUsersBank"),
    QStringLiteral("ZadovodAvuVUD/user/unbundUserBank"),
    QStringLiteral("Customer/user/queryAreaList"),
    QStringLiteral("ZadovodAvuVUD/trade/getUsersOption"),
    QStringLiteral("ZadovodAvuVUD/userApplyRecord/queryRecord"),
    QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal"),
    QStringLiteral("ZadovodAvuVUD/trade/queryUserOptionalCommodity"),
    QStringLiteral("ZadovodAvuVUD/trade/queryCommodityOpenTime"),
    QStringLiteral("ZadovodAvuVUD/user/queryUserSub"),
    QStringLiteral("ZadovodAvuVUD/user/queryLoginTradeAccount"),
    QStringLiteral("ZadovodAvuVUD/sysnotice/query"),
};

}  // namespace session_test
}  // namespace

using session_test::DevServerSession;

TEST_F(DevServerSession, RoutesOfTheSignedInUserAnswerOnlyALiveSession)
{
    DevAccounts& accounts = DevAccounts::of(*server);
    // Both tokens are really issued by the server and then expired or ended, so they test more
    // than the lookup of an unknown text.
    const QString expired = accounts.startSession(DevAccounts::kDemoUserId);
    accounts.expireSessions(expired);
    const QString ended = accounts.startSession(DevAccounts::kDemoUserId);
    accounts.endSession(ended);
    // Four dead tokens against 21 routes make 84 requests, each of which must be refused for its
    // session.
    for (const QString& token : {QString(), QStringLiteral("made-up-token"), expired, ended}) {
        PrefKeys::token.set(token);
        // The requests carry no parameters, so this also shows that the session is checked before
        // the parameters; the other way round, a route could answer with a different code.
        for (const QString& path : session_test::kSessionRoutes)
            EXPECT_EQ(codeOf(path), session_test::kExpired) << path.toStdString() << " with token \"" << token.toStdString() << '"';
    }

    signIn();
    // Only "not expired" can be asked here: a withdrawal without parameters, for one, is still
    // refused, but for another reason.
    for (const QString& path : session_test::kSessionRoutes)
        EXPECT_NE(codeOf(path), session_test::kExpired) << path.toStdString();

    // An upload carries its token in the form, not in the body or the query.
    QTemporaryDir dir;
    // uploadImage takes a file name, so the picture has to exist on disk; the temporary directory
    // removes it at the end.
    QFile proof(dir.filePath(QStringLiteral("proof.jpg")));
    ASSERT_TRUE(proof.open(QIODevice::WriteOnly));
    proof.write("picture");
    // Closing flushes the buffered bytes, so the upload finds the full content.
    proof.close();
    const auto upload = [&] {
        std::optional<QJsonValue> body;
        HttpManager::getInstance().uploadImage(server->restBaseUrl(), QStringLiteral("ZadovodAvuVUD/upload/uploadFile"), proof.fileName(), {},
                                               &context, [&](const QJsonValue& b) { body = b; });
        EXPECT_TRUE(waitUntil([&] { return body.has_value(); }));
        return BaseResponse::fromBody(body.value_or(QJsonValue())).code;
    };
    EXPECT_EQ(upload(), QStringLiteral("0"));
    // Same file and same route as before, so the token alone explains the different answer.
    PrefKeys::token.set(QStringLiteral("made-up-token"));
    EXPECT_EQ(upload(), session_test::kExpired);
}

TEST_F(DevServerSession, AWithdrawalNeedsTheSessionAndEndsWithTheSignOut)
{
    // A reference into the server's own table and not a copy, so the checks below see what each
    // request did to the balance.
    double& balance = AccountSeed::of(*server).cash[AccountSeed::kSecuritiesAccountId][QStringLiteral("CNH")];
    const double before = balance;
    const ParamMap request{{QStringLiteral("accountNo"), AccountSeed::kAccountNo},
                           {QStringLiteral("money"), QStringLiteral("1000")},
                           {QStringLiteral("bankId"), 601},
                           {QStringLiteral("currency"), QStringLiteral("CNH")}};
    // Success and failure write to the same optional, so the returned message alone tells how the
    // request ended.
    const auto withdraw = [&] {
        std::optional<QString> outcome;
        TradeSubmitApi::cash(&context, request, [&](const BaseResponse& r) { outcome = r.msg; },
                             [&](const BaseResponse& r) { outcome = r.msg; });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(QString());
    };

    PrefKeys::token.set(QStringLiteral("made-up-token"));
    EXPECT_EQ(withdraw(), QStringLiteral("Your session has expired, please sign in again"));
    // The message alone would not show that the money stayed where it was.
    EXPECT_DOUBLE_EQ(balance, before);

    signIn();
    EXPECT_EQ(withdraw(), QStringLiteral("Withdrawal request submitted"));
    EXPECT_DOUBLE_EQ(balance, before - 1000);

    bool signedOut = false;
    // The sign-out is awaited before the next withdrawal, because otherwise the two requests could
    // overtake each other.
    SettingApi::logoutAccount(&context, [&](const BaseResponse& r) { signedOut = r.isOk(); }, {});
    ASSERT_TRUE(waitUntil([&] { return signedOut; }));
    EXPECT_EQ(withdraw(), QStringLiteral("Your session has expired, please sign in again"));
    // Only the one accepted withdrawal of 1000 is missing; the attempt after signing out took
    // nothing more.
    EXPECT_DOUBLE_EQ(balance, before - 1000);
}

TEST_F(DevServerSession, StartUpAndLoginWindowRoutesNeedNoSession)
{
    // An empty token makes sure that no session helps these routes along.
    PrefKeys::token.set(QString());
    for (const char* path : {"ZadovodAvuVUD/stock/index", "ZadovodAvuVUD/trade/queryMarkets", "ZadovodAvuVUD/trade/queryRate",
                             "ZadovodAvuVUD/version/queryAppVersion", "ZadovodAvuVUD/user/sendMessage",
                             "ZadovodAvuVUD/users/resetLoginPasswd", "ZadovodAvuVUD/user/userLogin"}) {
        const QString code = codeOf(QString::fromLatin1(path));
        EXPECT_NE(code, session_test::kExpired) << path;
        // A request that failed in the client would also differ from the expired code and pass the
        // check above, so this one demands a real answer from the server.
        EXPECT_NE(code, BaseResponse::kClientFailureCode) << path;
    }
}

TEST_F(DevServerSession, EachRouteWritesItsCodeAsItsReplyModelTypesIt)
{
    // Some routes in the table want a session; without one they would answer with the expired code
    // and never reach the replies meant here.
    signIn();
    // The REST routes write their code as a text: on success, on refusal, and with empty data.
    struct Case {
        const char* path;
        ParamMap params;
    };
    const QList<Case> texts = {
        {"ZadovodAvuVUD/user/queryLoginTradeAccount", {}},
        {"ZadovodAvuVUD/user/queryUserSub", {}},
        {"ZadovodAvuVUD/version/queryAppVersion", {}},
        {"ZadovodAvuVUD/stock/index", {}},
        {"ZadovodAvuVUD/sysnotice/query", {{QStringLiteral("state"), 1}}},  // no read notice: no data
        {"ZadovodAvuVUD/trade/getTradeTotal", {{QStringLiteral("startTime"), QStringLiteral("2001-01-01")},
                                               {QStringLiteral("endTime"), QStringLiteral("2001-01-02")}}},
        {"ZadovodAvuVUD/trade/queryRqList", {}},
        {"ZadovodAvuVUD/charge/queryUserCashFlow", {}},
        {"ZadovodAvuVUD/trade/queryMinChange", {{QStringLiteral("id"), QStringLiteral("999")}}},  // no such stock: refused
        {"ZadovodAvuVUD/charge/withdrawal", {}},                                                 // refused
    };
    for (const Case& c : texts) {
        // Looks at the raw body, because BaseResponse holds its code as text and would hide the
        // type the server wrote.
        const QJsonValue code = post(QString::fromLatin1(c.path), c.params).value(QStringLiteral("code"));
        EXPECT_TRUE(code.isString()) << c.path;
    }
    const QJsonObject login = post(QStringLiteral("ZadovodAvuVUD/user/userLogin"),
                                   {{QStringLiteral("email"), DevAccounts::kDemoMail},
                                    {QStringLiteral("login_type"), 2},
                                    {QStringLiteral("captcha"), QStringLiteral("wrong")}});
    // Compared as a JSON value, so the number 100012 would not pass for the text "100012".
    EXPECT_EQ(login.value(QStringLiteral("code")), QJsonValue(QStringLiteral("100012")));

    // The quote server: the snapshot and the index replies carry a number, the charts a text.
    struct Quote {
        const char* path;
        ParamMap query;
        bool number;
    };
    // The candle route appears twice, with a known and an unknown contract, since the type must
    // not depend on whether there is data.
    const QList<Quote> quoteCases = {
        {"HqQueryApi/GetTick", {{QStringLiteral("contractNo"), QStringLiteral("00001,")}}, true},
        {"HqQueryApi/GetStockMainMsg", {}, true},
        {"HqQueryApi/GetCurrentKline", {{QStringLiteral("contractNo"), QStringLiteral("00001")}, {QStringLiteral("klineType"), 24}}, false},
        {"HqQueryApi/GetCurrentKline", {{QStringLiteral("contractNo"), QStringLiteral("NOSUCH")}}, false},
        {"HqQueryApi/GetCurrentFenShi", {{QStringLiteral("contractNo"), QStringLiteral("00001")}}, false},
    };
    for (const Quote& c : quoteCases) {
        std::optional<QJsonValue> body;
        // The quote server has its own base address and is asked with GET, so the fixture's post
        // helper does not fit.
        HttpManager::getInstance()
            .get(server->quoteBaseUrl(), QString::fromLatin1(c.path), false, c.query, HttpManager::ReplyType::Json, &context,
                 [&](const QJsonValue& b) { body = b; });
        // ASSERT this time, as the next line dereferences body.
        ASSERT_TRUE(waitUntil([&] { return body.has_value(); })) << c.path;
        const QJsonValue code = body->toObject().value(QStringLiteral("code"));
        EXPECT_EQ(code.isDouble(), c.number) << c.path;
        // Both types are checked: a missing code is neither a number nor a text, and the line
        // above alone would let it pass for the charts.
        EXPECT_EQ(code.isString(), !c.number) << c.path;
    }
}
