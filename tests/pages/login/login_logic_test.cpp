/*
 * Drives LoginLogic without widgets against the devserver and checks what a sign-in leaves behind:
 * request bodies, stored preferences, database rows, toasts, the route and the socket login. A
 * test opens a logic, fills a form through its text controllers, calls emailLogin, accountLogin or
 * getUserInfo, and waits for a page, route or toast to change. An e-mail login leads either to the
 * trade-account form or straight to the main window, and a trade login leads to the main window.
 * Preferences, database and server outlive a single logic, so opening another one in the same test
 * stands for a new login window. Faults must be injected after the steps that need a working
 * server.
 */
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "common/controller_registry.h"
#include "common/ob_utils.h"
#include "common/text_editing_controller.h"
#include "dev_accounts.h"
#include "pages/login/login_logic.h"
#include "services/api/setting_api.h"
#include "services/bean/req_login_authorization.h"
#include "support/started_app.h"
#include "trade_server.h"
#include "utils/database/db_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace login_logic_test {

// These paths serve both to look up recorded requests and to inject faults. A path that differs
// from the real one would make a zero-request check pass for nothing.
const QString kUserLogin = QStringLiteral("ZadovodAvuVUD/user/userLogin");
const QString kAccountLogin = QStringLiteral("ZadovodAvuVUD/user/loginByTradeAccount");
const QString kAuthLogin = QStringLiteral("ZadovodAvuVUD/user/grantLoginAccount");
const QString kUserInfo = QStringLiteral("ZadovodAvuVUD/user/queryLoginTradeAccount");
const QString kGrant = QStringLiteral("ZadovodAvuVUD/user/setGrantLogin");

// Worked out here with Qt instead of the application's own helper, so a mistake in that helper
// cannot hide in the expected value. The result is lower-case hex.
QString md5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

class LoginLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, which does the starting.
        universeSize = 60;
        StartedAppTest::SetUp();
        if (HasFatalFailure())
            return;
        // Tests that expect the user to stay in the login window compare with this route. Requests
        // sent during start-up are then dropped, so the counts begin at zero.
        navigator.current = QStringLiteral("/login");
        server->clearRequests();
    }

    void TearDown() override
    {
        // The socket manager is a singleton and would carry its connection into the next test. It
        // is reset while the server of this test still exists.
        SocketManager::getInstance().resetForTest();
        StartedAppTest::TearDown();
    }

    // The registry takes ownership and the caller gets a borrowed pointer. Preferences that should
    // shape the form must be stored before this call, and the drain lets work queued at opening
    // finish.
    LoginLogic* open()
    {
        LoginLogic* logic = ControllerRegistry::instance().put(std::make_unique<LoginLogic>());
        drainEvents();
        return logic;
    }

    // The demo server mails a code; the test reads it as a user reads the mail.
    QString mailCode(LoginLogic* logic, const QString& mail)
    {
        // Earlier toasts may still be listed, so the wait is for one more than before and not for
        // a non-empty list. A refusal raises a toast too, so callers that care check its text.
        const qsizetype toasts = overlay.toasts.size();
        logic->getEmailCaptcha(mail);
        EXPECT_TRUE(waitUntil([&] { return overlay.toasts.size() > toasts; }));
        return DevAccounts::of(*server).lastCode(mail);
    }

    // Fills the code form; the check code is typed in capitals, which must still match.
    void fillCodeForm(LoginLogic* logic, const QString& mail, const QString& code)
    {
        logic->emailController()->setText(mail);
        logic->emailCaptchaController()->setText(code);
        logic->imageCaptchaController()->setText(logic->state().imageCaptcha.toUpper());
    }

    void fillPasswordForm(LoginLogic* logic, const QString& who, const QString& password)
    {
        // changeLoginType is a toggle, so it is called only when the form is not yet in password
        // mode. It must come before the texts are set, because switching replaces the account
        // field with the stored text of the new mode.
        if (logic->state().loginType != LoginState::kByPassword)
            logic->changeLoginType();
        logic->emailController()->setText(who);
        logic->passwordController()->setText(password);
        logic->imageCaptchaController()->setText(logic->state().imageCaptcha);
    }

    void fillAccountForm(LoginLogic* logic, const QString& password)
    {
        // The account number is not typed, since the logic fills it in when it shows this form.
        // The form must already be open, because its check code is read from the state here.
        logic->accountPwdController()->setText(password);
        logic->accountCaptchaController()->setText(logic->state().accountImageCaptcha);
    }

    bool reachesMain() { return waitUntil([&] { return navigator.currentRoute() == QStringLiteral("/main"); }); }

    // The demo user signed in by password, on the trade-account form.
    LoginLogic* demoOnAccountForm()
    {
        // Fits a user whose trade login has not been granted. With a grant the e-mail login would
        // go past this form and the wait would fail.
        LoginLogic* logic = open();
        fillPasswordForm(logic, DevAccounts::kDemoMail, DevAccounts::kDemoPassword);
        logic->emailLogin();
        EXPECT_TRUE(waitUntil([&] { return logic->state().pageIndex == LoginState::kAccountForm; }));
        return logic;
    }

    bool socketSignedIn(const QString& token)
    {
        // Looks at the latest login alone, so one made earlier in the test with another token does
        // not count. The empty check comes first because last() must not be called on an empty
        // list.
        return waitUntil([&] {
            const QList<ConnRequest>& logins = TradeServer::of(*server)->logins();
            return !logins.isEmpty() && QString::fromStdString(logins.last().token()) == token
                   && logins.last().clientid() == DevAccounts::kDemoUserId;
        });
    }

    // The 3 is the same value that the trade login is expected to send as its type.
    DBUserTradeAccount stockAccount() { return DBManager::getInstance().getTradeAccount(3); }
};

