// The logout on the real quote feed: the broker sees the feed's consumer and its private queue go,
// and the devserver's trading server sees the socket close.
#include <gtest/gtest.h>

#include <memory>

#include "amqp_client.h"
#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/setting/basic_info_logic.h"
#include "pages/setting/setting_controllers.h"
#include "support/signed_in_user.h"
#include "support/test_quote_feed.h"
#include "support/test_support.h"
#include "trade_server.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace basic_info_broker_test {

// Opens both live connections of a signed-in demo user, the trading socket and the quote feed,
// logs out once and then checks from the servers' side that both are gone. SocketManager is one
// shared instance, so it is reset before and after each test. Both connections must be proven open
// before the logout, or the closing checks would pass without showing anything.
class BasicInfoFeedTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        ASSERT_TRUE(feed.install());
        signInDemo();
        SignedInUser::storeDemo();
        SocketManager& socket = SocketManager::getInstance();
        socket.resetForTest();
        socket.setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
        navigator.modalRoutes = 1;
    }
    void TearDown() override
    {
        SettingControllers::release();
        SocketManager::getInstance().resetForTest();
        DevServerTest::TearDown();
        feed.uninstall();
        drainEvents();
    }

    // Asks the broker from a connection of its own.
    bool queueAtBroker(const QString& queue) const
    {
        AmqpClient probe;
        // A failed connection gives false, just like a missing queue. The test therefore first
        // expects true for the live queue, which shows that the probe can reach the broker.
        if (!probe.open(QStringLiteral("127.0.0.1"), feed.broker().port, QStringLiteral("guest"), QStringLiteral("guest")))
            return false;
        return probe.queueExists(queue);
    }

    TestQuoteFeed feed;
};

TEST_F(BasicInfoFeedTest, LogoutClosesTheSocketAndTheFeedAndBothServersSeeIt)
{
    TradeServer* trade = TradeServer::of(*server);
    SocketManager::getInstance().connect();
    ASSERT_TRUE(waitUntil([&] { return trade->connectedClients() == 1; }));
    ASSERT_TRUE(feed.subscribe());
    // Kept before the logout, because the name is still needed to ask the broker once the feed is
    // closed.
    const QString queue = feed->queue();
    ASSERT_FALSE(queue.isEmpty());
    ASSERT_TRUE(queueAtBroker(queue));

    SettingControllers::adopt<BasicInfoLogic>()->loginOut();
    ASSERT_TRUE(waitUntil([&] { return navigator.current == QStringLiteral("/login"); }));
    EXPECT_EQ(feed->state(), MQManager::State::Closed);
    EXPECT_TRUE(waitUntil([&] { return trade->connectedClients() == 0; }));
    // The client's Closed state does not tell when the broker has dropped the queue, so this
    // polls, with a new probe connection for each try.
    EXPECT_TRUE(waitUntil([&] { return !queueAtBroker(queue); }, 5000));
}

}  // namespace basic_info_broker_test
}  // namespace
