// The account-safety tab's controllers against the devserver: the algorithmic-trading switch, the
// grant of the automatic trade login, the two password changes and the sign-out after them. The
// session's user (the main window's) and the stored row must agree after every change.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/controller_registry.h"
#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/main/main_logic.h"
#include "pages/setting/account_safety_logic.h"
#include "pages/setting/authorize_trade_logic.h"
#include "pages/setting/modify_pwd_logic.h"
#include "pages/setting/setting_controllers.h"
#include "services/api/login_api.h"
#include "services/bean/req_account_login.h"
#include "support/signed_in_user.h"
#include "support/test_support.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace account_safety_logic_test {

// Calls the controllers behind the account-safety tab as the tab and its dialogs would, then
// compares the copies of the user: the devserver's, the stored row, the one in the session's
// MainLogic and the controller's own state. SettingControllers keeps a tab controller until
// release(), while the logics of the dialogs are built on the stack. What was sent is read back
// from the devserver by path, and the navigator supplies the dialogs' answers. After a password
// change the tab signs out at the server and locally, and the new password is then tried for real.
const QString kAlgoPath = QStringLiteral("ZadovodAvuVUD/user/openAlgorithmState");
const QString kGrantPath = QStringLiteral("ZadovodAvuVUD/user/setGrantLogin");
const QString kRevokePath = QStringLiteral("ZadovodAvuVUD/user/cancelGrantLogin");
const QString kLoginPwdPath = QStringLiteral("ZadovodAvuVUD/users/modifyPwd");
const QString kTradePwdPath = QStringLiteral("ZadovodAvuVUD/users/modifyPwdByAccount");
const QString kLogoutPath = QStringLiteral("ZadovodAvuVUD/user/loginOut");

// Starts with the demo user signed in and the algorithm switch off on the server as well as in the
// row. MainLogic is not started here: a test that compares the session's copy of the user calls
// startSession() itself.
class AccountSafetyLogicTest : public SignedInDevServerTest {
protected:
    void SetUp() override
    {
        SignedInDevServerTest::SetUp();
        demo = DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail);
        // The lines below write through this pointer, so a missing demo user has to end the set-up
        // here.
        ASSERT_NE(demo, nullptr);
        // The switch starts off here (the demo user has it on).
        demo->algorithmState = 2;
        // The row gets the same value as the server, so that a later difference between the two
        // comes from the code under test.
        storeUser([](DBUser& user) { user.algorithmState = 2; });
        // Set to true so that the sign-out tests can see it go back to false.
        PrefKeys::emailLogin.set(true);
        // The settings dialog is open over the main window.
        navigator.modalRoutes = 1;
        navigator.current = QStringLiteral("/main");
    }
    void TearDown() override
    {
        // The tab's controllers go before MainLogic, since they write to its session and must not
        // outlive it. Tests that never called startSession() pass through here too, so the removal
        // has to cope with there being no MainLogic.
        SettingControllers::release();
        ControllerRegistry& registry = ControllerRegistry::instance();
        registry.remove(registry.find<MainLogic>());
        drainEvents();
        DevServerTest::TearDown();
    }

    // The stored row edited as the server's copy of the user would have put it at sign-in.
    static void storeUser(const std::function<void(DBUser&)>& edit)
    {
        DBUser user = DBManager::getInstance().getUser();
        edit(user);
        ASSERT_EQ(DBManager::getInstance().saveUserByDBUser(user), 1);
    }
    static DBUser storedUser() { return DBManager::getInstance().getUser(); }

    // The main window's controller, with the stored user as its session's user.
    MainLogic* startSession()
    {
        // The registry owns the controller; the returned pointer holds until TearDown() removes
        // it.
        MainLogic* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        drainEvents();
        return main;
    }

    // Gives the parameters of the latest request on `path`, so wait for the request first or the
    // result describes an earlier one.
    QJsonObject lastParams(const QString& path) const { return DevAccounts::params(server->lastRequest(path)); }

    // Points into the devserver's own data: it shows what a request changed there without asking
    // the server, and it is not deleted here.
    DevAccounts::User* demo = nullptr;
};

