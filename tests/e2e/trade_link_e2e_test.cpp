// The trading connection as a user meets it when the trading server ends it: the network button
// reads lost at once and stays so while no server answers, the connection comes back by itself,
// and the server's pushes reach the screen again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include "dev_server.h"
#include "e2e/program_fixture.h"
#include "trade_server.h"
#include "utils/socket/socket_manager.h"

namespace {

constexpr int kLinkWait = 15000;

class ProgramTradeLink : public ProgramTest {
protected:
    // The bottom bar's network button as it reads.
    QString networkButton() const
    {
        auto* button = visibleAs<QAbstractButton>(QStringLiteral("main_network_btn"));
        return button ? button->text() : QString();
    }
    // The toast on screen, if one is.
    static QString shownToast()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* label = qobject_cast<QLabel*>(w);
            if (label && label->objectName() == QLatin1String("overlay_toast") && label->isVisible())
                return label->text();
        }
        return {};
    }
};

TEST_F(ProgramTradeLink, AConnectionTheServerEndsShowsAsLostComesBackAndCarriesPushesAgain)
{
    // The program's rules with a shorter wait between reconnects than its ten seconds.
    SocketManager::Timing timing = SocketManager::getInstance().timing();
    timing.reconnectDelayMs = 1000;
    SocketManager::getInstance().setTiming(timing);
    signIn();
    TradeServer* trade = TradeServer::of(*server);
    ASSERT_TRUE(waitUntil([&] { return trade->connectedClients() == 1; }, kLinkWait));
    EXPECT_EQ(networkButton(), QStringLiteral("已连接"));

    // The server ends the connection and takes none for a while: lost at once, and still lost
    // after reconnects that found no server.
    trade->setRefuseConnections(true);
    trade->cutConnections(false);
    EXPECT_TRUE(waitUntil([&] { return networkButton() == QStringLiteral("网络异常"); }, kLinkWait));
    EXPECT_FALSE(waitUntil([&] { return networkButton() != QStringLiteral("网络异常"); }, 2500));
    const int accepted = trade->acceptedConnections();

    // The server is back: the connection is made again and signs in without the user's doing.
    trade->setRefuseConnections(false);
    ASSERT_TRUE(waitUntil([&] { return networkButton() == QStringLiteral("已连接"); }, kLinkWait));
    EXPECT_EQ(trade->acceptedConnections(), accepted + 1);
    EXPECT_EQ(trade->connectedClients(), 1);

    // A push after the return reaches the screen.
    trade->pushRqChange(3, QStringLiteral("00700"), QStringLiteral("腾讯控股"));
    EXPECT_TRUE(waitUntil([&] { return shownToast() == QStringLiteral("您的腾讯控股(00700)融券额度已失效"); }, kLinkWait))
        << shownToast().toStdString();
}

}  // namespace
