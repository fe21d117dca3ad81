// The two forgotten-password forms against the devserver: their checks in order, the reset that
// lets the demo user sign in with the new password, and what the log keeps of it.
#include <QJsonDocument>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "dev_accounts.h"
#include "pages/login/forget_login_pwd_logic.h"
#include "pages/login/forget_trade_pwd_logic.h"
#include "pages/login/login_logic.h"
#include "support/started_app.h"
#include "utils/database/db_manager.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace forget_pwd_logic_test {

const QString kResetLogin = QStringLiteral("ZadovodAvuVUD/users/resetLoginPasswd");
const QString kResetTrade = QStringLiteral("ZadovodAvuVUD/users/resetTradePasswd");

// A six-digit code could stand by chance inside a longer number of the log, so look for it as a
// value of a body or a query.
bool showsCode(const QString& text, const QString& code)
{
    return text.contains(QLatin1Char('"') + code + QLatin1Char('"')) || text.contains(QLatin1Char('=') + code);
}

QString tr(const char* key)
{
    return Translator::tr(QString::fromUtf8(key));
}

class ForgetPwdLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        universeSize = 60;
        StartedAppTest::SetUp();
        if (HasFatalFailure())
            return;
        navigator.current = QStringLiteral("/login");
        // The reset dialogs open above the login window and ask its controller for codes.
        login = ControllerRegistry::instance().put(std::make_unique<LoginLogic>());
        drainEvents();
        server->clearRequests();
        overlay.toasts.clear();
    }

    void TearDown() override
    {
        SocketManager::getInstance().resetForTest();
        StartedAppTest::TearDown();
    }

    // The dialog above the login window, as the navigator sees it.
    template <class Logic>
    Logic* open()
    {
        navigator.modalRoutes = 1;
        Logic* logic = ControllerRegistry::instance().put(std::make_unique<Logic>());
        drainEvents();
        return logic;
    }

    template <class Logic>
    bool registered(const Logic* logic) const
    {
        return ControllerRegistry::instance().find<Logic>() == logic;
    }

    // Presses the code button and reads the mail as the user would.
    template <class Logic>
    QString mailCode(Logic* logic, const QString& mail)
    {
        const qsizetype toasts = overlay.toasts.size();
        logic->getEmailCaptcha();
        EXPECT_TRUE(waitUntil([&] { return overlay.toasts.size() > toasts; }));
        EXPECT_EQ(overlay.toasts.last(), tr("验证码已发送至您的邮箱"));
        return DevAccounts::of(*server).lastCode(mail);
    }

    // Waits for the next toast after `before` and returns it.
    QString nextToast(qsizetype before)
    {
        EXPECT_TRUE(waitUntil([&] { return overlay.toasts.size() > before; }));
        return overlay.toasts.size() > before ? overlay.toasts.last() : QString();
    }

    static void type(TextEditingController* field, const QString& text) { field->setText(text); }

    LoginLogic* login = nullptr;
};

struct CheckCase {
    const char* name;
    QString email;
    QString code;
    QString password;
    QString confirm;
    const char* toast;  // nullptr: the form is sent
};