TEST_F(AccountSafetyLogicTest, TheSwitchesFollowTheStoredUser)
{
    struct Case {
        std::optional<qint64> algorithmState;
        std::optional<qint64> grantLoginState;
        bool algorithmOn;
        bool algorithmEnabled;
        bool granted;
    };
    // For the algorithm, 1 is on, 2 is off and 3 is off and disabled; no value, 7 and 0 come out
    // as off but enabled. The grant is on for 1 alone: 2, no value, 0 and 3 give false. The fourth
    // row mixes the two, so a disabled algorithm must not touch the grant.
    const Case cases[] = {
        {1, 1, true, true, true},
        {2, 2, false, true, false},
        {std::nullopt, std::nullopt, false, true, false},
        {3, 1, false, false, true},
        // Values the client does not know leave the switch as a new tab has it.
        {7, 0, false, true, false},
        {0, 3, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithmState.value_or(-1));
        storeUser([&](DBUser& user) {
            user.algorithmState = c.algorithmState;
            user.grantLoginState = c.grantLoginState;
        });
        AccountSafetyLogic* logic = SettingControllers::adopt<AccountSafetyLogic>();
        EXPECT_EQ(logic->state().algorithmOn, c.algorithmOn);
        EXPECT_EQ(logic->state().algorithmEnabled, c.algorithmEnabled);
        EXPECT_EQ(logic->state().grantLoginState, c.granted);
        // The tab built again within the same opening keeps its controller and what it read.
        storeUser([](DBUser& user) { user.algorithmState = 1; });
        // The row now says 1, yet adopt() has to return the same pointer with the old state, as a
        // second read would overwrite what the open tab shows.
        EXPECT_EQ(SettingControllers::adopt<AccountSafetyLogic>(), logic);
        EXPECT_EQ(logic->state().algorithmOn, c.algorithmOn);
        // Ends the opening, so that the next case gets a new controller. Without it the first
        // case's state would be compared with the rows of the later ones.
        SettingControllers::release();
    }
}

TEST_F(AccountSafetyLogicTest, TheTradeLoginOfTheSessionPicksTheView)
{
    // The two numberings cross over: a stored status of 2 gives loginType 1, a status of 1 gives
    // loginType 2, and 0 stays 0. One must not be copied into the other.
    SignedInUser::editTradeAccount([](DBUserTradeAccount& account) { account.status = 2; });
    AccountSafetyLogic* logic = SettingControllers::adopt<AccountSafetyLogic>();
    EXPECT_EQ(logic->state().loginType, 1);
    SignedInUser::editTradeAccount([](DBUserTradeAccount& account) { account.status = 1; });
    // The same controller is asked to read again after the edit, so this also covers a trade login
    // that changes while the tab is open.
    logic->readLoginType();
    EXPECT_EQ(logic->state().loginType, 2);
    SignedInUser::editTradeAccount([](DBUserTradeAccount& account) { account.status = 0; });
    logic->readLoginType();
    EXPECT_EQ(logic->state().loginType, 0);

    // The sign-in placeholder's button only prints.
    ConsoleCapture console;
    logic->signInTradeAccount();
    drainEvents();
    EXPECT_TRUE(console.lines().contains(QStringLiteral("登录交易账户")));
    EXPECT_TRUE(navigator.dialogs.isEmpty());
    EXPECT_EQ(navigator.current, QStringLiteral("/main"));
}

TEST_F(AccountSafetyLogicTest, ADisabledSwitchSaysSoAndSendsNothing)
{
    storeUser([](DBUser& user) { user.algorithmState = 3; });
    AccountSafetyLogic* logic = SettingControllers::adopt<AccountSafetyLogic>();
    int switches = 0;
    QObject context;
    EventSubscription heard = subscribe<EventAlgorithmSwitch>(&context, [&](const EventAlgorithmSwitch&) { ++switches; });
    logic->algoSwitch();
    // Gives a request or an event sent by mistake the chance to arrive before both are counted as
    // zero.
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("算法交易已禁用！")});
    EXPECT_EQ(server->requestCount(kAlgoPath), 0);
    EXPECT_FALSE(logic->state().algorithmOn);
    EXPECT_EQ(switches, 0);
}

