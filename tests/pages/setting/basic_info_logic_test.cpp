// The basic-information tab's controller against the devserver: the session records it shows and
// the logout, which closes the trading socket and signs out here even when the server fails, and
// after which nothing of the ended session reaches the next one.
#include <algorithm>

#include <gtest/gtest.h>

#include <QNetworkReply>

#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/setting/basic_info_logic.h"
#include "pages/setting/setting_controllers.h"
#include "services/api/api_call.h"
#include "support/signed_in_user.h"
#include "support/test_support.h"
#include "trade_server.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/settings_events.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace basic_info_logic_test {

class BasicInfoLogicTest : public SignedInDevServerTest {
protected:
    void SetUp() override
    {
        SignedInDevServerTest::SetUp();
        trade = TradeServer::of(*server);
        ASSERT_NE(trade, nullptr);
        SocketManager& socket = SocketManager::getInstance();
        socket.resetForTest();
        socket.setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
        PrefKeys::emailLogin.set(true);
        // The settings dialog is open over the main window.
        navigator.modalRoutes = 1;
        navigator.current = QStringLiteral("/main");
    }
    void TearDown() override
    {
        SettingControllers::release();
        SocketManager::getInstance().resetForTest();
        DevServerTest::TearDown();
    }

    void connectSocket()
    {
        SocketManager::getInstance().connect();
        ASSERT_TRUE(waitUntil([] { return SocketManager::getInstance().isHeartBeatRunning(); }));
        ASSERT_TRUE(waitUntil([&] { return trade->connectedClients() == 1; }));
    }

    TradeServer* trade = nullptr;
};

TEST_F(BasicInfoLogicTest, ShowsTheStoredUserAndTradeAccountAndReadsThemAgainOnRefresh)
{
    BasicInfoLogic* logic = SettingControllers::adopt<BasicInfoLogic>();
    const BasicInfoState& state = logic->state();
    EXPECT_FALSE(state.dbUser.realName.isEmpty());
    EXPECT_EQ(state.dbUser.userId, DevAccounts::kDemoUserId);
    EXPECT_EQ(state.tradeAccount.accountNo, QStringLiteral("80012345"));
    EXPECT_FALSE(state.dbUser.mailNo.isEmpty());

    DBUser user = DBManager::getInstance().getUser();
    user.mobileNo = QStringLiteral("138****5678");
    DBManager::getInstance().saveUserByDBUser(user);
    EXPECT_NE(logic->state().dbUser.mobileNo, user.mobileNo);
    publish(RefreshBasicInfo{});
    drainEvents();
    EXPECT_EQ(logic->state().dbUser.mobileNo, user.mobileNo);
}

TEST_F(BasicInfoLogicTest, LogoutClosesTheSocketThenShowsTheLoginAndKeepsTheStoredSession)
{
    connectSocket();
    const QString token = PrefKeys::token.get();
    BasicInfoLogic* logic = SettingControllers::adopt<BasicInfoLogic>();
    logic->loginOut();
    ASSERT_TRUE(waitUntil([&] { return navigator.current == QStringLiteral("/login"); }));
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/user/loginOut")), 1);
    EXPECT_GE(navigator.closedModalRoutes, 1);
    EXPECT_FALSE(PrefKeys::emailLogin.get());
    EXPECT_FALSE(SocketManager::getInstance().isHeartBeatRunning());
    EXPECT_TRUE(waitUntil([&] { return trade->connectedClients() == 0; }));
    EXPECT_TRUE(overlay.toasts.isEmpty());
    // Nothing else is forgotten: the next start offers the e-mail form with the same account.
    EXPECT_EQ(PrefKeys::token.get(), token);
    EXPECT_EQ(DBManager::getInstance().getUser().userId, DevAccounts::kDemoUserId);
}

