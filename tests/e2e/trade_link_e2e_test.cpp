// The live links as a user meets them when they end: the network button reads lost at once and
// stays so while the trading server or the quote broker is away, the links come back by
// themselves, and the server's pushes and the quotes flow again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QScopeGuard>

#include "dev_server.h"
#include "e2e/program_fixture.h"
#include "support/broker_env.h"
#include "support/shown_toast.h"
#include "trade_server.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace trade_link_e2e_test {

constexpr int kLinkWait = 15000;

class ProgramTradeLink : public ProgramTest {
protected:
    // The bottom bar's network button as it reads.
    QString networkButton() const
    {
        auto* button = visibleAs<QAbstractButton>(QStringLiteral("main_network_btn"));
        return button ? button->text() : QString();
    }
};

TEST_F(ProgramTradeLink, AConnectionTheServerEndsShowsAsLostComesBackAndCarriesPushesAgain)
{
    // The program's rules with shorter waits than its ten seconds between reconnects and five
    // for a connect.
    SocketManager::Timing timing = SocketManager::getInstance().timing();
    timing.reconnectDelayMs = 3000;
    timing.connectTimeoutMs = 2000;
    SocketManager::getInstance().setTiming(timing);
    signIn();
    TradeServer* trade = TradeServer::of(*server);
    ASSERT_TRUE(waitUntil([&] { return trade->connectedClients() == 1; }, kLinkWait));
    EXPECT_EQ(networkButton(), QStringLiteral("已连接"));
    showPage(3);
    auto* positions = qobject_cast<QAbstractItemView*>(waitFor(QStringLiteral("position_list")));
    ASSERT_NE(positions, nullptr);
    ASSERT_TRUE(waitUntil([&] { return positions->model()->rowCount() > 0; }, kLinkWait));

    // The server ends the connection and the path to it drops every packet for longer than one
    // attempt: connects hang until they give up. Lost at once, and still lost after them.
    ConsoleCapture console;
    trade->setHangConnections(true);
    trade->cutConnections(false);
    ASSERT_TRUE(waitUntil([&] { return networkButton() == QStringLiteral("网络异常"); }, kLinkWait));
    QElapsedTimer outage;
    outage.start();
    // Meanwhile the user closes a position: the order finds the link down and makes an attempt of
    // its own, which hangs while the reconnect's wait ends.
    click(positions->viewport(), rowCentre(positions, 0, 1));
    click(visible(QStringLiteral("position_close")));
    QWidget* confirm = waitFor(QStringLiteral("trade_dialog_ok"));
    ASSERT_NE(confirm, nullptr) << "no confirmation";
    waitUntil([] { return false; }, std::max<int>(0, 1500 - int(outage.elapsed())));
    click(confirm);
    EXPECT_TRUE(waitUntil([&] { return shownToastText() == QStringLiteral("服务请求失败（网络异常）"); }, kLinkWait))
        << shownToastText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return console.lines().contains(QStringLiteral("socket连接失败：连接超时")); }, kLinkWait))
        << "no connection attempt gave up";
    drainEvents();
    EXPECT_EQ(networkButton(), QStringLiteral("网络异常"));
    const int accepted = trade->acceptedConnections();

    // The path carries packets again: the connection is made again and signs in without the
    // user's doing.
    trade->setHangConnections(false);
    ASSERT_TRUE(waitUntil([&] { return networkButton() == QStringLiteral("已连接"); }, kLinkWait));
    EXPECT_EQ(trade->acceptedConnections(), accepted + 1);
    EXPECT_EQ(trade->connectedClients(), 1);

    // A push after the return reaches the screen.
    trade->pushRqChange(3, QStringLiteral("00700"), QStringLiteral("腾讯控股"));
    EXPECT_TRUE(waitUntil([&] { return shownToastText() == QStringLiteral("您的腾讯控股(00700)融券额度已失效"); }, kLinkWait))
        << shownToastText().toStdString();
}

// The quote broker goes away and comes back: the network button says so while no quote can
// arrive, and reads connected again once quotes flow.
TEST_F(ProgramTradeLink, AQuoteFeedOutageShowsAsLostUntilQuotesFlowAgain)
{
    MQManager& feed = MQManager::getInstance();
    const MQManager::Timing programTiming = feed.timing();
    MQManager::Timing timing = programTiming;
    timing.firstRetryDelay = std::chrono::milliseconds(200);
    timing.maxRetryDelay = std::chrono::milliseconds(1000);
    feed.setTiming(timing);
    const BrokerEnv broker = BrokerEnv::load();
    bool stopped = false;
    const auto restore = qScopeGuard([&] {
        if (stopped)
            broker.startApp();
        feed.setTiming(programTiming);
    });
    signIn();
    ASSERT_TRUE(waitUntil([&] { return feed.isSubscribed(); }, kLinkWait));
    EXPECT_EQ(networkButton(), QStringLiteral("已连接"));

    ConsoleCapture console;
    stopped = broker.stopApp();
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(waitUntil([&] { return networkButton() == QStringLiteral("网络异常"); }, kLinkWait));
    // The trading link is up all along: the button speaks of the quotes, and still does once the
    // feed has tried the broker again and again.
    EXPECT_TRUE(SocketManager::getInstance().isSignedIn());
    ASSERT_TRUE(waitUntil([&] { return console.all().count(QStringLiteral("MQ订阅失败")) >= 2; }, kLinkWait))
        << console.all().toStdString();
    drainEvents();
    EXPECT_EQ(networkButton(), QStringLiteral("网络异常"));

    QObject context;
    int quotes = 0;
    const EventSubscription quoteSub = subscribe<EventMarket>(&context, [&](const EventMarket&) { ++quotes; });
    ASSERT_TRUE(broker.startApp());
    stopped = false;
    ASSERT_TRUE(waitUntil([&] { return networkButton() == QStringLiteral("已连接"); }, 30000));
    EXPECT_TRUE(waitUntil([&] { return quotes > 0; }, kLinkWait)) << "no quote after the broker came back";
}

}  // namespace trade_link_e2e_test
}  // namespace