TEST_F(LoginLogicTest, CheckCodesAreFourLowerCaseLettersOrDigitsWithoutNine)
{
    const QRegularExpression shape(QStringLiteral("^[a-z0-8]{4}$"));
    bool sawLetter = false;
    bool sawDigit = false;
    // The codes are random, so the shape is checked on many of them: 2000 codes give 8000
    // characters. That is also enough to expect both a letter and a digit to turn up.
    for (int i = 0; i < 2000; ++i) {
        const QString code = LoginLogic::getImageCaptcha();
        ASSERT_TRUE(shape.match(code).hasMatch()) << code.toStdString();
        sawLetter = sawLetter || code.contains(QRegularExpression(QStringLiteral("[a-z]")));
        sawDigit = sawDigit || code.contains(QRegularExpression(QStringLiteral("[0-8]")));
    }
    EXPECT_TRUE(sawLetter && sawDigit);
}

TEST_F(LoginLogicTest, OpensOnTheFormTheStoredValuesChoose)
{
    // Nothing has been stored yet, so this shows the defaults: the e-mail form in code mode, an
    // empty address and a disabled button.
    LoginLogic* fresh = open();
    EXPECT_EQ(fresh->state().pageIndex, LoginState::kEmailForm);
    EXPECT_EQ(fresh->state().loginType, LoginState::kByCode);
    EXPECT_EQ(fresh->state().imageCaptcha.size(), 4);
    EXPECT_TRUE(fresh->emailController()->text().isEmpty());
    EXPECT_FALSE(fresh->state().emailLoginEnable);

    // Type 2 is password mode and takes its text from loginAccount, so the field below must show
    // 80012345 and not the kept address. The emailLogin flag is what selects the quick form.
    PrefKeys::loginType.set(2);
    PrefKeys::loginAccount.set(QStringLiteral("80012345"));
    PrefKeys::loginEmail.set(QStringLiteral("kept@orbadesk.test"));
    PrefKeys::emailLogin.set(true);
    PrefKeys::loginEmailX.set(QStringLiteral("de***@orbadesk.test"));
    LoginLogic* stored = open();
    EXPECT_EQ(stored->state().pageIndex, LoginState::kQuickForm);
    EXPECT_EQ(stored->state().maskedEmail, QStringLiteral("de***@orbadesk.test"));
    EXPECT_EQ(stored->emailController()->text(), QStringLiteral("80012345"));
    // The button names the mode it switches to, not the current one.
    EXPECT_EQ(stored->state().changeLoginBtn, QStringLiteral("captchaLogin"));

    // Switching mode puts the stored text of the new mode in the field and applies its rule.
    stored->passwordController()->setText(QStringLiteral("x"));
    // This need not match the code in the state. The button asks only for filled fields, and the
    // comparison is left to emailLogin.
    stored->imageCaptchaController()->setText(QStringLiteral("abcd"));
    EXPECT_TRUE(stored->state().emailLoginEnable);
    stored->changeLoginType();
    EXPECT_EQ(stored->emailController()->text(), QStringLiteral("kept@orbadesk.test"));
    EXPECT_FALSE(stored->state().emailLoginEnable);  // no mailed code typed yet
    stored->changeEmail();
    EXPECT_EQ(stored->state().pageIndex, LoginState::kEmailForm);
    EXPECT_EQ(stored->state().imageCaptcha.size(), 4);
}

