// What the request log of a run shows of real endpoint calls: account numbers and tokens masked
// wherever they sit, and replies that do not fit their model reported with their reason while the
// user gets a translated text.
#include <gtest/gtest.h>

#include <optional>

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "seed_account.h"
#include "services/api/api_call.h"
#include "services/api/login_api.h"
#include "services/api/mine_api.h"
#include "services/api/trade_info_api.h"
#include "support/test_support.h"
#include "utils/database/db_manager.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/translation/translator.h"

namespace {
namespace reply_log_test {

// Fixture for tests that send calls through the API classes to the development server, signed in
// as the demo user. Each test opens a RunLogFile before its calls, waits until the callbacks have
// filled its local variables, and only then reads the log text. The caller's result and the log
// are checked separately, because masking may change only what is logged.
class ReplyLogTest : public DevServerTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the sign-in builds on what it prepares.
        DevServerTest::SetUp();
        signInDemo();
    }
    // Passed as the context of each call. As a member it outlives the locals that the callbacks
    // capture by reference, so the tests wait for their replies before they return.
    QObject context;
};

// Builds a field the way the log prints it, with a space on both sides of the colon: key account
// and value 123 give "account" : "123". Only string values match.
QString shownAs(const QString& key, const QString& value)
{
    return QStringLiteral("\"%1\" : \"%2\"").arg(key, value);
}

}  // namespace reply_log_test
}  // namespace

using reply_log_test::ReplyLogTest;

TEST_F(ReplyLogTest, TradeAccountNumbersAreMaskedInRequestsAndReplies)
{
    const QString account = DevAccounts::kDemoAccount;
    RunLogFile log;
    std::optional<RespEmailLogin> user;
    LoginApi::userEmailLogin(&context, ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail, OBUtils::stringMD5(DevAccounts::kDemoPassword)),
                             [&](const RespEmailLogin& r) { user = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return user.has_value(); }));
    // The calls below need the stored session, so a failed save stops the test here.
    ASSERT_GT(DBManager::getInstance().saveUser(*user), 0);  // stores the session's token

    // The trade-account login and the trade-password reset send it as "account".
    bool signedIn = false;
    LoginApi::userAccountLogin(&context, ReqAccountLogin::withDigest(account, OBUtils::stringMD5(DevAccounts::kDemoTradePassword)),
                               [&](const RespAccountLogin&) { signedIn = true; }, {});
    bool refused = false;
    // The success callback is empty and only the failure callback sets the flag. If the reset were
    // accepted, the wait below would fail.
    LoginApi::resetTradePwd(&context, ParamMap{{QStringLiteral("mail"), DevAccounts::kDemoMail},
                                     {QStringLiteral("code"), QStringLiteral("000000")},
                                     {QStringLiteral("account"), account},
                                     {QStringLiteral("passwd"), QStringLiteral("1")},
                                     {QStringLiteral("retPasswd"), QStringLiteral("1")}},
                            {}, [&](const BaseResponse&) { refused = true; });
    // Asset replies carry it as "accountno"; capital-flow rows name both sides of a transfer.
    bool assets = false;
    TradeInfoApi::getTradeInfo(&context, [&](const RespUnitAsset&) { assets = true; }, {}, false);
    std::optional<RespFundDetails> transfers;
    MineApi::queryCashFlow(&context, {{QStringLiteral("startDate"), QDate::currentDate().addDays(-90).toString(Qt::ISODate)},
                            {QStringLiteral("endDate"), QDate::currentDate().toString(Qt::ISODate)},
                            {QStringLiteral("type"), 27}},
                           [&](const RespFundDetails& r) { transfers = r; }, {});
    // The four calls run without waiting for one another, so the log is complete only when each
    // flag is set.
    ASSERT_TRUE(waitUntil([&] { return signedIn && refused && assets && transfers; }));
    // Guards the access to the first row below.
    ASSERT_FALSE(transfers->data.isEmpty());
    EXPECT_EQ(transfers->data[0].sourceAccount, AccountSeed::kSecuritiesAccountId);  // the caller still gets it

    const QString text = log.text();
    EXPECT_FALSE(text.contains(account)) << "the trade account number is printed";
    // Finding each key with the mask proves that the field was logged at all; without this, an
    // empty log would pass the check above.
    for (const QString& key : {QStringLiteral("account"), QStringLiteral("accountno"), QStringLiteral("accountNo"),
                               QStringLiteral("sourceAccount"), QStringLiteral("targetAccount")})
        EXPECT_TRUE(text.contains(reply_log_test::shownAs(key, HttpLogInterceptor::kMask))) << key.toStdString();
    // Narrower than the check on the demo account: the number is rejected only as the value of
    // this key, not wherever its digits occur.
    EXPECT_FALSE(text.contains(reply_log_test::shownAs(QStringLiteral("sourceAccount"), AccountSeed::kSecuritiesAccountId)));
    EXPECT_FALSE(text.contains(reply_log_test::shownAs(QStringLiteral("targetAccount"), QStringLiteral("88002"))));
}