TEST_F(AccountSafetyLogicTest, ASwitchWritesTheSessionAndTheRowAndIsAnnouncedOnce)
{
    MainLogic* main = startSession();
    // The checks below compare the session's user as well; an empty one would make them
    // meaningless.
    ASSERT_FALSE(main->state().user.isEmpty());
    AccountSafetyLogic* logic = SettingControllers::adopt<AccountSafetyLogic>();
    ASSERT_FALSE(logic->state().algorithmOn);
    int switches = 0;
    QObject context;
    EventSubscription heard = subscribe<EventAlgorithmSwitch>(&context, [&](const EventAlgorithmSwitch&) { ++switches; });

    struct Step {
        bool on;
        qint64 stored;
        const char* toast;
    };
    // On, off and on again: the middle step needs a switch that is already on, and the last one
    // shows that it can be turned back. It also leaves 1 behind, the value looked for after the
    // phone change.
    const Step steps[] = {{true, 1, "算法交易已开启！"}, {false, 2, "算法交易已关闭！"}, {true, 1, "算法交易已开启！"}};
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(step);
        ++step;
        overlay.toasts.clear();
        logic->algoSwitch();
        // The wait ends when the controller's state has turned; the drain after it lets a queued
        // announcement arrive before it is counted.
        ASSERT_TRUE(waitUntil([&] { return logic->state().algorithmOn == s.on; }));
        drainEvents();
        // The request uses the same numbers as the row: 1 for on and 2 for off.
        EXPECT_EQ(lastParams(kAlgoPath).value(QStringLiteral("status")).toVariant().toInt(), s.on ? 1 : 2);
        EXPECT_EQ(demo->algorithmState, s.stored);
        EXPECT_EQ(storedUser().algorithmState, s.stored);
        EXPECT_EQ(main->state().user.algorithmState, s.stored);
        EXPECT_EQ(overlay.toasts, QStringList{QString::fromUtf8(s.toast)});
        // `step` was raised at the top of the loop, so one event is expected after the first pass,
        // two after the second and three after the third. A second announcement of the same switch
        // would break the match.
        EXPECT_EQ(switches, step);
    }

    // A phone change writes the session's user whole: the switch must survive it in the row.
    DBUser changed = main->state().user;
    changed.mobile = QStringLiteral("61234567");
    main->saveUser(changed);
    EXPECT_EQ(storedUser().algorithmState, 1);
    EXPECT_EQ(storedUser().mobile, QStringLiteral("61234567"));
}

TEST_F(AccountSafetyLogicTest, ARefusedSwitchShowsItsOwnWordsAndChangesNothing)
{
    MainLogic* main = startSession();
    AccountSafetyLogic* logic = SettingControllers::adopt<AccountSafetyLogic>();
    int switches = 0;
    QObject context;
    EventSubscription heard = subscribe<EventAlgorithmSwitch>(&context, [&](const EventAlgorithmSwitch&) { ++switches; });
    // An error envelope, an HTTP 500 and a malformed body have to end alike: one toast with the
    // client's own words instead of the server's message, and no change to the controller, the row
    // or the session.
    const DevServer::FaultKind kinds[] = {DevServer::FaultKind::Envelope, DevServer::FaultKind::Http500,
                                          DevServer::FaultKind::Malformed};
    for (const DevServer::FaultKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        overlay.toasts.clear();
        DevServer::Fault fault;
        fault.kind = kind;
        fault.code = QStringLiteral("100020");
        fault.msg = QStringLiteral("系统繁忙");
        server->injectFault(QStringLiteral("user/openAlgorithmState"), fault);
        logic->algoSwitch();
        // The toast is the sign that the failure has been handled; the switch was off before and
        // stays off, so its state gives nothing to wait for.
        ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
        drainEvents();
        EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("算法交易设置失败！")});
        EXPECT_FALSE(logic->state().algorithmOn);
        EXPECT_NE(storedUser().algorithmState, 1);
        EXPECT_NE(main->state().user.algorithmState, 1);
        EXPECT_EQ(switches, 0);
        // Removes this kind of fault before the next pass injects its own, so the kinds are not
        // mixed.
        server->clearFaults();
    }
}