TEST_F(LoginLogicTest, CodeLoginThenTradeLoginReachesMainWithStoredRowsAndSocket)
{
    LoginLogic* logic = open();
    // A marker value: the remember box stays clear in this test, so the login must leave it as it
    // is.
    PrefKeys::loginAccount.set(QStringLiteral("earlier"));
    const QString code = mailCode(logic, DevAccounts::kDemoMail);
    EXPECT_EQ(overlay.toasts.value(0), Translator::tr(QStringLiteral("验证码已发送至您的邮箱")));
    fillCodeForm(logic, DevAccounts::kDemoMail, code);
    ASSERT_TRUE(logic->state().emailLoginEnable);
    logic->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return logic->state().pageIndex == LoginState::kAccountForm; }));

    const QJsonObject sent = requestBody(server->lastRequest(kUserLogin));
    EXPECT_EQ(sent.value(QStringLiteral("email")).toString(), DevAccounts::kDemoMail);
    // Type 1 sends the mailed code in the captcha field as typed. Type 2 sends the MD5 of the
    // password in that same field.
    EXPECT_EQ(sent.value(QStringLiteral("login_type")).toInt(), 1);
    EXPECT_EQ(sent.value(QStringLiteral("captcha")).toString(), code);
    // Never set by the login window: the request model sends it as an empty value.
    EXPECT_EQ(sent.value(QStringLiteral("entry_point")), QJsonValue(QString()));

    EXPECT_EQ(PrefKeys::loginType.get(), 1);
    EXPECT_EQ(PrefKeys::loginEmailX.get(), QStringLiteral("de***@orbadesk.test"));
    EXPECT_TRUE(PrefKeys::emailLogin.get());
    EXPECT_EQ(PrefKeys::loginAccount.get(), QStringLiteral("earlier"));  // remember box clear
    EXPECT_EQ(DBManager::getInstance().getUser().mail, DevAccounts::kDemoMail);
    // Status 2 is the trade account still waiting for its password. The same row turns to 1 after
    // the trade login below.
    EXPECT_EQ(stockAccount().status, 2);
    EXPECT_EQ(logic->accountController()->text(), DevAccounts::kDemoAccount);
    EXPECT_EQ(logic->state().accountImageCaptcha.size(), 4);
    // The e-mail login alone must not open the main window for a user who has a trade account.
    EXPECT_EQ(navigator.currentRoute(), QStringLiteral("/login"));

    // The Enter key's path: no grant of automatic trade login.
    fillAccountForm(logic, DevAccounts::kDemoTradePassword);
    logic->accountLogin();
    ASSERT_TRUE(reachesMain());
    // The whole list is compared, so the login window has to be replaced in a single step, with no
    // second navigation.
    EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("replace:/main")});
    const QJsonObject trade = requestBody(server->lastRequest(kAccountLogin));
    EXPECT_EQ(trade.value(QStringLiteral("type")).toInt(), 3);
    EXPECT_EQ(trade.value(QStringLiteral("account")).toString(), DevAccounts::kDemoAccount);
    EXPECT_EQ(trade.value(QStringLiteral("pwd")).toString(), md5(DevAccounts::kDemoTradePassword));

    const DBUserTradeAccount row = stockAccount();
    EXPECT_EQ(row.status, 1);
    EXPECT_EQ(row.statusStr, QStringLiteral("已登录"));
    EXPECT_EQ(row.accountCate, 1);
    EXPECT_EQ(row.followNo, 7);
    EXPECT_FALSE(row.applyId.has_value());  // no financing application yet
    EXPECT_EQ(row.expireRemind, 0);
    EXPECT_EQ(row.expireDate, QStringLiteral("2027-06-30"));
    EXPECT_TRUE(socketSignedIn(PrefKeys::token.get()));
    // Pending events run first, so that a grant request sent late would still be counted.
    drainEvents();
    EXPECT_EQ(server->requestCount(kGrant), 0);
}