TEST_F(ReplyLogTest, SecretsInsideJsonTextValuesAreMasked)
{
    // A login reply whose data is a JSON text, one with a JSON text inside that, and a text that
    // only looks like JSON: none may show the token or the account.
    const QString inner = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("token"), QStringLiteral("DEEP-TOKEN-3")}})
                                                .toJson(QJsonDocument::Compact));
    // userId is the harmless field that must survive the masking; the other three each hold
    // something to hide, profile one level deeper.
    const QJsonObject data{{QStringLiteral("token"), QStringLiteral("TEXT-TOKEN-1")},
                           {QStringLiteral("accountNo"), QStringLiteral("80012345")},
                           {QStringLiteral("profile"), inner},
                           {QStringLiteral("userId"), 42}};
    const QString dataText = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    server->addRestRoute(QStringLiteral("dev/textlogin"), [&](const HttpRequest&) {
        // The note has an opening brace but no closing one, so it cannot be parsed as JSON and its
        // token must be masked as plain text.
        return DevServer::json({{QStringLiteral("code"), 0},
                                {QStringLiteral("data"), dataText},
                                {QStringLiteral("note"), QStringLiteral(R"(cut {"token":"CUT-TOKEN-2", "x)")}});
    });
    RunLogFile log;
    std::optional<BaseResponse> reply;
    ApiCall::post<BaseResponse>(&context, QStringLiteral("dev/textlogin"), false, {}, ApiCall::envelope, [&](const BaseResponse& r) { reply = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->data.toString(), dataText);  // the caller gets the text as it came

    const QString text = log.text();
    for (const char* secret : {"TEXT-TOKEN-1", "DEEP-TOKEN-3", "CUT-TOKEN-2", "80012345"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
    // Inside dataText the quotes of profile are escaped once, so {"token":"DEEP-TOKEN-3"} stands
    // there as {\"token\":\"DEEP-TOKEN-3\"}. The key must remain and only the value change. The
    // mask is spelt out here, so a change to kMask has to be repeated in this line.
    EXPECT_TRUE(text.contains(QStringLiteral(R"(\"token\":\"******\")")));
    EXPECT_TRUE(text.contains(QStringLiteral(R"("userId":42)")));  // the rest is still there to read
}

TEST_F(ReplyLogTest, AReplyThatDoesNotFitShowsATranslatedTextAndLogsTheReason)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow");
    struct Case {
        const char* name;
        QByteArray body;
        QString reason;  // the technical reason, in the log only
    };
    // The first body is a proper envelope with code 0 whose row cannot be read; the second is
    // valid JSON but has no envelope. They fail at different stages and so log different reasons.
    const QList<Case> cases = {
        {"a row without its kind", R"({"code":0,"msg":"","data":[{"type":"deposit"}]})", QStringLiteral("does not fit")},
        {"a list, not an envelope", R"([1,2,3])", QStringLiteral("the reply is a list, not an envelope")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass registers the same path again and relies on the newest handler answering. The
        // handler keeps its own copy of the body.
        server->addRestRoute(path, [body = c.body](const HttpRequest&) {
            HttpResponse r;
            r.body = body;
            return r;
        });
        RunLogFile log;
        std::optional<BaseResponse> failed;
        MineApi::queryCashFlow(&context, {}, [](const RespFundDetails&) { ADD_FAILURE(); },
                               [&](const BaseResponse& e) { failed = e; });
        ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
        // The first body carries code 0, so this code must come from the client and not from the
        // reply.
        EXPECT_EQ(failed->code, BaseResponse::kClientFailureCode);
        EXPECT_EQ(failed->msg, QStringLiteral("服务器返回的数据无法读取，请稍后重试"));
        // Must hold before the next checks mean anything: a QString contains the empty string, so
        // an empty detail would fail the next line and pass the last one of the loop.
        EXPECT_FALSE(failed->detail.isEmpty());
        EXPECT_FALSE(failed->msg.contains(failed->detail));
        EXPECT_FALSE(overlay.loading);

        const QString line = QStringLiteral("The reply of %1").arg(path);
        const QString text = log.text();
        // Stops here if the line is missing, because indexOf would then give -1 and the next check
        // would read the start of the log instead.
        ASSERT_TRUE(text.contains(line)) << text.toStdString();
        // Cuts the text from the match to the next line break, so the reason must stand on the
        // same line as the path.
        EXPECT_TRUE(text.mid(text.indexOf(line)).section(QLatin1Char('\n'), 0, 0).contains(c.reason));
        EXPECT_TRUE(text.contains(failed->detail));
    }

    // In English the user reads English.
    const QLocale previous;
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    std::optional<BaseResponse> failed;
    // The handler from the last pass is still registered, so this call gets the list body again.
    MineApi::queryCashFlow(&context, {}, {}, [&](const BaseResponse& e) { failed = e; });
    const bool arrived = waitUntil([&] { return failed.has_value(); });
    // The locale is put back before the assertion, which leaves the test at once on failure and
    // would otherwise leave later tests in English. It happens after the wait, so the reply is
    // handled while English is set.
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    QLocale::setDefault(previous);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(failed->msg, QStringLiteral("The server's reply could not be read. Please try again later."));
}