TEST_F(AccountSafetyLogicTest, GrantAndRevokeSendTheDigestAndKeepTheNewGrant)
{
    MainLogic* main = startSession();
    // Opened before the first request, so the two checks at the end of the test cover the grant,
    // the revoke and both automatic logins.
    ConsoleCapture console;
    struct Step {
        bool granted;
        const QString* path;
        qint64 stored;
        const char* toast;
    };
    // The dialog is built with the state as it is: not granted leads to a grant that stores 1,
    // granted leads to a revoke that stores 2. The order matters, because the second step takes
    // back what the first one gave.
    const Step steps[] = {{false, &kGrantPath, 1, "设置授权成功"}, {true, &kRevokePath, 2, "解除授权成功"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.stored);
        overlay.toasts.clear();
        AuthorizeTradeLogic logic(s.granted);
        EXPECT_EQ(logic.newGrant(), !s.granted);
        logic.confirm(DevAccounts::kDemoTradePassword);
        ASSERT_TRUE(waitUntil([&] { return logic.state().done; }));
        // What goes out is the MD5 digest of the trade password, not the text that was passed to
        // confirm().
        EXPECT_EQ(lastParams(*s.path).value(QStringLiteral("pwd")).toString(),
                  OBUtils::stringMD5(DevAccounts::kDemoTradePassword));
        EXPECT_EQ(demo->grantLoginState, s.stored);
        EXPECT_EQ(storedUser().grantLoginState, s.stored);
        EXPECT_EQ(main->state().user.grantLoginState, s.stored);
        EXPECT_EQ(overlay.toasts, QStringList{QString::fromUtf8(s.toast)});

        // The next sign-in honours it: the automatic trade login works only while granted.
        QObject context;
        // Stays empty until one of the callbacks has run, so the wait can tell a missing answer
        // from a refusal.
        std::optional<bool> autoLogin;
        LoginApi::userAccountAuthLogin(
            &context, [&](const RespAccountLogin&) { autoLogin = true; }, [&](const BaseResponse&) { autoLogin = false; });
        ASSERT_TRUE(waitUntil([&] { return autoLogin.has_value(); }));
        // After the grant (1) the automatic login must succeed, after the revoke (2) it must be
        // refused.
        EXPECT_EQ(*autoLogin, s.stored == 1);
    }
    drainEvents();
    const QString digest = OBUtils::stringMD5(DevAccounts::kDemoTradePassword);
    EXPECT_FALSE(console.all().contains(digest));
    EXPECT_FALSE(console.all().contains(DevAccounts::kDemoTradePassword));
}

TEST_F(AccountSafetyLogicTest, TheGrantRequestCarriesThirtyTwoLowerHexDigitsAndARefusalKeepsTheDialog)
{
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    // One character, Chinese mixed with Latin, and 200 characters. An MD5 digest has 16 bytes, so
    // whatever the length or script of the input, 32 hex digits have to go out.
    const QString passwords[] = {QStringLiteral("1"), QStringLiteral("密码Pass"), QString(200, QLatin1Char('x'))};
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.size());
        overlay.toasts.clear();
        const int before = server->requestCount(kGrantPath);
        AuthorizeTradeLogic logic(false);
        logic.confirm(password);
        // Waits for the request and the toast together: the server counts the request before the
        // client has handled the reply, so the count alone would be too early for the checks
        // below.
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kGrantPath) == before + 1 && !overlay.toasts.isEmpty(); }));
        drainEvents();
        const QString sent = lastParams(kGrantPath).value(QStringLiteral("pwd")).toString();
        EXPECT_TRUE(hex.match(sent).hasMatch()) << sent.toStdString();
        // A wrong trade password: the server's words, the dialog stays and nothing is stored.
        EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("Wrong trade password")});
        EXPECT_FALSE(logic.state().done);
        EXPECT_NE(storedUser().grantLoginState, 1);
        EXPECT_EQ(demo->grantLoginState, 2);
    }

    overlay.toasts.clear();
    const int before = server->requestCount(kGrantPath);
    // An empty text has a valid MD5 digest too, so the format of the request would not give it
    // away; confirm() has to stop it before anything is sent.
    AuthorizeTradeLogic empty(false);
    empty.confirm(QString());
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("请输入交易密码")});
    EXPECT_EQ(server->requestCount(kGrantPath), before);
}