TEST_F(LoginLogicTest, PasswordLoginWithoutTradeAccountGoesToMainWithoutSocket)
{
    LoginLogic* logic = open();
    // With the box ticked, the address typed in password mode is kept as loginAccount, unlike in
    // the test above, where the old value survives.
    logic->rememberAccount(true);
    fillPasswordForm(logic, DevAccounts::kPlainMail, DevAccounts::kPlainPassword);
    logic->emailLogin();
    ASSERT_TRUE(reachesMain());

    const QJsonObject sent = requestBody(server->lastRequest(kUserLogin));
    EXPECT_EQ(sent.value(QStringLiteral("login_type")).toInt(), 2);
    EXPECT_EQ(sent.value(QStringLiteral("captcha")).toString(), md5(DevAccounts::kPlainPassword));
    EXPECT_EQ(PrefKeys::loginType.get(), 2);
    EXPECT_EQ(PrefKeys::loginAccount.get(), DevAccounts::kPlainMail);
    EXPECT_EQ(PrefKeys::loginEmail.get(), DevAccounts::kPlainMail);
    EXPECT_EQ(PrefKeys::userId.get(), DevAccounts::kPlainUserId);
    // This user has no trade account, so there is no row to sign in and the account form is
    // skipped.
    EXPECT_TRUE(stockAccount().isEmpty());
    // The socket is checked from both ends: the client is not connecting and has no status, and
    // the server has seen no login.
    EXPECT_FALSE(SocketManager::getInstance().isConnecting());
    EXPECT_FALSE(SocketManager::getInstance().status().has_value());
    EXPECT_TRUE(TradeServer::of(*server)->logins().isEmpty());
}

TEST_F(LoginLogicTest, PasswordModeSendsABrandIdThatCodeModeRefuses)
{
    LoginLogic* logic = open();
    // An account number is not an e-mail address, so code mode stops at the format check and the
    // made-up mail code is never sent.
    fillCodeForm(logic, DevAccounts::kDemoAccount, QStringLiteral("123456"));
    logic->emailLogin();
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{Translator::tr(QStringLiteral("请输入正确的邮箱格式"))});

    // Taken before the switch to password mode. The later comparison therefore shows that neither
    // the switch nor a local refusal renews the code.
    const QString captcha = logic->state().imageCaptcha;
    fillPasswordForm(logic, DevAccounts::kDemoAccount, DevAccounts::kDemoPassword);
    // The check code is random and could happen to be aaaa. In that case bbbb is typed, so the
    // entry is wrong on every run.
    logic->imageCaptchaController()->setText(captcha == QStringLiteral("aaaa") ? QStringLiteral("bbbb")
                                                                               : QStringLiteral("aaaa"));
    logic->emailLogin();
    drainEvents();
    EXPECT_EQ(overlay.toasts.value(1), Translator::tr(QStringLiteral("图形验证码错误")));
    EXPECT_EQ(logic->state().imageCaptcha, captcha);
    // Both refusals so far were local. The count would show a request that had slipped through.
    EXPECT_EQ(server->requestCount(kUserLogin), 0);

    logic->imageCaptchaController()->setText(captcha);
    logic->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return logic->state().pageIndex == LoginState::kAccountForm; }));
    // The account number travels in the email field, as there is no separate field for it.
    EXPECT_EQ(requestBody(server->lastRequest(kUserLogin)).value(QStringLiteral("email")).toString(),
              DevAccounts::kDemoAccount);
}

