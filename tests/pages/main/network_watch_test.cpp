// The network watch of the session: its two states against a recording pair of connections, and
// the trading socket brought back by a network return after its own retries ran out.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QStringList>
#include <QTcpServer>

#include "common/services_config.h"
#include "dev_accounts.h"
#include "pages/main/manager_session_links.h"
#include "pages/main/network_watch.h"
#include "pages/main/session_links.h"
#include "support/recording_platform.h"
#include "support/test_support.h"
#include "trade_server.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace network_watch_test {

// Both pairs of calls go into one list, so a test compares which calls were made and also their
// order across the feed and the socket.
class RecordingLinks final : public SessionLinks {
public:
    void closeQuoteFeed() override { calls.append(QStringLiteral("closeFeed")); }
    void closeTradingSocket() override { calls.append(QStringLiteral("closeSocket")); }
    void reopenQuoteFeed() override { calls.append(QStringLiteral("reopenFeed")); }
    void reopenTradingSocket() override { calls.append(QStringLiteral("reopenSocket")); }
    QStringList calls;
};

// The feed comes before the socket in closing as well as in reopening. The lists are compared
// whole, so a swapped pair fails, and a longer history is written by joining them with +.
const QStringList kClose{QStringLiteral("closeFeed"), QStringLiteral("closeSocket")};
const QStringList kReopen{QStringLiteral("reopenFeed"), QStringLiteral("reopenSocket")};

// Each row runs from start() through its reports and checks the complete call history. A repeated
// or needless close or reopen therefore fails, even if the final state is right.
TEST(NetworkWatch, StatesOverSequencesOfReports)
{
    using K = NetworkKind;
    struct Case {
        const char* name;
        std::optional<K> atStart;  // none: the monitor cannot answer
        std::vector<K> reports;
        QStringList calls;
        bool networkUp;
        bool linksOpen;
    };
    const Case cases[] = {
        {"start with the network up", K::Wired, {}, {}, true, true},
        {"start with the network down", K::None, {}, kClose, false, false},
        {"a second report of no link closes nothing", K::Wired, {K::None, K::None}, kClose, false, false},
        {"wireless then wired: reopened once, by the first", K::Wired, {K::None, K::Wireless, K::Wired},
         kClose + kReopen, true, true},
        {"a switch of link while open reopens nothing", K::Wired, {K::Wireless, K::Mobile, K::Other}, {}, true, true},
        {"down at start, then back", K::None, {K::Wired}, kClose + kReopen, true, true},
        {"down and up twice", K::Wired, {K::None, K::Wired, K::None, K::Wireless}, kClose + kReopen + kClose + kReopen,
         true, true},
        {"a monitor without an answer leaves things as they are", std::nullopt, {}, {}, true, true},
        {"and still follows the changes", std::nullopt, {K::None}, kClose, false, false},
    };
    for (const Case& c : cases) {
        // Platform, links and watch are new for each row, because the watch carries its state from
        // one report to the next.
        RecordingPlatform platform;
        platform.network = c.atStart;
        RecordingLinks links;
        NetworkWatch watch(links);
        QList<bool> buttons;
        // Connected before start(), because start() itself reports when the monitor has an answer.
        // A later connection would miss that report and the count below would be one short.
        QObject::connect(&watch, &NetworkWatch::reported, &watch, [&](bool up) { buttons.append(up); });
        ConsoleCapture console;
        watch.start(platform);
        for (K kind : c.reports)
            platform.reportNetwork(kind);
        EXPECT_EQ(links.calls, c.calls) << c.name;
        EXPECT_EQ(watch.networkUp(), c.networkUp) << c.name;
        EXPECT_EQ(watch.linksOpen(), c.linksOpen) << c.name;
        // Every report redraws the button, whether or not it changed anything.
        EXPECT_EQ(buttons.size(), (c.atStart ? 1 : 0) + static_cast<int>(c.reports.size())) << c.name;
        // K::None is still an answer: the optional holds a value, so that row expects one report
        // from start(). Only a monitor without an answer has to leave something on the console,
        // and the wording is left open.
        if (!c.atStart) {
            EXPECT_FALSE(console.all().isEmpty()) << c.name;
        }
    }
}