TEST_F(ForgetPwdLogicTest, LoginFormChecksInOrderAndSendsNothingUntilTheyPass)
{
    const QString mail = QStringLiteral("someone@orbadesk.test");
    const QString a = QStringLiteral("abc123");
    const std::vector<CheckCase> cases{
        {"all empty", {}, {}, {}, {}, "请输入电子邮箱"},
        {"only the passwords", {}, {}, a, a, "请输入电子邮箱"},
        {"no code", mail, {}, a, a, "请输入验证码"},
        {"a blank counts as typed", QStringLiteral(" "), {}, {}, {}, "请输入验证码"},
        {"no new password", mail, QStringLiteral("1"), {}, a, "请输入新密码"},
        {"no repetition", mail, QStringLiteral("1"), a, {}, "请再次输入新密码"},
        {"different", mail, QStringLiteral("1"), a, QStringLiteral("abc124"), "两次输入的密码不一致"},
        {"differs by a trailing blank", mail, QStringLiteral("1"), a, a + QLatin1Char(' '), "两次输入的密码不一致"},
        {"differs in case", mail, QStringLiteral("1"), QStringLiteral("Abc"), QStringLiteral("abc"), "两次输入的密码不一致"},
    };
    ForgetLoginPwdLogic* logic = open<ForgetLoginPwdLogic>();
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        type(logic->emailController(), c.email);
        type(logic->codeController(), c.code);
        type(logic->passwordController(), c.password);
        type(logic->confirmController(), c.confirm);
        overlay.toasts.clear();
        logic->forgetPassword();
        drainEvents();
        EXPECT_EQ(overlay.toasts, QStringList{tr(c.toast)});
        EXPECT_EQ(server->requestCount(kResetLogin), 0);
        EXPECT_EQ(overlay.loadingShows, 0);
    }

    // A one-character password and an address the client does not test pass; the server decides.
    type(logic->emailController(), QStringLiteral("no-at-sign"));
    type(logic->codeController(), QStringLiteral("000000"));
    type(logic->passwordController(), QStringLiteral("x"));
    type(logic->confirmController(), QStringLiteral("x"));
    overlay.toasts.clear();
    logic->forgetPassword();
    EXPECT_EQ(nextToast(0), QStringLiteral("用户不存在"));
    EXPECT_EQ(requestBody(server->lastRequest(kResetLogin)).value(QStringLiteral("email")).toString(),
              QStringLiteral("no-at-sign"));
}

TEST_F(ForgetPwdLogicTest, TradeFormChecksInOrderWithoutTheAddress)
{
    const QString a = QStringLiteral("246810");
    const std::vector<CheckCase> cases{
        {"all empty", {}, {}, {}, {}, "请输入验证码"},
        {"no code", {}, {}, a, a, "请输入验证码"},
        {"no new password", {}, QStringLiteral("1"), {}, a, "请输入新密码"},
        {"no repetition", {}, QStringLiteral("1"), a, {}, "请再次输入新密码"},
        {"different", {}, QStringLiteral("1"), a, QStringLiteral("246811"), "两次输入的密码不一致"},
    };
    ForgetTradePwdLogic* logic = open<ForgetTradePwdLogic>();
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        type(logic->codeController(), c.code);
        type(logic->passwordController(), c.password);
        type(logic->confirmController(), c.confirm);
        overlay.toasts.clear();
        logic->forgetAccountPassword();
        drainEvents();
        EXPECT_EQ(overlay.toasts, QStringList{tr(c.toast)});
        EXPECT_EQ(server->requestCount(kResetTrade), 0);
    }
}