TEST_F(LoginLogicTest, RefusedLoginsRenewOnlyTheirOwnCheckCode)
{
    LoginLogic* logic = open();
    fillPasswordForm(logic, DevAccounts::kDemoMail, QStringLiteral("wrong"));
    const QString before = logic->state().imageCaptcha;
    logic->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    // This is the server's own message, so it is compared as it stands and not passed through the
    // translator.
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("账号或密码错误"));
    // A refusal by the server renews the code, while a mistyped check code, caught locally, leaves
    // it alone.
    EXPECT_NE(logic->state().imageCaptcha, before);
    EXPECT_EQ(logic->state().pageIndex, LoginState::kEmailForm);

    // Filling the form again is needed for the check code as well, since the old entry no longer
    // matches the renewed one.
    fillPasswordForm(logic, DevAccounts::kDemoMail, DevAccounts::kDemoPassword);
    logic->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return logic->state().pageIndex == LoginState::kAccountForm; }));
    const QString emailCode = logic->state().imageCaptcha;
    const QString accountCode = logic->state().accountImageCaptcha;
    fillAccountForm(logic, QStringLiteral("000000"));
    // The grant is asked for on purpose: a refused trade login must not send it, which the last
    // count confirms.
    logic->accountLogin(true);
    // The toast of the first refusal is still in the list, so the second refusal brings the size
    // to 2.
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.size() == 2; }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("交易账号或密码错误"));
    EXPECT_NE(logic->state().accountImageCaptcha, accountCode);
    EXPECT_EQ(logic->state().imageCaptcha, emailCode);
    EXPECT_EQ(stockAccount().status, 2);
    EXPECT_EQ(server->requestCount(kGrant), 0);
}

TEST_F(LoginLogicTest, GrantedTradeLoginFollowsTheEmailLoginUntilRevoked)
{
    LoginLogic* first = demoOnAccountForm();
    fillAccountForm(first, DevAccounts::kDemoTradePassword);
    first->accountLogin(true);
    ASSERT_TRUE(reachesMain());
    // The grant is a request of its own and may be answered after the main window has opened, so
    // the stored flag is waited for separately.
    ASSERT_TRUE(waitUntil([&] { return DBManager::getInstance().getUser().grantLoginState == 1; }));
    EXPECT_EQ(requestBody(server->lastRequest(kGrant)).value(QStringLiteral("pwd")).toString(),
              md5(DevAccounts::kDemoTradePassword));

    // A new login window: the e-mail login now signs the trade account in by itself.
    navigator.current = QStringLiteral("/login");
    // Drops the connection of the first login, so that the second has to bring the socket up by
    // itself.
    SocketManager::getInstance().resetForTest();
    LoginLogic* second = open();
    // The first login stored the emailLogin flag, so a new logic opens on the quick form. This
    // goes back to the e-mail form.
    second->changeEmail();
    fillPasswordForm(second, DevAccounts::kDemoMail, DevAccounts::kDemoPassword);
    second->emailLogin();
    ASSERT_TRUE(reachesMain());
    EXPECT_EQ(server->requestCount(kAuthLogin), 1);
    EXPECT_EQ(stockAccount().status, 1);
    EXPECT_TRUE(socketSignedIn(PrefKeys::token.get()));

    // Revoked on the server: the next e-mail login asks for the trade password again.
    bool revoked = false;
    QObject context;
    // The failure callback is left empty, so a refusal shows up as the wait below running out.
    SettingApi::revokeLoginAuthorization(&context, ReqLoginAuthorization::withDigest(OBUtils::stringMD5(DevAccounts::kDemoTradePassword)),
                                         [&](const BaseResponse&) { revoked = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return revoked; }));
    // Without this the route would still be the main window left by the second login.
    navigator.current = QStringLiteral("/login");
    LoginLogic* third = open();
    third->changeEmail();
    fillPasswordForm(third, DevAccounts::kDemoMail, DevAccounts::kDemoPassword);
    third->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return third->state().pageIndex == LoginState::kAccountForm; }));
    // Still 1, from the second login: once the grant is revoked, the automatic sign-in is not even
    // tried.
    EXPECT_EQ(server->requestCount(kAuthLogin), 1);
}

