// The basic-information tab's controller against the devserver: the session records it shows and
// the logout, which closes the trading socket and signs out here even when the server fails.
#include <gtest/gtest.h>

#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/setting/basic_info_logic.h"
#include "pages/setting/setting_controllers.h"
#include "support/signed_in_user.h"
#include "support/test_support.h"
#include "trade_server.h"
#include "utils/eventbus/settings_events.h"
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

}  // namespace basic_info_logic_test
}  // namespace