TEST_F(ForgetPwdLogicTest, LoginPasswordResetLetsTheDemoUserSignInWithTheNewOne)
{
    PrefKeys::loginEmail.set(DevAccounts::kDemoMail);
    ForgetLoginPwdLogic* logic = open<ForgetLoginPwdLogic>();
    ASSERT_EQ(logic->emailController()->text(), DevAccounts::kDemoMail);

    const QString fresh = QStringLiteral("Fresh#Login7");
    ConsoleCapture console;
    RunLogFile log;
    const QString code = mailCode(logic, DevAccounts::kDemoMail);
    ASSERT_FALSE(code.isEmpty());

    // A wrong code: the server's message, the dialog stays with its values, a second press sends
    // the same map again.
    type(logic->codeController(), QStringLiteral("999999"));
    type(logic->passwordController(), fresh);
    type(logic->confirmController(), fresh);
    logic->forgetPassword();
    EXPECT_EQ(nextToast(overlay.toasts.size()), QStringLiteral("验证码错误"));
    const QJsonObject first = requestBody(server->lastRequest(kResetLogin));
    logic->forgetPassword();
    EXPECT_EQ(nextToast(overlay.toasts.size()), QStringLiteral("验证码错误"));
    EXPECT_TRUE(registered(logic));
    EXPECT_EQ(navigator.closedModalRoutes, 0);
    const QJsonObject second = requestBody(server->lastRequest(kResetLogin));
    for (const char* key : {"email", "code", "passwd", "retPasswd"})
        EXPECT_EQ(first.value(QLatin1String(key)), second.value(QLatin1String(key))) << key;
    // As typed, not digested.
    EXPECT_EQ(second.value(QStringLiteral("passwd")).toString(), fresh);
    EXPECT_EQ(second.value(QStringLiteral("retPasswd")).toString(), fresh);

    type(logic->codeController(), code);
    logic->forgetPassword();
    EXPECT_EQ(nextToast(overlay.toasts.size()), tr("密码设置成功"));
    // The controller goes, then the dialog.
    EXPECT_TRUE(waitUntil([&] { return navigator.closedModalRoutes == 1; }));
    EXPECT_EQ(ControllerRegistry::instance().find<ForgetLoginPwdLogic>(), nullptr);
    EXPECT_FALSE(overlay.loading);

    // The old password no longer signs in; the new one does (the demo user then needs its trade
    // password, so the trade-account form shows).
    login->changeLoginType();
    type(login->emailController(), DevAccounts::kDemoMail);
    type(login->passwordController(), DevAccounts::kDemoPassword);
    type(login->imageCaptchaController(), login->state().imageCaptcha);
    const qsizetype before = overlay.toasts.size();
    login->emailLogin();
    EXPECT_EQ(nextToast(before), QStringLiteral("账号或密码错误"));
    type(login->passwordController(), fresh);
    type(login->imageCaptchaController(), login->state().imageCaptcha);
    login->emailLogin();
    EXPECT_TRUE(waitUntil([&] { return login->state().pageIndex == LoginState::kAccountForm; }));

    // Neither the new password nor the code reached a log line; the requests themselves did.
    for (const QString& text : {console.all(), log.text()}) {
        EXPECT_FALSE(text.contains(fresh));
        EXPECT_FALSE(showsCode(text, code));
    }
    EXPECT_TRUE(console.all().contains(QStringLiteral("users/resetLoginPasswd")));
    EXPECT_TRUE(console.all().contains(QStringLiteral("\"passwd\" : \"%1\"").arg(HttpLogInterceptor::kMask)));
}

TEST_F(ForgetPwdLogicTest, TradePasswordResetLetsTheTradeAccountSignInWithTheNewOne)
{
    // The demo user signs in by password and lands on the trade-account form, as in the window.
    login->changeLoginType();
    type(login->emailController(), DevAccounts::kDemoMail);
    type(login->passwordController(), DevAccounts::kDemoPassword);
    type(login->imageCaptchaController(), login->state().imageCaptcha);
    login->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return login->state().pageIndex == LoginState::kAccountForm; }));
    const DBUser user = DBManager::getInstance().getUser();
    ASSERT_FALSE(user.mailNo.isEmpty());
    ASSERT_NE(user.mailNo, user.mail);

    // Empty until the database has answered, then filled without any user action.
    navigator.modalRoutes = 1;
    ForgetTradePwdLogic* logic = ControllerRegistry::instance().put(std::make_unique<ForgetTradePwdLogic>());
    EXPECT_TRUE(logic->mail().isEmpty() && logic->mailNo().isEmpty() && logic->account().isEmpty());
    drainEvents();
    EXPECT_EQ(logic->mail(), DevAccounts::kDemoMail);
    EXPECT_EQ(logic->mailNo(), user.mailNo);
    EXPECT_EQ(logic->account(), DevAccounts::kDemoAccount);

    const QString fresh = QStringLiteral("Tr864209x");
    ConsoleCapture console;
    RunLogFile log;
    const QString code = mailCode(logic, DevAccounts::kDemoMail);
    ASSERT_FALSE(code.isEmpty());
    type(logic->codeController(), code);
    type(logic->passwordController(), fresh);
    type(logic->confirmController(), fresh);
    server->clearRequests();
    logic->forgetAccountPassword();
    EXPECT_EQ(nextToast(overlay.toasts.size()), tr("密码设置成功"));
    EXPECT_TRUE(waitUntil([&] { return navigator.closedModalRoutes == 1; }));
    EXPECT_EQ(ControllerRegistry::instance().find<ForgetTradePwdLogic>(), nullptr);
    // The address itself goes, not the display form of the e-mail box; the keys in the server's order.
    const QJsonObject sent = requestBody(server->lastRequest(kResetTrade));
    EXPECT_EQ(sent.value(QStringLiteral("mail")).toString(), DevAccounts::kDemoMail);
    EXPECT_EQ(sent.value(QStringLiteral("account")).toString(), DevAccounts::kDemoAccount);
    EXPECT_EQ(sent.value(QStringLiteral("passwd")).toString(), fresh);
    const QByteArray raw = server->lastRequest(kResetTrade).body;
    EXPECT_LT(raw.indexOf("\"mail\""), raw.indexOf("\"code\""));
    EXPECT_LT(raw.indexOf("\"code\""), raw.indexOf("\"account\""));
    EXPECT_LT(raw.indexOf("\"account\""), raw.indexOf("\"passwd\""));
    EXPECT_LT(raw.indexOf("\"passwd\""), raw.indexOf("\"retPasswd\""));

    // The trade-account form, still shown, signs in with the new trade password.
    type(login->accountPwdController(), fresh);
    type(login->accountCaptchaController(), login->state().accountImageCaptcha);
    login->accountLogin();
    EXPECT_TRUE(waitUntil([&] { return navigator.currentRoute() == QStringLiteral("/main"); }));

    for (const QString& text : {console.all(), log.text()}) {
        EXPECT_FALSE(text.contains(fresh));
        EXPECT_FALSE(showsCode(text, code));
    }
    EXPECT_TRUE(console.all().contains(QStringLiteral("users/resetTradePasswd")));
    EXPECT_TRUE(console.all().contains(QStringLiteral("\"retPasswd\" : \"%1\"").arg(HttpLogInterceptor::kMask)));
}