TEST_F(LoginLogicTest, FailedAutomaticTradeLoginKeepsTheSessionAndRenewsTheCode)
{
    // The grant is set directly on the server's user, which saves a full trade login beforehand.
    // The fault is put on the automatic login alone, so the e-mail login before it succeeds.
    DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->grantLoginState = 1;
    server->injectFault(kAuthLogin, {DevServer::FaultKind::Envelope, QStringLiteral("100099"), QStringLiteral("自动登录失败")});
    LoginLogic* logic = open();
    fillPasswordForm(logic, DevAccounts::kDemoMail, DevAccounts::kDemoPassword);
    const QString before = logic->state().imageCaptcha;
    logic->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("自动登录失败"));
    EXPECT_NE(logic->state().imageCaptcha, before);
    EXPECT_EQ(logic->state().pageIndex, LoginState::kEmailForm);
    // The e-mail login did succeed, so its session stays stored even though the page remains on
    // the e-mail form.
    EXPECT_TRUE(PrefKeys::emailLogin.get());
    EXPECT_EQ(navigator.currentRoute(), QStringLiteral("/login"));
}

TEST_F(LoginLogicTest, QuickLoginFollowsTheRunningFlagAndTheTradeAccount)
{
    signInDemo();
    // Kept to show later that quick login works with the stored session and does not obtain
    // another token.
    const QString token = PrefKeys::token.get();
    PrefKeys::emailLogin.set(true);

    // A main window that did not end through its close button: no request, the e-mail form.
    PrefKeys::isRunning.set(true);
    LoginLogic* logic = open();
    ASSERT_EQ(logic->state().pageIndex, LoginState::kQuickForm);
    logic->getUserInfo();
    // Gives a request the chance to go out before the count is read, so that zero means none was
    // sent.
    drainEvents();
    EXPECT_EQ(logic->state().pageIndex, LoginState::kEmailForm);
    EXPECT_EQ(logic->state().imageCaptcha.size(), 4);
    EXPECT_EQ(server->requestCount(kUserInfo), 0);

    // Trade account waiting for its password: the trade-account form, number filled in.
    PrefKeys::isRunning.set(false);
    // The previous logic has already left the quick form, so each stage starts from a new one that
    // reads the changed preferences.
    logic = open();
    logic->getUserInfo();
    ASSERT_TRUE(waitUntil([&] { return logic->state().pageIndex == LoginState::kAccountForm; }));
    EXPECT_EQ(requestBody(server->lastRequest(kUserInfo)).value(QStringLiteral("token")).toString(), token);
    EXPECT_EQ(logic->accountController()->text(), DevAccounts::kDemoAccount);
    EXPECT_EQ(logic->state().accountImageCaptcha.size(), 4);

    // Trade account signed in on this session: the socket starts and the main window opens.
    DevAccounts::of(*server).setTradeSignedIn(token);
    logic = open();
    logic->getUserInfo();
    ASSERT_TRUE(reachesMain());
    // The socket signs in with the token saved at the start of the test.
    EXPECT_TRUE(socketSignedIn(token));
    EXPECT_TRUE(PrefKeys::emailLogin.get());
}