TEST_F(AccountSafetyLogicTest, TheGrantDialogsAnswerSetsTheSwitch)
{
    AccountSafetyLogic* logic = SettingControllers::adopt<AccountSafetyLogic>();
    ASSERT_FALSE(logic->state().grantLoginState);
    // Closed without a change: no answer, the switch stays.
    logic->authorizedAction(false);
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.first().id, AccountSafetyLogic::kAuthorizeDialog);
    // The argument tells the dialog the present state of the grant: false here, true for the
    // revoke further down.
    EXPECT_EQ(navigator.dialogs.first().argument, QVariant(false));
    ASSERT_TRUE(navigator.answerDialog(QVariant()));
    drainEvents();
    EXPECT_FALSE(logic->state().grantLoginState);

    // From here the answer is set in advance, so no answerDialog() call is needed. The answer is
    // the new state of the grant, not a sign of success: the revoke below answers false, and the
    // switch goes off.
    navigator.dialogAnswers.insert(AccountSafetyLogic::kAuthorizeDialog, true);
    logic->authorizedAction(false);
    drainEvents();
    EXPECT_TRUE(logic->state().grantLoginState);
    navigator.dialogAnswers.insert(AccountSafetyLogic::kAuthorizeDialog, false);
    logic->authorizedAction(true);
    drainEvents();
    EXPECT_EQ(navigator.dialogs.last().argument, QVariant(true));
    EXPECT_FALSE(logic->state().grantLoginState);
}

TEST_F(AccountSafetyLogicTest, ThePasswordChecksComeInOrderAndSendNothing)
{
    struct Case {
        const char* oldPwd;
        const char* newPwd;
        const char* repeatPwd;
        PwdCheck check;
        const char* toast;
    };
    // Some rows break more than one rule, which is what shows the order. The first has three empty
    // fields and reports the old password; the fourth has an empty new password that also differs
    // from its repetition and still reports the empty field. The last row shows that the
    // comparison minds upper and lower case.
    const Case cases[] = {
        {"", "", "", PwdCheck::OldEmpty, "请输入旧密码"},
        {"", "abc123", "abc123", PwdCheck::OldEmpty, "请输入旧密码"},
        {"old", "", "", PwdCheck::NewEmpty, "请输入新密码"},
        {"old", "", "abc123", PwdCheck::NewEmpty, "请输入新密码"},
        {"old", "abc123", "", PwdCheck::RepeatEmpty, "请再次输入新密码"},
        {"old", "abc123", "abc124", PwdCheck::Mismatch, "两次输入的密码不一致"},
        {"old", "ABC123", "abc123", PwdCheck::Mismatch, "两次输入的密码不一致"},
    };
    for (const PwdKind kind : {PwdKind::Login, PwdKind::Trade}) {
        ModifyPwdLogic logic(kind);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.toast);
            overlay.toasts.clear();
            const QString oldPwd = QString::fromUtf8(c.oldPwd);
            const QString newPwd = QString::fromUtf8(c.newPwd);
            const QString repeatPwd = QString::fromUtf8(c.repeatPwd);
            // check() is static and gives the verdict; confirm() has to turn the same verdict into
            // exactly one toast. Both run on the same input, so they cannot drift apart unnoticed.
            EXPECT_EQ(ModifyPwdLogic::check(oldPwd, newPwd, repeatPwd), c.check);
            logic.confirm(oldPwd, newPwd, repeatPwd);
            EXPECT_EQ(overlay.toasts, QStringList{QString::fromUtf8(c.toast)});
        }
    }
    // Lets a request that slipped through reach the server before the counts are compared with
    // zero.
    drainEvents();
    EXPECT_EQ(server->requestCount(kLoginPwdPath), 0);
    EXPECT_EQ(server->requestCount(kTradePwdPath), 0);
    // A new password of any length that matches its repetition passes: the server decides.
    EXPECT_EQ(ModifyPwdLogic::check(QStringLiteral("o"), QStringLiteral("1"), QStringLiteral("1")), PwdCheck::Ok);
}