TEST_F(ForgetPwdLogicTest, TradeFormWithoutAStoredUserSendsTheEmptyValues)
{
    ForgetTradePwdLogic* logic = open<ForgetTradePwdLogic>();
    EXPECT_TRUE(logic->mail().isEmpty() && logic->mailNo().isEmpty() && logic->account().isEmpty());

    logic->getEmailCaptcha();
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{tr("请输入正确的邮箱格式")});
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/user/sendMessage")), 0);

    type(logic->codeController(), QStringLiteral("123456"));
    type(logic->passwordController(), QStringLiteral("1"));
    type(logic->confirmController(), QStringLiteral("1"));
    logic->forgetAccountPassword();
    EXPECT_EQ(nextToast(1), QStringLiteral("交易账户不存在"));
    const QJsonObject sent = requestBody(server->lastRequest(kResetTrade));
    EXPECT_EQ(sent.value(QStringLiteral("mail")), QJsonValue(QString()));
    EXPECT_EQ(sent.value(QStringLiteral("account")), QJsonValue(QString()));
    EXPECT_TRUE(registered(logic));
}

TEST_F(ForgetPwdLogicTest, EachOpeningStartsAFreshControllerWithTheStoredAddress)
{
    // Absent preference: empty field. Typed values live as long as the controller only.
    ForgetLoginPwdLogic* first = open<ForgetLoginPwdLogic>();
    EXPECT_TRUE(first->emailController()->text().isEmpty());
    type(first->codeController(), QStringLiteral("123"));
    ControllerRegistry::instance().remove(first);

    PrefKeys::loginEmail.set(QStringLiteral("kept@orbadesk.test"));
    ForgetLoginPwdLogic* second = open<ForgetLoginPwdLogic>();
    EXPECT_EQ(second->emailController()->text(), QStringLiteral("kept@orbadesk.test"));
    EXPECT_TRUE(second->codeController()->text().isEmpty());
}

TEST_F(ForgetPwdLogicTest, WithoutTheLoginWindowTheDialogAsksForTheCodeItself)
{
    ControllerRegistry::instance().remove(login);
    login = nullptr;
    ForgetLoginPwdLogic* logic = open<ForgetLoginPwdLogic>();
    type(logic->emailController(), QStringLiteral("demo@orbadesk"));
    logic->getEmailCaptcha();
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{tr("请输入正确的邮箱格式")});

    type(logic->emailController(), DevAccounts::kDemoMail);
    EXPECT_FALSE(mailCode(logic, DevAccounts::kDemoMail).isEmpty());
}

}  // namespace forget_pwd_logic_test
}  // namespace