TEST_F(BasicInfoLogicTest, AFailedLogoutShowsTheMessageAndStillSignsOutHere)
{
    struct Case {
        const char* name;
        DevServer::FaultKind kind;
        const char* msg;
    };
    const Case cases[] = {
        {"envelope", DevServer::FaultKind::Envelope, "系统繁忙"},
        {"http500", DevServer::FaultKind::Http500, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connectSocket();
        PrefKeys::emailLogin.set(true);
        navigator.current = QStringLiteral("/main");
        overlay.toasts.clear();
        DevServer::Fault fault;
        fault.kind = c.kind;
        fault.code = QStringLiteral("500");
        fault.msg = c.msg ? QString::fromUtf8(c.msg) : QString();
        server->injectFault(QStringLiteral("user/loginOut"), fault);

        SettingControllers::adopt<BasicInfoLogic>()->loginOut();
        ASSERT_TRUE(waitUntil([&] { return navigator.current == QStringLiteral("/login"); }));
        ASSERT_EQ(overlay.toasts.size(), 1);
        if (c.msg) {
            EXPECT_EQ(overlay.toasts.first(), QString::fromUtf8(c.msg));
        }
        EXPECT_FALSE(overlay.toasts.first().isEmpty());
        EXPECT_FALSE(PrefKeys::emailLogin.get());
        EXPECT_TRUE(waitUntil([&] { return trade->connectedClients() == 0; }));
        server->clearFaults();
        SettingControllers::release();
    }
}

TEST_F(BasicInfoLogicTest, RepliesToTheSessionSignedOutOfReachNoOneInTheNextSession)
{
    // Two requests of the session are on their way when the user signs out: one the server ends
    // as expired, one it answers as usual. They arrive once the user has signed in again, to a
    // context that outlived the logout (as requests bound to the application do).
    connectSocket();
    server->addRestRoute(QStringLiteral("dev/expired"), [](const HttpRequest&) {
        return DevServer::envelope(QStringLiteral("000002"), QStringLiteral("expired"));
    });
    const QStringList paths{QStringLiteral("dev/expired"), QStringLiteral("dev/echo")};
    QObject outlives;
    QStringList answered;
    for (const QString& path : paths) {
        server->injectFault(path, DevServer::Fault{DevServer::FaultKind::Hold, {}, {}, 1});
        ApiCall::post<BaseResponse>(&outlives, path, true, {}, ApiCall::envelope,
                                    [&answered, path](const BaseResponse&) { answered << path; },
                                    [&answered, path](const BaseResponse&) { answered << path; });
    }
    ASSERT_TRUE(waitUntil([&] { return server->heldCount() == 2; }));
    SettingControllers::adopt<BasicInfoLogic>()->loginOut();
    ASSERT_TRUE(waitUntil([&] { return navigator.current == QStringLiteral("/login"); }));
    SettingControllers::release();

    // Signed in again: a new token, the e-mail login recorded, the main window and the trading
    // socket of the new session, and a loading indicator of its own.
    SignedInUser::storeDemo();
    PrefKeys::emailLogin.set(true);
    navigator.current = QStringLiteral("/main");
    navigator.routes.clear();
    connectSocket();
    overlay.toasts.clear();
    overlay.loading = true;
    int logouts = 0;
    QObject listener;
    EventSubscription sub = subscribe<EventLoginOutRefresh>(&listener, [&](const EventLoginOutRefresh&) { ++logouts; });

    ASSERT_EQ(server->releaseHeld(), 2);
    ASSERT_TRUE(waitUntil([] {
        const QList<QNetworkReply*> replies = HttpManager::getInstance().findChildren<QNetworkReply*>();
        return std::none_of(replies.begin(), replies.end(), [](const QNetworkReply* r) { return r->isRunning(); });
    }));
    drainEvents();
    EXPECT_TRUE(answered.isEmpty()) << answered.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(logouts, 0);
    EXPECT_TRUE(PrefKeys::emailLogin.get());
    EXPECT_TRUE(navigator.routes.isEmpty()) << navigator.routes.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(overlay.toasts.isEmpty()) << overlay.toasts.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(overlay.loading) << "a reply of the ended session hid the new session's loading indicator";
    EXPECT_TRUE(SocketManager::getInstance().isSignedIn());
}

}  // namespace basic_info_logic_test
}  // namespace