TEST_F(AccountSafetyLogicTest, TheRequestsCarryTheTextsAsTypedAndTheSessionsAccount)
{
    MainLogic* main = startSession();
    ModifyPwdLogic login(PwdKind::Login);
    // request() builds the map without sending it, so the exact fields can be compared here.
    const ParamMap loginMap = login.request(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"));
    EXPECT_EQ(QJsonObject(loginMap.toObject()),
              (QJsonObject{{"oldPwd", "a"}, {"newPwd", "b"}, {"repeatNewPwd", "b"}}));
    ModifyPwdLogic trade(PwdKind::Trade);
    // The trade change names the account as well, a field that the login change must not have.
    EXPECT_EQ(trade.request(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b")).toObject(),
              (QJsonObject{{"oldPwd", "a"}, {"newPwd", "b"}, {"repeatNewPwd", "b"}, {"accountNo", "80012345"}}));
    // The account is read when the change is confirmed, from the session as it is then.
    ASSERT_EQ(main->state().tradeAccount.accountNo, DevAccounts::kDemoAccount);
    // `trade` was built before this edit, and initUserInfo() then brings the new account into the
    // session. If the number were kept from construction, the next request would still say
    // 80012345.
    SignedInUser::editTradeAccount([](DBUserTradeAccount& account) { account.accountNo = QStringLiteral("80054321"); });
    main->initUserInfo();
    EXPECT_EQ(trade.request(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"))
                  .toObject()
                  .value(QStringLiteral("accountNo"))
                  .toString(),
              QStringLiteral("80054321"));

    // A refusal by the server keeps the form; the customer stays signed in.
    overlay.toasts.clear();
    login.confirm(QStringLiteral("wrong"), QStringLiteral("Next#1"), QStringLiteral("Next#1"));
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("Wrong current password")});
    EXPECT_FALSE(login.state().done);
    // The server's copy of the password has to be the old one still, or the refusal would have
    // changed something.
    EXPECT_EQ(demo->password, DevAccounts::kDemoPassword);
}

// Runs one test body for both kinds of password. They differ in the path, the toast, the dialog
// and the way the new password is tried, and the body chooses these by the kind.
class PasswordChangeTest : public AccountSafetyLogicTest,
                           public ::testing::WithParamInterface<PwdKind> {};

TEST_P(PasswordChangeTest, ASuccessfulChangeSignsOutAtTheServerAndHereAndTheNewPasswordSignsIn)
{
    const PwdKind kind = GetParam();
    const bool trade = kind == PwdKind::Trade;
    const QString oldPwd = trade ? DevAccounts::kDemoTradePassword : DevAccounts::kDemoPassword;
    const QString newPwd = QStringLiteral("Fresh#2027");
    // Opened before the change, so the two checks at the end of the test cover the change, the
    // sign-out and the sign-ins after it.
    ConsoleCapture console;

    // The dialog's logic is driven by hand first and the tab's controller afterwards, with a
    // prepared answer of true in place of the dialog. The two parts meet in that answer alone.
    ModifyPwdLogic change(kind);
    change.confirm(oldPwd, newPwd, newPwd);
    ASSERT_TRUE(waitUntil([&] { return change.state().done; }));
    EXPECT_EQ(overlay.toasts.last(), trade ? QStringLiteral("交易密码修改成功") : QStringLiteral("登录密码修改成功"));
    const QJsonObject sent = lastParams(trade ? kTradePwdPath : kLoginPwdPath);
    EXPECT_EQ(sent.value(QStringLiteral("oldPwd")).toString(), oldPwd);
    EXPECT_EQ(sent.value(QStringLiteral("newPwd")).toString(), newPwd);
    if (trade) {
        EXPECT_EQ(sent.value(QStringLiteral("accountNo")).toString(), DevAccounts::kDemoAccount);
    }

    // The dialog answers true; the tab then signs out.
    AccountSafetyLogic* logic = SettingControllers::adopt<AccountSafetyLogic>();
    const QString dialog = trade ? AccountSafetyLogic::kModifyTradePwdDialog : AccountSafetyLogic::kModifyLoginPwdDialog;
    navigator.dialogAnswers.insert(dialog, true);
    // Read before the sign-out, while the session is still open; it is needed afterwards to ask
    // the server about that session.
    const QString token = PrefKeys::token.get();
    if (trade)
        logic->modifyTradePwd();
    else
        logic->modifyLoginPwd();
    ASSERT_TRUE(waitUntil([&] { return navigator.current == QStringLiteral("/login"); }));
    EXPECT_EQ(navigator.dialogs.last().id, dialog);
    EXPECT_EQ(server->requestCount(kLogoutPath), 1);
    EXPECT_FALSE(PrefKeys::emailLogin.get());
    // The fixture opened one modal route over the main window, and the sign-out has to close it on
    // its way to the sign-in page.
    EXPECT_GE(navigator.closedModalRoutes, 1);
    // The old session is over at the server.
    EXPECT_EQ(DevAccounts::of(*server).sessionUserId(token), 0);

    QObject context;
    if (trade) {
        // Holds "ok" or the server's message, so a failure prints the reason for the refusal.
        std::optional<QString> outcome;
        // The sign-out ended the demo user's session, so a new one is opened before the trade
        // login is tried with the new password.
        signInDemo();
        LoginApi::userAccountLogin(
            &context, ReqAccountLogin::withDigest(DevAccounts::kDemoAccount, OBUtils::stringMD5(newPwd)),
            [&](const RespAccountLogin&) { outcome = QStringLiteral("ok"); },
            [&](const BaseResponse& r) { outcome = r.msg; });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, QStringLiteral("ok"));
    } else {
        // The old password goes first and must be refused. Trying the new one alone would not show
        // that the old one had stopped working.
        for (const QString& password : {oldPwd, newPwd}) {
            std::optional<bool> signedIn;
            LoginApi::userEmailLogin(&context,
                                     ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail, OBUtils::stringMD5(password)),
                                     [&](const RespEmailLogin&) { signedIn = true; },
                                     [&](const BaseResponse&) { signedIn = false; });
            ASSERT_TRUE(waitUntil([&] { return signedIn.has_value(); }));
            EXPECT_EQ(*signedIn, password == newPwd) << password.toStdString();
        }
    }
    drainEvents();
    // Neither password reaches a console line, though both travel as typed.
    EXPECT_FALSE(console.all().contains(newPwd));
    EXPECT_FALSE(console.all().contains(oldPwd));
}