// With a stored session, an expired session on any sign-in call ends it and shows the e-mail
// form with a new check code.
TEST_F(LoginLogicTest, ExpiredSessionReturnsToTheFormWithANewCode)
{
    struct Case {
        QString code;
        QString path;
    };
    // Each of the three codes that mean an expired session is tried on a different sign-in call,
    // so the handling cannot hang on one code or one call.
    const QList<Case> cases = {{QStringLiteral("000002"), kUserInfo},
                               {QStringLiteral("000003"), kAccountLogin},
                               {QStringLiteral("100"), kUserLogin}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + c.code.toStdString());
        // The fault of the previous case must go before the new session is set up. That case also
        // ended its session, so the user is signed in again below.
        server->clearFaults();
        navigator.current = QStringLiteral("/login");
        signInDemo();
        PrefKeys::emailLogin.set(true);
        LoginLogic* logic = open();
        // Reaching the trade form takes a working getUserInfo call, which is one reason why the
        // fault is injected only after this block.
        if (c.path == kAccountLogin) {
            logic->getUserInfo();
            ASSERT_TRUE(waitUntil([&] { return logic->state().pageIndex == LoginState::kAccountForm; }));
            fillAccountForm(logic, DevAccounts::kDemoTradePassword);
        } else if (c.path == kUserLogin) {
            logic->changeEmail();
            fillPasswordForm(logic, DevAccounts::kDemoMail, DevAccounts::kDemoPassword);
        }
        // Read after the form steps, since changing forms may renew the code. The comparison at
        // the end is then about the expiry alone.
        const QString before = logic->state().imageCaptcha;
        server->injectFault(c.path, {DevServer::FaultKind::Envelope, c.code, QStringLiteral("登录已过期")});
        if (c.path == kUserInfo)
            logic->getUserInfo();
        else if (c.path == kAccountLogin)
            logic->accountLogin();
        else
            logic->emailLogin();
        // The cleared flag marks the end of the session. The drain after it lets the page and
        // route changes finish before they are checked.
        ASSERT_TRUE(waitUntil([&] { return !PrefKeys::emailLogin.get(); }));
        drainEvents();
        EXPECT_EQ(navigator.currentRoute(), QStringLiteral("/login"));
        EXPECT_EQ(logic->state().pageIndex, LoginState::kEmailForm);
        EXPECT_EQ(logic->state().imageCaptcha.size(), 4);
        EXPECT_NE(logic->state().imageCaptcha, before);
    }
}

TEST_F(LoginLogicTest, RealExpiryOfTheStoredSessionEndsQuickLogin)
{
    signInDemo();
    PrefKeys::emailLogin.set(true);
    DevAccounts::of(*server).expireSessions(QString());
    // The client still holds its stored token here and learns of the expiry from the answer to
    // getUserInfo.
    LoginLogic* logic = open();
    logic->getUserInfo();
    ASSERT_TRUE(waitUntil([&] { return logic->state().pageIndex == LoginState::kEmailForm; }));
    EXPECT_FALSE(PrefKeys::emailLogin.get());
    // The login route is asked for through the navigator even though the window is already there,
    // and exactly once. The loading overlay must be gone as well, or it would cover the form.
    EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("replace:/login")});
    EXPECT_FALSE(overlay.loading);
}