TEST(NetworkWatch, StopEndsTheSubscription)
{
    RecordingPlatform platform;
    RecordingLinks links;
    NetworkWatch watch(links);
    watch.start(platform);
    EXPECT_EQ(platform.networkWatchers(), 1);
    watch.stop();
    EXPECT_EQ(platform.networkWatchers(), 0);
    // Nobody is subscribed now, so the links stay untouched, but the start() below still finds the
    // network down.
    platform.reportNetwork(NetworkKind::None);
    EXPECT_TRUE(links.calls.isEmpty());
    // A new start (a new main window) takes the links to be open again, asks, and subscribes once.
    watch.start(platform);
    // A second start without a stop: it takes the links to be open again and so closes them a
    // second time, yet it must not add a second watcher.
    watch.start(platform);
    EXPECT_EQ(platform.networkWatchers(), 1);
    EXPECT_EQ(links.calls, kClose + kClose);
    platform.reportNetwork(NetworkKind::Wired);
    EXPECT_EQ(links.calls, kClose + kClose + kReopen);
}

// The manager is one instance shared by the whole test program. It is reset before and after each
// test so that server, timing and retry count do not pass from one test to another.
class NetworkReturnTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        signInDemo();
        manager().resetForTest();
        // The short delay lets the retries run out quickly. Fields not set here keep their
        // defaults, and the test reads the retry limit from the manager instead of fixing it.
        SocketManager::Timing t;
        t.connectTimeoutMs = 2000;
        t.reconnectDelayMs = 20;
        manager().setTiming(t);
    }
    void TearDown() override
    {
        manager().resetForTest();
        DevServerTest::TearDown();
    }
    static SocketManager& manager() { return SocketManager::getInstance(); }
};

TEST_F(NetworkReturnTest, TheSocketComesBackAfterItsRetriesRanOut)
{
    // A port nobody listens on: every attempt is refused.
    quint16 deadPort = 0;
    {
        // Listening without a port number lets the system pick a free one. The inner scope closes
        // the probe again, so the port is known and has no listener.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        deadPort = probe.serverPort();
    }
    manager().setServer(QStringLiteral("127.0.0.1"), deadPort);
    // Five reconnects, each refused: a refused attempt asks for the next until the limit.
    const int limit = manager().timing().maxReconnects;
    manager().reconnect();
    // The count alone is not enough: it can reach the limit while the last attempt is still
    // running. The retries are over only when nothing is pending or connecting either.
    ASSERT_TRUE(waitUntil([&] {
        return manager().reconnectCount() == limit && !manager().isReconnectPending() && !manager().isConnecting();
    }));
    EXPECT_EQ(manager().reconnectCount(), limit);
    // Error-driven retries keep their limit.
    manager().reconnect();
    EXPECT_FALSE(manager().isReconnectPending());

    // The trading server is reachable again; the machine's link drops and comes back.
    TradeServer* trade = TradeServer::of(*server);
    ASSERT_NE(trade, nullptr);
    // The address changes before the link events, so the reopening dials the live port.
    manager().setServer(QStringLiteral("127.0.0.1"), server->ports().trade);
    RecordingPlatform platform;
    ManagerSessionLinks links;
    NetworkWatch watch(links);
    watch.start(platform);
    // The loss has to be reported first. With the links still open, a report of Wireless alone
    // would reopen nothing.
    platform.reportNetwork(NetworkKind::None);
    EXPECT_FALSE(watch.linksOpen());
    platform.reportNetwork(NetworkKind::Wireless);
    // A login seen by the server and a running heartbeat show a working session, not just an
    // accepted connection.
    ASSERT_TRUE(waitUntil([&] { return trade->logins().size() == 1 && manager().isHeartBeatRunning(); }));
    // The successful return also gives back the full allowance of retries for later errors.
    EXPECT_EQ(manager().reconnectCount(), 0);
    EXPECT_TRUE(watch.linksOpen());
}

}  // namespace network_watch_test
}  // namespace