// Gives one run per kind. The test body knows just trade and not trade, so a further kind would
// need more than a new value here.
INSTANTIATE_TEST_SUITE_P(BothPasswords, PasswordChangeTest, ::testing::Values(PwdKind::Login, PwdKind::Trade));

TEST_F(AccountSafetyLogicTest, AFailedLogoutAfterAChangeStillSignsOutHereWithoutAWord)
{
    DevServer::Fault fault;
    // The logout request itself fails, so what follows has to come from the client's side of the
    // sign-out.
    fault.kind = DevServer::FaultKind::Http500;
    server->injectFault(QStringLiteral("user/loginOut"), fault);
    AccountSafetyLogic* logic = SettingControllers::adopt<AccountSafetyLogic>();
    // Called directly, with no password change and no dialog before it, so this covers the
    // sign-out alone.
    logic->loginOut();
    ASSERT_TRUE(waitUntil([&] { return navigator.current == QStringLiteral("/login"); }));
    // Exactly one request: the 500 must not lead to a second try.
    EXPECT_EQ(server->requestCount(kLogoutPath), 1);
    // The failure stays silent, and the client still moves to the sign-in page and drops its email
    // login, so a server error cannot hold the customer in the session.
    EXPECT_TRUE(overlay.toasts.isEmpty());
    EXPECT_FALSE(PrefKeys::emailLogin.get());
}

}  // namespace account_safety_logic_test
}  // namespace