// A connection dropped without an answer is a failure like any other: a toast, and the code of
// the form that sent it renewed.
TEST_F(LoginLogicTest, DroppedConnectionOnEachCallToastsAndKeepsTheForm)
{
    for (const QString& path : {kUserLogin, kAccountLogin, kUserInfo}) {
        SCOPED_TRACE(path.toStdString());
        server->clearFaults();
        overlay.toasts.clear();
        signInDemo();
        LoginLogic* logic = open();
        if (path == kAccountLogin) {
            logic->getUserInfo();
            ASSERT_TRUE(waitUntil([&] { return logic->state().pageIndex == LoginState::kAccountForm; }));
            fillAccountForm(logic, DevAccounts::kDemoTradePassword);
        } else if (path == kUserLogin) {
            fillPasswordForm(logic, DevAccounts::kDemoMail, DevAccounts::kDemoPassword);
        }
        // A copy of the whole state, so the page and both check codes can be compared after the
        // logic has moved on.
        const LoginState before = logic->state();
        server->injectFault(path, {DevServer::FaultKind::Drop, {}, {}});
        if (path == kUserLogin)
            logic->emailLogin();
        else if (path == kAccountLogin)
            logic->accountLogin();
        else
            logic->getUserInfo();
        // A dropped connection can take a while to be reported, hence the long limit.
        ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }, 20000));
        drainEvents();
        // The server sent no message, so the wording is left open and the toast merely has to say
        // something.
        EXPECT_FALSE(overlay.toasts.last().isEmpty());
        EXPECT_FALSE(overlay.loading);
        EXPECT_EQ(navigator.currentRoute(), QStringLiteral("/login"));
        EXPECT_EQ(logic->state().pageIndex, before.pageIndex);
        // Each side is a yes or no: the code must have changed exactly when its own form sent the
        // call. For kUserInfo both comparisons expect false, so neither code may change.
        EXPECT_EQ(logic->state().imageCaptcha != before.imageCaptcha, path == kUserLogin);
        EXPECT_EQ(logic->state().accountImageCaptcha != before.accountImageCaptcha, path == kAccountLogin);
    }
}

TEST_F(LoginLogicTest, UnstoredUserStopsTheLoginWithAToast)
{
    // The database refuses the user row, as a damaged file would.
    DBManager& db = DBManager::getInstance();
    // Makes sure the database file exists, because the flags used for opening it below do not
    // include creation.
    ASSERT_TRUE(db.initDB());
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.path().toUtf8().constData(), &file, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // The table is dropped through a second connection, behind the application's back. EXPECT
    // rather than ASSERT, so the handle is still closed when this fails.
    EXPECT_EQ(sqlite3_exec(file, "DROP TABLE User", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(file);
    ConsoleCapture console;
    LoginLogic* logic = open();
    fillPasswordForm(logic, DevAccounts::kDemoMail, DevAccounts::kDemoPassword);
    logic->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{Translator::tr(QStringLiteral("登录信息保存失败"))});
    // The shown text must differ from its key. Otherwise the line above would also pass with a
    // message that had no translation.
    EXPECT_NE(overlay.toasts.first(), QStringLiteral("登录信息保存失败"));
    EXPECT_TRUE(console.all().contains(QStringLiteral("could not be stored")));
    EXPECT_EQ(logic->state().pageIndex, LoginState::kEmailForm);
    // Since the user row was not stored, the login must not be remembered either, or the next
    // window would open on the quick form.
    EXPECT_FALSE(PrefKeys::emailLogin.get());
    EXPECT_EQ(navigator.currentRoute(), QStringLiteral("/login"));
}

TEST_F(LoginLogicTest, NoSecretReachesTheConsoleOrTheLogFile)
{
    // Capturing starts before the logic exists, so output from opening it and from the mail
    // request is covered too.
    ConsoleCapture console;
    LoginLogic* logic = open();
    const QString code = mailCode(logic, DevAccounts::kDemoMail);
    fillCodeForm(logic, DevAccounts::kDemoMail, code);
    logic->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return logic->state().pageIndex == LoginState::kAccountForm; }));
    fillAccountForm(logic, DevAccounts::kDemoTradePassword);
    logic->accountLogin(true);
    ASSERT_TRUE(reachesMain());
    // The grant request carries the password digest as well, so the output is read only after it
    // has been sent.
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kGrant) == 1; }));
    drainEvents();
    const QString printed = console.all() + logFileText();
    // The digest counts as a secret like the password, since it is what the requests carry. The
    // token is read here, after the logins, so it is the one in use.
    for (const QString& secret : {code, DevAccounts::kDemoTradePassword, md5(DevAccounts::kDemoTradePassword),
                                  PrefKeys::token.get()})
        EXPECT_FALSE(printed.contains(secret)) << secret.toStdString();
}

}  // namespace login_logic_test
}  // namespace
