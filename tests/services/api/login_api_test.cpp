/*
 * Runs the e-mail login, trade-account login, session and password-reset calls against the dev
 * server, checking the bytes sent, the reply delivered, the log written and that secrets stay out
 * of the captured console. The fixture's emailLogin() turns the callback API into a waiting call
 * that returns an Outcome, and signInDemo() also stores that reply through DBManager. Tests that
 * need a session call signInDemo() first. The server's accounts, reached through
 * DevAccounts::of(*server), are shared state: tests read mailed codes there, grant automatic login
 * or end sessions.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "services/api/common_api.h"
#include "services/api/login_api.h"
#include "support/test_support.h"
#include "utils/database/db_manager.h"
#include "utils/database/file_helpers.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace login_api_test {

// TEST_F builds a class name from the fixture's name and so needs a plain identifier. That is why
// the using-declaration after the namespace brings this class out.
class LoginApiTest : public DevServerTest {
protected:
    // The body of the last request to `path`, as it went over the wire.
    QByteArray lastBody(const QString& path) const { return server->lastRequest(path).body; }

    // Holds whichever callback ran. Both optionals stay empty if neither did, so tests assert the
    // one they expect before they read it.
    struct Outcome {
        std::optional<RespEmailLogin> ok;
        std::optional<BaseResponse> failed;
        // The log file as it stood while the callback was running. A line found here was written
        // before the callback was called, not after it.
        QString logAtCallback;
        bool done() const { return ok || failed; }
    };

    // Waits for one of the two callbacks, so a test can treat the login as an ordinary call. The
    // callbacks write into locals of this function, which is why it waits before it returns.
    Outcome emailLogin(const ReqEmailLogin& request)
    {
        Outcome out;
        QObject context;
        LoginApi::userEmailLogin(&context, request,
            [&](const RespEmailLogin& r) {
                // Read as the first step inside the callback; reading the file after the wait
                // could pick up lines written later.
                out.logAtCallback = logFileText();
                out.ok = r;
            },
            [&](const BaseResponse& e) {
                out.logAtCallback = logFileText();
                out.failed = e;
            });
        // EXPECT, because a function that returns a value cannot use ASSERT. After a timeout the
        // returned Outcome is empty and the caller's own ASSERT ends the test.
        EXPECT_TRUE(waitUntil([&] { return out.done(); }));
        return out;
    }

    // Signs the demo user in by password and stores the reply, as the login window does.
    void signInDemo()
    {
        // The request takes the MD5 digest of the password, not the password itself; the hashing
        // is the caller's job.
        const Outcome out = emailLogin(ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail, OBUtils::stringMD5(DevAccounts::kDemoPassword)));
        ASSERT_TRUE(out.ok);
        // The stored user is what later calls depend on, so a save that reports nothing written
        // counts as a failed sign-in. A failing ASSERT here leaves this helper, not the calling
        // test.
        ASSERT_GT(DBManager::getInstance().saveUser(*out.ok), 0);
    }
};

}  // namespace login_api_test
}  // namespace

using login_api_test::LoginApiTest;

// Follows one code from its request through login and storage to a second use, which the server
// must refuse.
TEST_F(LoginApiTest, EmailCodeLoginSendsTheCodeAsTypedAndStoresTheUser)
{
    bool sent = false;
    QObject context;
    CommonApi::sendEmailCaptcha(&context, DevAccounts::kDemoMail, [&](const BaseResponse&) { sent = true; },
                                [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return sent; }));
    // Compares the raw bytes, so the order of the keys counts: "email" has to come first.
    EXPECT_TRUE(lastBody(QStringLiteral("ZadovodAvuVUD/user/sendMessage")).startsWith(R"({"email":"demo@orbadesk.test",)"));

    // The test reads the code from the server's account data, in place of the mail a user would
    // open.
    const QString code = DevAccounts::of(*server).lastCode(DevAccounts::kDemoMail);
    ASSERT_EQ(code.size(), 6);
    // Starts after the code was requested, so the checks below cover what the login itself prints.
    ConsoleCapture console;
    const Outcome out = emailLogin(ReqEmailLogin::byCode(DevAccounts::kDemoMail, code));
    ASSERT_TRUE(out.ok);
    // The whole body is compared, common parameters included. Before sign-in the token is empty
    // and uid is 0. "lang" depends on the default locale of the run: zh_CN sends "zh", and any
    // other sends "en".
    EXPECT_EQ(lastBody(QStringLiteral("ZadovodAvuVUD/user/userLogin")),
              QByteArray(R"({"email":"demo@orbadesk.test","login_type":1,"captcha":")") + code.toUtf8()
                  + R"(","entry_point":"","marketNo":"PCW","versionNo":"20203","token":"","uid":0,"lang":)"
                  + (QLocale().name() == QLatin1String("zh_CN") ? R"("zh"})" : R"("en"})"));
    EXPECT_TRUE(out.logAtCallback.contains(QStringLiteral("登录成功")));
    EXPECT_FALSE(console.all().contains(code)) << "the e-mail code reached the console";
    EXPECT_FALSE(console.all().contains(out.ok->data.token)) << "the session token reached the console";

    const MobileLoginInfo& info = out.ok->data;
    EXPECT_EQ(info.userId, DevAccounts::kDemoUserId);
    // The ASSERT guards first() below, which must not be called on an empty list.
    ASSERT_EQ(info.list.size(), 1);
    EXPECT_EQ(info.list.first().accountType, QStringLiteral("3"));
    ASSERT_GT(DBManager::getInstance().saveUser(*out.ok), 0);
    // After an e-mail login the user has a stock account but is not signed in to it. That takes
    // the separate trade-account login tested further down.
    EXPECT_TRUE(DBManager::getInstance().isStockEnable());
    EXPECT_FALSE(DBManager::getInstance().isStockLogin());
    EXPECT_EQ(PrefKeys::token.get(), info.token);

    // A code serves once.
    EXPECT_TRUE(emailLogin(ReqEmailLogin::byCode(DevAccounts::kDemoMail, code)).failed);
}

TEST_F(LoginApiTest, PasswordLoginSendsOnlyTheDigestAndLogsNoSecret)
{
    const QString typed = DevAccounts::kDemoPassword;
    const QString digest = OBUtils::stringMD5(typed);
    // The server receives the digest as text, so upper-case hex digits would make a different
    // password of it.
    ASSERT_EQ(digest, digest.toLower());
    ConsoleCapture console;
    const Outcome out = emailLogin(ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail, OBUtils::stringMD5(typed)));
    // The streamed message is evaluated only when the assertion fails, so a successful login does
    // not touch the empty `failed`.
    ASSERT_TRUE(out.ok) << out.failed->msg.toStdString();
    const QByteArray body = lastBody(QStringLiteral("ZadovodAvuVUD/user/userLogin"));
    // A password login uses the same "captcha" key as a code login; login_type 2 marks the value
    // as a digest, where type 1 marks a code. The prefix stops before the common parameters, which
    // the code-login test compares in full.
    const QByteArray expected = QByteArray(R"({"email":"demo@orbadesk.test","login_type":2,"captcha":")")
                                + digest.toLatin1() + R"(","entry_point":"",)";
    EXPECT_TRUE(body.startsWith(expected)) << body.constData();
    EXPECT_FALSE(body.contains(typed.toUtf8()));
    EXPECT_FALSE(console.all().contains(typed));
    EXPECT_FALSE(console.all().contains(digest)) << "the password digest reached the console";
    EXPECT_FALSE(logFileText().contains(typed));
}

TEST_F(LoginApiTest, WrongPasswordReachesTheFailureAfterItsLogLine)
{
    // The request is well formed and only the digest is wrong, so the refusal comes from the
    // server and carries the server's own message.
    const Outcome out = emailLogin(ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail, OBUtils::stringMD5(QStringLiteral("wrong"))));
    ASSERT_TRUE(out.failed);
    EXPECT_FALSE(out.failed->isOk());
    EXPECT_EQ(out.failed->msg, QStringLiteral("Wrong account or password"));
    // Both checks use the text taken inside the callback: the failure line must already be there,
    // with no success line beside it.
    EXPECT_TRUE(out.logAtCallback.contains(QStringLiteral("登录失败")));
    EXPECT_FALSE(out.logAtCallback.contains(QStringLiteral("登录成功")));
}

// Needs the stored user from signInDemo(), because the second half updates that user's
// trade-account row in the database.
TEST_F(LoginApiTest, TradeAccountLoginSignsTheStoredAccountIn)
{
    signInDemo();
    std::optional<RespAccountLogin> ok;
    QString logAtCallback;
    QObject context;
    LoginApi::userAccountLogin(&context, ReqAccountLogin::withDigest(DevAccounts::kDemoAccount, OBUtils::stringMD5(DevAccounts::kDemoTradePassword)),
        [&](const RespAccountLogin& r) {
            logAtCallback = logFileText();
            ok = r;
        },
        [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    // The type goes out as a number and comes first, the account as text, and "pwd" holds the
    // digest. The closing quote and comma in the prefix make sure that nothing follows the digest
    // inside the value.
    const QByteArray expected = QByteArray(R"({"type":3,"account":"80012345","pwd":")")
                                + OBUtils::stringMD5(DevAccounts::kDemoTradePassword).toLatin1() + "\",";
    EXPECT_TRUE(lastBody(QStringLiteral("ZadovodAvuVUD/user/loginByTradeAccount")).startsWith(expected));
    EXPECT_TRUE(logAtCallback.contains(QStringLiteral("交易账号登录成功")));
    EXPECT_EQ(ok->data.accountNo, DevAccounts::kDemoAccount);
    EXPECT_EQ(ok->data.type, 3);

    // What the login window then writes into the type-3 row.
    DBManager& db = DBManager::getInstance();
    // Starts from the stored row, so the columns not assigned below keep their values when the row
    // is saved.
    DBUserTradeAccount account = db.getTradeAccount(3);
    account.status = 1;
    account.statusStr = QStringLiteral("已登录");
    account.accountCate = ok->data.accountCate;
    account.followNo = ok->data.followNo;
    account.applyId = ok->data.applyId;
    account.expireDate = ok->data.expireDate;
    account.expireRemind = ok->data.expireRemind;
    EXPECT_EQ(db.saveTradeAccount(account), 1);
    // The e-mail login left this false; saving the row with status 1 is what turns it true.
    EXPECT_TRUE(db.isStockLogin());
    // Read back through the database, so this checks the saved column and not the local copy.
    EXPECT_EQ(db.getTradeAccount(3).expireDate, QStringLiteral("2027-06-30"));

    // A wrong trade password fails with its own log line.
    std::optional<BaseResponse> failed;
    LoginApi::userAccountLogin(&context, ReqAccountLogin::withDigest(DevAccounts::kDemoAccount, OBUtils::stringMD5(QStringLiteral("000000"))),
                               [&](const RespAccountLogin&) { ADD_FAILURE(); },
                               [&](const BaseResponse& e) { failed = e; });
    ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
    // This longer text contains the e-mail login's "登录失败", so searching for the short form could
    // not tell the two failures apart.
    EXPECT_TRUE(logFileText().contains(QStringLiteral("交易账号登录失败")));
}

TEST_F(LoginApiTest, AutomaticTradeLoginNeedsTheGrant)
{
    signInDemo();
    QObject context;
    std::optional<BaseResponse> refused;
    // Takes no account number or password: the call rests on the signed-in user alone, and the
    // server decides whether that is enough.
    LoginApi::userAccountAuthLogin(&context, [&](const RespAccountLogin&) { ADD_FAILURE(); },
                                   [&](const BaseResponse& e) { refused = e; });
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));

    // Changes the server's own record of the user. Nothing else differs between the two calls, so
    // the success that follows is due to the grant.
    DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->grantLoginState = 1;
    std::optional<RespAccountLogin> ok;
    LoginApi::userAccountAuthLogin(&context, [&](const RespAccountLogin& r) { ok = r; },
                                   [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_EQ(ok->data.accountNo, DevAccounts::kDemoAccount);
}

TEST_F(LoginApiTest, ExpiredOrEndedSessionReachesTheFailureCallback)
{
    signInDemo();
    QObject context;
    std::optional<RespEmailLogin> user;
    LoginApi::getUserInfo(&context, [&](const RespEmailLogin& r) { user = r; }, [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); },
                          false);
    ASSERT_TRUE(waitUntil([&] { return user.has_value(); }));
    EXPECT_EQ(user->data.userId, DevAccounts::kDemoUserId);

    // Ends the session on the server only. The client still holds its old token and learns of the
    // end from the next reply.
    DevAccounts::of(*server).expireSessions(QString());
    std::optional<BaseResponse> expired;
    LoginApi::getUserInfo(&context, [&](const RespEmailLogin&) { ADD_FAILURE(); }, [&](const BaseResponse& e) { expired = e; },
                          true);
    ASSERT_TRUE(waitUntil([&] { return expired.has_value(); }));
    EXPECT_EQ(expired->code, QStringLiteral("000002"));
    EXPECT_FALSE(overlay.loading);
    // The count has run on since the start of the test, so it covers the earlier calls as well as
    // the one just made.
    EXPECT_EQ(overlay.loadingShows, 2);

    // Without onError a failure is ignored: the stored user stays as it was.
    const int before = server->requests().size();
    bool called = false;
    LoginApi::getUserInfo(&context, [&](const RespEmailLogin&) { called = true; }, {}, false);
    // No callback will report the end of this request. The test waits until the server has it,
    // then until earlier requests have arrived, and then lets pending events run. Without these
    // steps `called` could be false merely because the reply was still on its way.
    ASSERT_TRUE(waitUntil([&] { return server->requests().size() > before; }));
    ASSERT_TRUE(earlierRequestsArrived(*server));
    drainEvents();
    EXPECT_FALSE(called);
    EXPECT_EQ(DBManager::getInstance().getUser().userId, DevAccounts::kDemoUserId);
}

// Feeds replies that claim success but have the wrong shape. Each must end in the failure callback
// with the client's own code, a log line and a console message.
TEST_F(LoginApiTest, LoginReplyThatDoesNotFitFailsCleanly)
{
    struct Case {
        const char* name;
        QJsonObject reply;
    };
    // Built from the server's real user JSON, so that the variants below differ from a good reply
    // in one place each.
    const QJsonObject good = DevAccounts::of(*server).userJson(*DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail), QStringLiteral("t"));
    QJsonObject noList = good;
    noList.remove(QStringLiteral("list"));
    QJsonObject textId = good;
    textId.insert(QStringLiteral("userId"), QStringLiteral("abc"));
    // The code appears both as the number 0 and as the text "0". Either way the reply claims
    // success, so the failure comes from the data. The last case puts the numbers 1 and 2 where
    // account objects belong.
    const QList<Case> cases = {
        {"no data", QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QString()}}},
        {"no list", QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), noList}}},
        {"userId as text", QJsonObject{{QStringLiteral("code"), QStringLiteral("0")}, {QStringLiteral("data"), textId}}},
        {"list of texts", QJsonObject{{QStringLiteral("code"), 0},
                                      {QStringLiteral("data"), QJsonObject{{QStringLiteral("list"), QJsonArray{1, 2}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler is called later by the server, so it holds its own copy of the reply and not
        // a reference to the case.
        server->addRestRoute(QStringLiteral("ZadovodAvuVUD/user/userLogin"),
                             [reply = c.reply](const HttpRequest&) { return DevServer::json(reply); });
        ConsoleCapture console;
        // The route above answers with the prepared reply whatever is sent, so this code does not
        // have to be a real one.
        const Outcome out = emailLogin(ReqEmailLogin::byCode(DevAccounts::kDemoMail, QStringLiteral("123456")));
        ASSERT_TRUE(out.failed);
        EXPECT_EQ(out.failed->code, BaseResponse::kClientFailureCode);
        EXPECT_TRUE(out.logAtCallback.contains(QStringLiteral("登录失败")));
        EXPECT_TRUE(console.all().contains(QStringLiteral("does not fit")));
    }

    // A body that is not JSON at all.
    server->injectFault(QStringLiteral("user/userLogin"), {DevServer::FaultKind::Malformed, {}, {}, 1});
    EXPECT_EQ(emailLogin(ReqEmailLogin::byCode(DevAccounts::kDemoMail, QStringLiteral("1"))).failed->code,
              BaseResponse::kClientFailureCode);
}

TEST_F(LoginApiTest, PasswordResetsSendTheFormsMaps)
{
    QObject context;
    // Both callbacks are left empty, so the wait below watches the server's account data for the
    // new code.
    CommonApi::sendEmailCaptcha(&context, DevAccounts::kDemoMail, {}, {});
    ASSERT_TRUE(waitUntil([&] { return !DevAccounts::of(*server).lastCode(DevAccounts::kDemoMail).isEmpty(); }));
    const QString code = DevAccounts::of(*server).lastCode(DevAccounts::kDemoMail);
    ConsoleCapture console;
    bool reset = false;
    // The two reset forms name their fields differently: this one sends "email", while the trade
    // form below sends "mail" and also needs "account".
    LoginApi::resetLoginPwd(&context, ParamMap{{QStringLiteral("email"), DevAccounts::kDemoMail},
                                     {QStringLiteral("code"), code},
                                     {QStringLiteral("passwd"), QStringLiteral("New#Pass1")},
                                     {QStringLiteral("retPasswd"), QStringLiteral("New#Pass1")}},
                            [&](const BaseResponse&) { reset = true; },
                            [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return reset; }));
    EXPECT_FALSE(console.all().contains(QStringLiteral("New#Pass1")));
    EXPECT_FALSE(console.all().contains(code));
    // Signing in with the new password proves that the server stored it; the reset's success
    // callback alone would not.
    EXPECT_TRUE(emailLogin(ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail, OBUtils::stringMD5(QStringLiteral("New#Pass1")))).ok);

    std::optional<BaseResponse> refused;
    LoginApi::resetTradePwd(&context, ParamMap{{QStringLiteral("mail"), DevAccounts::kDemoMail},
                                     {QStringLiteral("code"), QStringLiteral("000000")},
                                     {QStringLiteral("account"), DevAccounts::kDemoAccount},
                                     {QStringLiteral("passwd"), QStringLiteral("1")},
                                     {QStringLiteral("retPasswd"), QStringLiteral("1")}},
                            [&](const BaseResponse&) { ADD_FAILURE(); },
                            [&](const BaseResponse& e) { refused = e; });
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));
    // The refusal has to be about the code, which shows that the server's message reaches the
    // caller unchanged.
    EXPECT_EQ(refused->msg, QStringLiteral("Wrong verification code"));
}
