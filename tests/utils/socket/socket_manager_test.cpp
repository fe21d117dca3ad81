// The socket manager against the devserver's trading server over real loopback TCP, with the
// waits shortened to milliseconds.
#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "trade_msg.pb.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTcpSocket>

#include "common/services_config.h"
#include "dev_accounts.h"
#include "dev_texts.h"
#include "live_prices.h"
#include "seed_quotes.h"
#include "seed_trade.h"
#include "services/api/trade_info_api.h"
#include "support/test_support.h"
#include "trade_server.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/frame_splitter.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"

namespace {
namespace socket_manager_test {

const QString kNetworkToast = QStringLiteral("服务请求失败（网络异常）");
const QString kServiceToast = QStringLiteral("服务请求出错（请求委托/撤单服务异常）");
const QString kExpiredToast = QStringLiteral("登录过期，请重新登录");
const QString kUnknownToast = QStringLiteral("委托请求结果未知，请在委托列表中确认");

QByteArray encode(const google::protobuf::MessageLite& m)
{
    const std::string s = m.SerializeAsString();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

OrderResp replyOf(const QByteArray& frame)
{
    OrderResp r;
    const QByteArrayView body = ByteUtils::body(frame);
    r.ParseFromArray(body.data(), static_cast<int>(body.size()));
    return r;
}

StockOrderSendData order(qint64 stockId, int direction, double price, int qty = 100)
{
    StockSocketOrderInfo o;
    o.stockId = stockId;
    o.orderDirection = direction;
    o.orderPrice = price;
    o.orderQty = qty;
    o.unitId = DevAccounts::kDemoUserId;
    o.operatorNo = DevAccounts::kDemoUserId;
    return StockOrderSendData(o);
}

// Records the main-bus events of the trading pushes, by name, in order of delivery.
class EventLog final {
public:
    explicit EventLog(QObject* context)
    {
        add<EventOrderRefresh>(context, "Order");
        add<EventPositionRefresh>(context, "Position");
        add<EventAssetRefresh>(context, "Asset");
        add<EventPositionRefreshRate>(context, "Rate");
        add<EventRQChange>(context, "RQ");
        add<EventMessageRefresh>(context, "Message");
        add<EventLoginOutRefresh>(context, "LoginOut");
    }
    QStringList names;

private:
    template <class E>
    void add(QObject* context, const char* name)
    {
        m_subs.push_back(subscribe<E>(context, [this, name](const E&) { names.append(QString::fromLatin1(name)); }));
    }
    std::vector<EventSubscription> m_subs;
};

// Records when the session's trading link is lost ("Lost") and signed in again ("Back").
class LinkLog final {
public:
    explicit LinkLog(QObject* context)
    {
        m_lost = subscribe<EventTradeDisconnected>(context, [this](const EventTradeDisconnected&) { names.append("Lost"); });
        m_back = subscribe<EventTradeConnected>(context, [this](const EventTradeConnected&) { names.append("Back"); });
    }
    QStringList names;

private:
    EventSubscription m_lost;
    EventSubscription m_back;
};

// `size` pseudo-random bytes of `seed`, and the type and status of each whole frame they spell.
struct Junk {
    QByteArray bytes;
    QList<std::pair<int, int>> frames;

    Junk(int size, quint32 seed)
    {
        std::mt19937 random(seed);
        bytes.resize(size);
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xff);
        FrameSplitter splitter;
        splitter.feed(bytes, [this](const FrameSplitter::Frame& f) { frames.append({f.type, f.status}); });
    }
    bool spells(int status) const
    {
        return std::any_of(frames.begin(), frames.end(), [status](const auto& f) { return f.second == status; });
    }
    // The first status that fails, or 0.
    int firstFailing() const
    {
        for (const auto& f : frames) {
            if (f.second != 0)
                return f.second;
        }
        return 0;
    }
};

}  // namespace socket_manager_test
}  // namespace

class SocketTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        trade = TradeServer::of(*server);
        ASSERT_NE(trade, nullptr);
        SocketManager::getInstance().setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
        // The demo user signed in over REST: the socket takes the same session.
        token = DevAccounts::of(*server).startSession(DevAccounts::kDemoUserId);
        PrefKeys::token.set(token);
        PrefKeys::userId.set(DevAccounts::kDemoUserId);
        manager().resetForTest();
        SocketManager::Timing t;
        t.connectTimeoutMs = 2000;
        t.heartbeatMs = 100;
        t.reconnectDelayMs = 20;
        manager().setTiming(t);
        // Orders trade only in their market's sessions: a Monday morning, Hong Kong and the
        // mainland open, whatever the hour of the run.
        setMarketClock(SeedQuotes::brokerTime(QDate(2026, 12, 7), QTime(10, 30)));
    }
    void TearDown() override
    {
        manager().resetForTest();
        DevServerTest::TearDown();
    }

    static SocketManager& manager() { return SocketManager::getInstance(); }

    // Connects and waits for the login reply (the heartbeat starts with it).
    void signIn()
    {
        manager().connect();
        ASSERT_TRUE(waitUntil([] { return manager().isHeartBeatRunning(); }));
    }
    bool settled() const { return !manager().isConnecting() && !manager().isReconnectPending(); }

    // The devserver's market runs on from `at` as the wall clock does.
    void setMarketClock(const QDateTime& at) { server->livePrices().runFrom(at); }

    // The n-th tradable stock of the universe the REST server serves, with the prices it meets.
    TradeServer::Quote stock(int n = 0) const
    {
        for (const QJsonObject& s : SeedQuotes::universe(server->universeSize()).stocks) {
            if (const auto quote = trade->quoteOf(s.value(QStringLiteral("id")).toInteger()); quote && n-- == 0)
                return *quote;
        }
        ADD_FAILURE() << "no tradable stock";
        return {};
    }

    // Posts to the devserver's trading controls over HTTP; the reply's code.
    QString postDevTrade(const QJsonObject& body)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(server->restBaseUrl() + QStringLiteral("dev/trade")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson());
        waitUntil([&] { return reply->isFinished(); });
        const QString code = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("code")).toString();
        reply->deleteLater();
        return code;
    }

    QString token;
    TradeServer* trade = nullptr;
    QObject context;
};

TEST_F(SocketTest, SignsInAndKeepsOneHeartbeat)
{
    ConsoleCapture console;
    signIn();
    ASSERT_EQ(trade->logins().size(), 1);
    EXPECT_EQ(trade->logins()[0].clientid(), DevAccounts::kDemoUserId);
    EXPECT_EQ(trade->logins()[0].mode(), 1);
    EXPECT_EQ(QString::fromStdString(trade->logins()[0].token()), token);
    EXPECT_EQ(manager().status(), SocketStatus::SocketStatusConnected);
    EXPECT_TRUE(console.lines().contains(QStringLiteral("socket连接成功")));
    EXPECT_TRUE(console.lines().contains(QStringLiteral("发送数据：LoginSendData{userId: %1}").arg(DevAccounts::kDemoUserId)));

    // A second login reply restarts the heartbeat rather than adding one: over 600 ms at 100 ms
    // one timer sends about six, two would send about twelve.
    trade->sendFrame(SYS_OP_INIT, 0);
    ASSERT_TRUE(waitUntil([&] { return trade->heartbeats() >= 1; }));
    const int before = trade->heartbeats();
    waitUntil([] { return false; }, 600);
    EXPECT_GE(trade->heartbeats() - before, 2);
    EXPECT_LE(trade->heartbeats() - before, 8);
    EXPECT_TRUE(console.lines().contains(QStringLiteral("SOCKET：心跳检测")));
    EXPECT_FALSE(console.all().contains(token));
}

TEST_F(SocketTest, ExpiredLoginEndsTheSessionOnlyForAnEmailLogin)
{
    for (const bool emailLogin : {false, true}) {
        SCOPED_TRACE(emailLogin);
        manager().resetForTest();
        overlay.toasts.clear();
        navigator.routes.clear();
        navigator.modalRoutes = 1;
        PrefKeys::emailLogin.set(emailLogin);
        PrefKeys::token.set(QStringLiteral("not-a-session"));
        socket_manager_test::EventLog events(&context);
        ConsoleCapture console;

        manager().connect();
        ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
        drainEvents();
        EXPECT_EQ(overlay.toasts, QStringList{socket_manager_test::kExpiredToast});
        EXPECT_TRUE(console.lines().contains(QStringLiteral("验证失败，登录过期")));
        EXPECT_FALSE(manager().isHeartBeatRunning());
        if (emailLogin) {
            EXPECT_FALSE(PrefKeys::emailLogin.get());
            EXPECT_EQ(manager().status(), SocketStatus::SocketStatusClosed);
            EXPECT_EQ(events.names, QStringList{QStringLiteral("LoginOut")});
            EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("replace:/login")});
            EXPECT_EQ(navigator.modalRoutes, 0);
        } else {
            EXPECT_EQ(manager().status(), SocketStatus::SocketStatusConnected);
            EXPECT_TRUE(events.names.isEmpty());
            EXPECT_TRUE(navigator.routes.isEmpty());
            EXPECT_EQ(navigator.modalRoutes, 1);
        }
    }
}

TEST_F(SocketTest, BadStatusesToastAndReconnectAsTheirKindSays)
{
    struct Case {
        int status;
        QString toast;
        QString line;
        bool reconnects;
    };
    const QList<Case> cases = {
        {1, socket_manager_test::kNetworkToast, QStringLiteral("验证错误，重新登录"), true},
        {2, socket_manager_test::kNetworkToast, QStringLiteral("验证错误，重新登录"), true},
        {4, socket_manager_test::kNetworkToast, QStringLiteral("验证错误，重新登录"), true},
        {7, socket_manager_test::kServiceToast, QStringLiteral("请求失败，错误码：7"), false},
        {9, socket_manager_test::kNetworkToast, QStringLiteral("请求失败，错误码：9"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        manager().resetForTest();
        manager().setTiming({2000, 100, 20, 5});
        signIn();
        overlay.toasts.clear();
        const int accepted = trade->acceptedConnections();
        ConsoleCapture console;

        trade->sendFrame(ST_OP_ORDER, c.status);
        ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
        EXPECT_EQ(overlay.toasts, QStringList{c.toast});
        EXPECT_TRUE(console.lines().contains(c.line));
        if (c.reconnects) {
            // The count starts again once the new connection has signed in.
            ASSERT_TRUE(waitUntil([&] {
                return trade->acceptedConnections() == accepted + 1 && settled() && manager().reconnectCount() == 0;
            }));
        } else {
            waitUntil([] { return false; }, 100);
            EXPECT_EQ(trade->acceptedConnections(), accepted);
            EXPECT_FALSE(manager().isReconnectPending());
        }
        EXPECT_EQ(manager().status(), SocketStatus::SocketStatusConnected);
    }
}

TEST_F(SocketTest, AReconnectThatFindsNoServerTriesFiveTimesInARowThenTheNetworkReturnStartsAgain)
{
    trade->setRefuseConnections(true);
    ConsoleCapture console;
    // Each attempt that fails asks for the next, up to the limit.
    manager().reconnect();
    EXPECT_EQ(manager().reconnectCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return console.lines().contains(QStringLiteral("重连次数超过最大次数")); }));
    EXPECT_TRUE(settled());
    EXPECT_EQ(manager().reconnectCount(), 5);
    const auto failedAttempts = [&console] {
        const QStringList lines = console.lines();
        return std::count_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(QStringLiteral("socket连接失败：")); });
    };
    EXPECT_EQ(failedAttempts(), 5);
    manager().reconnect();
    EXPECT_EQ(manager().reconnectCount(), 5);
    EXPECT_FALSE(manager().isReconnectPending());
    EXPECT_EQ(manager().status(), std::nullopt);  // failed attempts change nothing
    EXPECT_TRUE(overlay.toasts.isEmpty());

    // The network came back: the count starts again and the connection is made.
    trade->setRefuseConnections(false);
    manager().reconnectAfterNetworkReturn();
    ASSERT_TRUE(waitUntil([] { return manager().isHeartBeatRunning(); }));
    EXPECT_EQ(manager().reconnectCount(), 0);
    EXPECT_EQ(trade->logins().size(), 1);
}

TEST_F(SocketTest, ReconnectRequestsDuringTheWaitAreOne)
{
    manager().setTiming({2000, 100, 200, 5});
    manager().reconnect();
    manager().reconnect();
    EXPECT_EQ(manager().reconnectCount(), 1);
    ASSERT_TRUE(waitUntil([] { return manager().isHeartBeatRunning(); }));
    drainEvents();
    EXPECT_EQ(trade->acceptedConnections(), 1);
}

TEST_F(SocketTest, PushesBecomeEventsAndToasts)
{
    signIn();
    struct Case {
        int type;
        QStringList events;
    };
    const QList<Case> cases = {
        {ST_MSG_POSITION, {"Position"}},
        {ST_MSG_STATE, {"Order"}},
        {ST_MSG_ASSET, {"Asset"}},
        {SYS_MSG_NOTIC, {"Message"}},
        {SYS_SETTLE_NOTIC, {"Order", "Position", "Asset"}},
        {ST_MSG_MARGINRATE, {"Rate", "Asset"}},
        {ST_MSG_RQ_CHANGE, {"RQ"}},
        {ST_MSG_ORDER, {"Order"}},
        {10, {}},  // no such type: consumed quietly
        {ST_MSG_RQEANBLE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        socket_manager_test::EventLog events(&context);
        ConsoleCapture console;
        trade->sendFrame(c.type, 0);
        trade->sendFrame(SYS_HEART_BEAT, 0);  // handled after the push: marks its end
        ASSERT_TRUE(waitUntil([&] { return console.lines().contains(QStringLiteral("SOCKET：心跳检测")); }));
        drainEvents();
        EXPECT_EQ(events.names, c.events);
    }
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(SocketTest, OrderAndQuotaPushToasts)
{
    signIn();
    const auto orderPush = [](int status, int type, const char* memo) {
        OrderInfo info;
        info.set_orderstatus(status);
        info.set_ordertype(type);
        info.set_stockcode("00700");
        info.set_ordermemo(memo);
        return socket_manager_test::encode(info);
    };
    const auto quotaPush = [](int state) {
        RqChangeMsg m;
        m.set_rqstate(state);
        m.set_stockcode("600519");
        m.set_stockname("贵州茅台");
        return socket_manager_test::encode(m);
    };
    struct Case {
        int type;
        QByteArray body;
        QStringList toasts;
    };
    const QList<Case> cases = {
        {ST_MSG_ORDER, orderPush(5, 7, "可用资金不足"), {QStringLiteral("可用资金不足")}},
        {ST_MSG_ORDER, orderPush(0, 7, ""), {QStringLiteral("持仓已被管理员平仓")}},
        {ST_MSG_ORDER, orderPush(2, 10, ""), {QStringLiteral("[00700]持仓已被管理员平仓")}},
        {ST_MSG_ORDER, orderPush(7, 4, ""), {QStringLiteral("持仓已被系统风控平仓")}},
        {ST_MSG_ORDER, orderPush(7, 5, "memo"), {}},
        {ST_MSG_RQ_CHANGE, quotaPush(3), {QStringLiteral("您的贵州茅台(600519)融券额度已失效")}},
        {ST_MSG_RQ_CHANGE, quotaPush(2), {}},
        // A body that does not decode: the event has gone out, no toast, the next frame is handled.
        {ST_MSG_ORDER, QByteArray("\xff\xff\xff", 3), {}},
    };
    for (const Case& c : cases) {
        overlay.toasts.clear();
        socket_manager_test::EventLog events(&context);
        trade->sendFrame(c.type, 0, c.body);
        trade->sendFrame(ST_MSG_ASSET, 0);
        ASSERT_TRUE(waitUntil([&] { drainEvents(); return events.names.contains(QStringLiteral("Asset")); }));
        EXPECT_EQ(overlay.toasts, c.toasts) << c.body.toHex().constData();
        EXPECT_EQ(events.names.size(), 2);
    }
}

TEST_F(SocketTest, RepliesReachTheCallbackOfTheirOwnRequest)
{
    signIn();
    // Close-all style: three orders back to back, the second refused; the server answers in reverse.
    trade->setHoldReplies(true);
    QList<OrderResp> got[3];
    const TradeServer::Quote a = stock(0), b = stock(1);
    const StockOrderSendData records[3] = {socket_manager_test::order(a.stockId, 1, a.ask), socket_manager_test::order(999, 1, 1.0), socket_manager_test::order(b.stockId, 2, b.bid)};
    for (int i = 0; i < 3; ++i)
        manager().sendMessage(records[i], &context, [&got, i](const SocketReply& r) { got[i].append(socket_manager_test::replyOf(r.frame)); });
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == 3; }));
    EXPECT_EQ(manager().pendingReplies(), 3);
    trade->releaseReplies(true);
    ASSERT_TRUE(waitUntil([&] { return got[0].size() + got[1].size() + got[2].size() == 3; }));
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(got[i].size(), 1) << i;
        EXPECT_EQ(got[i][0].msgid(), trade->orders()[i].msgid());
    }
    EXPECT_EQ(got[0][0].errorcode(), 0);
    EXPECT_NE(got[1][0].errorcode(), 0);
    EXPECT_EQ(QString::fromStdString(got[1][0].errormsg()), QStringLiteral("证券代码不存在"));
    EXPECT_EQ(got[2][0].errorcode(), 0);
    EXPECT_EQ(manager().pendingReplies(), 0);

    // Ids drawn for pending requests are all different.
    QSet<qint64> ids;
    for (const OrderReq& r : trade->orders())
        ids.insert(r.msgid());
    EXPECT_EQ(ids.size(), 3);

    // A reply whose id is 0 or unknown goes to the latest callback, which stays held.
    OrderResp stray;
    stray.set_errorcode(0);
    trade->sendFrame(ST_OP_CANCEL, 0, socket_manager_test::encode(stray));
    stray.set_msgid(4242);
    trade->sendFrame(ST_OP_ORDER, 0, socket_manager_test::encode(stray));
    ASSERT_TRUE(waitUntil([&] { return got[2].size() == 3; }));
    EXPECT_EQ(got[0].size(), 1);
}

TEST_F(SocketTest, ReplyWithoutAnyCallbackOnlyLogs)
{
    signIn();
    ConsoleCapture console;
    trade->sendFrame(ST_OP_ORDER, 0);
    ASSERT_TRUE(waitUntil([&] { return console.lines().contains(QStringLiteral("SOCKET：委托下单回调")); }));
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(SocketTest, ReplyForAClosedScreenIsDropped)
{
    signIn();
    auto screen = std::make_unique<QObject>();
    int calls = 0;
    trade->setHoldReplies(true);
    manager().sendMessage(socket_manager_test::order(stock().stockId, 1, stock().ask), screen.get(), [&](const SocketReply&) { ++calls; });
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == 1; }));
    screen.reset();
    trade->releaseReplies(false);
    ASSERT_TRUE(waitUntil([&] { return manager().pendingReplies() == 0; }));
    EXPECT_EQ(calls, 0);
}

TEST_F(SocketTest, OrdersFillOrRestAndCancelsAnswer)
{
    signIn();
    socket_manager_test::EventLog events(&context);
    QList<OrderResp> replies;
    const auto keep = [&](const SocketReply& r) {
        EXPECT_EQ(r.kind, SocketReplyKind::Answered);
        replies.append(socket_manager_test::replyOf(r.frame));
    };
    const TradeServer::Quote q = stock();
    // Crossing the ask fills: order, position and asset pushes.
    manager().sendMessage(socket_manager_test::order(q.stockId, 1, q.ask), &context, keep);
    ASSERT_TRUE(waitUntil([&] { drainEvents(); return events.names.size() == 3; }));
    EXPECT_EQ(events.names, (QStringList{"Order", "Position", "Asset"}));
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies[0].errorcode(), 0);

    // Below the ask it rests; its cancel is accepted once and refused the second time.
    events.names.clear();
    manager().sendMessage(socket_manager_test::order(q.stockId, 1, q.bid), &context, keep);
    ASSERT_TRUE(waitUntil([&] { drainEvents(); return replies.size() == 2 && events.names.size() == 1; }));
    const qint64 orderNo = replies[1].orderid();
    EXPECT_EQ(trade->orderInfo(orderNo)->orderstatus(), 1);
    StockCancelOrderInfo cancel;
    cancel.userId = DevAccounts::kDemoUserId;
    cancel.orderId = orderNo;
    manager().sendMessage(StockCancelOrderSendData(cancel), &context, keep);
    ASSERT_TRUE(waitUntil([&] { return replies.size() == 3; }));
    EXPECT_EQ(replies[2].errorcode(), 0);
    manager().sendMessage(StockCancelOrderSendData(cancel), &context, keep);
    ASSERT_TRUE(waitUntil([&] { return replies.size() == 4; }));
    EXPECT_NE(replies[3].errorcode(), 0);
    EXPECT_EQ(trade->cancels().size(), 2);
    EXPECT_EQ(trade->cancels()[0].orderid(), orderNo);
    EXPECT_EQ(trade->orderInfo(orderNo)->orderstatus(), 8);
}

TEST_F(SocketTest, AnOrderTakenWhileItsMarketIsClosedWaitsForTheOpen)
{
    signIn();
    socket_manager_test::EventLog events(&context);
    QList<OrderResp> replies;
    const auto keep = [&](const SocketReply& r) { replies.append(socket_manager_test::replyOf(r.frame)); };
    // Lunch in Hong Kong and on the mainland: a buy above the ask is taken and waits.
    setMarketClock(SeedQuotes::brokerTime(QDate(2026, 12, 7), QTime(12, 59, 57)));
    const TradeServer::Quote q = stock();
    ASSERT_FALSE(q.trading);
    manager().sendMessage(socket_manager_test::order(q.stockId, 1, q.ask * 1.05), &context, keep);
    // The same order again once the first is answered: while one waits, the other is refused.
    ASSERT_TRUE(waitUntil([&] { return replies.size() == 1; }));
    manager().sendMessage(socket_manager_test::order(q.stockId, 1, q.ask * 1.05), &context, keep);
    ASSERT_TRUE(waitUntil([&] { drainEvents(); return replies.size() == 2 && events.names.size() == 2; }));
    EXPECT_EQ(events.names, (QStringList{"Order", "Order"}));
    const qint64 waiting = replies[0].orderid();
    const qint64 cancelled = replies[1].orderid();
    EXPECT_EQ(trade->orderInfo(waiting)->orderstatus(), 1);
    EXPECT_EQ(trade->orderInfo(waiting)->dealamount(), 0);
    StockCancelOrderInfo cancel;
    cancel.userId = DevAccounts::kDemoUserId;
    cancel.orderId = cancelled;
    manager().sendMessage(StockCancelOrderSendData(cancel), &context, keep);
    // The cancel is answered and pushes the order and the assets.
    ASSERT_TRUE(waitUntil([&] { drainEvents(); return replies.size() == 3 && events.names.size() == 4; }));
    EXPECT_EQ(replies[2].errorcode(), 0);
    EXPECT_EQ(trade->orderInfo(waiting)->orderstatus(), 1);

    // The afternoon session opens: the waiting order fills at the ask of the moment and its
    // client hears of it; the cancelled one stays cancelled.
    events.names.clear();
    ASSERT_TRUE(waitUntil([&] { drainEvents(); return events.names.contains(QStringLiteral("Asset")); }, 10000));
    // The demo account's running algorithmic order may deal at the same open and push its own
    // order: what counts is that the order comes before the position and the assets.
    events.names.removeDuplicates();
    EXPECT_EQ(events.names, (QStringList{"Order", "Position", "Asset"}));
    EXPECT_EQ(trade->orderInfo(waiting)->orderstatus(), 7);
    EXPECT_EQ(trade->orderInfo(waiting)->dealamount(), 100);
    EXPECT_DOUBLE_EQ(trade->orderInfo(waiting)->dealprice(), trade->quoteOf(q.stockId)->ask);
    EXPECT_EQ(trade->orderInfo(cancelled)->orderstatus(), 8);
}

TEST_F(SocketTest, RefusalsComeInTheLanguageOfTheSessionsRequests)
{
    signIn();
    QList<OrderResp> replies;
    const auto refuse = [&] {
        const qsizetype before = replies.size();
        manager().sendMessage(socket_manager_test::order(999, 1, 10.0), &context, [&](const SocketReply& r) { replies.append(socket_manager_test::replyOf(r.frame)); });
        EXPECT_TRUE(waitUntil([&] { return replies.size() > before; }));
        return QString::fromStdString(replies.last().errormsg());
    };
    // Before the session asks for anything the server speaks Chinese; once its REST requests ask
    // for English (this client's language), so does the socket.
    EXPECT_EQ(refuse(), QStringLiteral("证券代码不存在"));
    std::optional<RespStockPositionList> positions;
    TradeInfoApi::getTradePositionList(&context, 0, [&](const RespStockPositionList& r) { positions = r; }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return positions.has_value(); }));
    ASSERT_EQ(DevTexts::langOf(server->lastRequest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding"))), DevTexts::Lang::English);
    EXPECT_EQ(refuse(), QStringLiteral("No such stock"));
}

TEST_F(SocketTest, OrdersOnStocksOfTheServedUniverseFillRestAndShowInTheRecords)
{
    signIn();
    // One stock of each market as the REST universe serves them (ids from 1001 on), each ordered
    // in its market's session (the US one on a Monday evening).
    const auto& universe = SeedQuotes::universe(server->universeSize());
    QList<std::pair<int, qint64>> picked;  // type, stock id
    for (const int type : {1, 3, 2}) {
        for (const QJsonObject& s : universe.stocks) {
            const qint64 id = s.value(QStringLiteral("id")).toInteger();
            if (s.value(QStringLiteral("type")).toInt() == type && trade->quoteOf(id)) {
                picked.append({type, id});
                break;
            }
        }
    }
    ASSERT_EQ(picked.size(), 3);

    QList<OrderResp> replies;
    const auto send = [&](const StockOrderSendData& record) {
        const qsizetype before = replies.size();
        manager().sendMessage(record, &context, [&](const SocketReply& r) { replies.append(socket_manager_test::replyOf(r.frame)); });
        EXPECT_TRUE(waitUntil([&] { return replies.size() > before; }));
        return replies.isEmpty() ? OrderResp() : replies.last();
    };
    struct Placed {
        TradeServer::Quote quote;
        qint64 orderNo;
        QString status;
    };
    QList<Placed> placed;
    for (const auto& [type, id] : picked) {
        setMarketClock(SeedQuotes::brokerTime(QDate(2026, 12, 7), type == 2 ? QTime(22, 30) : QTime(10, 30)));
        const TradeServer::Quote q = *trade->quoteOf(id);
        SCOPED_TRACE(q.code.toStdString());
        ASSERT_TRUE(q.trading);
        EXPECT_GE(q.stockId, 1001);
        EXPECT_GT(q.ask, q.bid);
        const OrderResp filled = send(socket_manager_test::order(q.stockId, 1, q.ask));
        ASSERT_EQ(filled.errorcode(), 0) << filled.errormsg();
        EXPECT_EQ(trade->orderInfo(filled.orderid())->orderstatus(), 7);
        EXPECT_DOUBLE_EQ(trade->orderInfo(filled.orderid())->dealprice(), q.ask);
        EXPECT_EQ(QString::fromStdString(trade->orderInfo(filled.orderid())->stockcode()), q.code);
        placed.append({q, filled.orderid(), QStringLiteral("7")});
        const OrderResp resting = send(socket_manager_test::order(q.stockId, 1, q.bid));
        ASSERT_EQ(resting.errorcode(), 0) << resting.errormsg();
        placed.append({q, resting.orderid(), QStringLiteral("1")});
    }

    // Ids outside the tradable universe: an index, a delisted stock, a number nobody uses.
    qint64 delisted = 0;
    for (const QJsonObject& s : universe.stocks)
        delisted = delisted == 0 && s.value(QStringLiteral("state")).toInt() == 0 ? s.value(QStringLiteral("id")).toInteger() : delisted;
    ASSERT_NE(delisted, 0);
    for (const qint64 id : {universe.indexes.first().value(QStringLiteral("id")).toInteger(), delisted, qint64(999)}) {
        const OrderResp refused = send(socket_manager_test::order(id, 1, 10.0));
        EXPECT_EQ(refused.errorcode(), 1001) << id;
        EXPECT_EQ(QString::fromStdString(refused.errormsg()), QStringLiteral("证券代码不存在")) << id;
    }

    // The client's own order and position lists show what the socket took.
    std::optional<RespStockOrderList> orders;
    ReqStockOrderList today;
    today.type = 1;
    TradeInfoApi::getTradeOrderList(&context, today, [&](const RespStockOrderList& r) { orders = r; }, {}, false);
    std::optional<RespStockPositionList> positions;
    TradeInfoApi::getTradePositionList(&context, 0, [&](const RespStockPositionList& r) { positions = r; }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return orders && positions; }));
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.orderNo);
        const auto row = std::find_if(orders->data.begin(), orders->data.end(),
                                      [&](const StockOrderRecordInfo& o) { return o.orderNo == p.orderNo; });
        ASSERT_NE(row, orders->data.end());
        EXPECT_EQ(row->status, p.status);
        EXPECT_EQ(row->stockId, p.quote.stockId);
        EXPECT_EQ(row->userId, DevAccounts::kDemoUserId);
        const bool held = std::any_of(positions->data.begin(), positions->data.end(), [&](const StockPositionInfo& h) {
            return h.stockId == p.quote.stockId && h.openType == 1 && h.holdCount >= 100;
        });
        EXPECT_TRUE(held);
    }

    // A pending order of the seeded list is cancelled like one taken over the socket.
    const auto seeded = std::find_if(orders->data.begin(), orders->data.end(), [&](const StockOrderRecordInfo& o) {
        return o.status == QLatin1String("1") && o.orderNo < placed.first().orderNo;
    });
    ASSERT_NE(seeded, orders->data.end());
    StockCancelOrderInfo cancel;
    cancel.userId = DevAccounts::kDemoUserId;
    cancel.orderId = seeded->orderNo;
    const qsizetype before = replies.size();
    manager().sendMessage(StockCancelOrderSendData(cancel), &context, [&](const SocketReply& r) { replies.append(socket_manager_test::replyOf(r.frame)); });
    ASSERT_TRUE(waitUntil([&] { return replies.size() > before; }));
    EXPECT_EQ(replies.last().errorcode(), 0) << replies.last().errormsg();
    EXPECT_EQ(server->tradeAccount().order(seeded->orderNo)->value(QStringLiteral("status")).toString(), QStringLiteral("8"));
}

TEST_F(SocketTest, FillsNetAgainstTheHeldSide)
{
    // A short position of the seed: a buy covers it first, what is left opens a long one.
    const QJsonArray seeded = server->tradeAccount().positions();
    QJsonObject shortSide;
    for (const QJsonValue& v : seeded)
        shortSide = v.toObject().value(QStringLiteral("openType")).toInt() == 2 ? v.toObject() : shortSide;
    ASSERT_FALSE(shortSide.isEmpty());
    const qint64 id = shortSide.value(QStringLiteral("stockId")).toInteger();
    const qint64 held = -shortSide.value(QStringLiteral("holdCount")).toInteger();  // a short's is negative
    const auto sideOf = [&](int openType) {
        for (const QJsonValue& v : server->tradeAccount().positions())
            if (v.toObject().value(QStringLiteral("stockId")).toInteger() == id
                && v.toObject().value(QStringLiteral("openType")).toInt() == openType)
                return v.toObject().value(QStringLiteral("holdCount")).toInteger();
        return qint64(0);
    };
    const TradeServer::Quote q = *trade->quoteOf(id);
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_NE(server->tradeAccount().placeOrder(id, 1, q.ask, held - 10, q.ask, now), 0);
    EXPECT_EQ(sideOf(2), -10);
    EXPECT_EQ(sideOf(1), 0);
    ASSERT_NE(server->tradeAccount().placeOrder(id, 1, q.ask, 30, q.ask, now), 0);
    EXPECT_EQ(sideOf(2), 0);
    EXPECT_EQ(sideOf(1), 20);
    ASSERT_NE(server->tradeAccount().placeOrder(id, 1, q.ask, 20, q.ask + 2, now), 0);
    EXPECT_EQ(sideOf(1), 40);
    for (const QJsonValue& v : server->tradeAccount().positions()) {
        const QJsonObject p = v.toObject();
        if (p.value(QStringLiteral("stockId")).toInteger() == id) {
            EXPECT_NEAR(p.value(QStringLiteral("avgPrice")).toDouble(), q.ask + 1, 0.001);
        }
    }
    // A sell larger than the long side closes it and opens a short one for the rest.
    ASSERT_NE(server->tradeAccount().placeOrder(id, 2, q.bid, 50, q.bid, now), 0);
    EXPECT_EQ(sideOf(1), 0);
    EXPECT_EQ(sideOf(2), -10);
}

TEST_F(SocketTest, LoginTakesOnlyALiveSessionOfItsOwnUser)
{
    DevAccounts& accounts = DevAccounts::of(*server);
    const QString ended = accounts.startSession(DevAccounts::kDemoUserId);
    accounts.endSession(ended);
    const QString expired = accounts.startSession(DevAccounts::kDemoUserId);
    accounts.expireSessions(expired);
    const QString plainUsers = accounts.startSession(DevAccounts::kPlainUserId);
    struct Case {
        const char* name;
        QString token;
    };
    const QList<Case> cases = {{"made up", QStringLiteral("not-a-session")},
                               {"signed out", ended},
                               {"expired", expired},
                               {"another user's", plainUsers}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().resetForTest();
        overlay.toasts.clear();
        PrefKeys::token.set(c.token);
        const qsizetype logins = trade->logins().size();
        manager().connect();
        ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
        EXPECT_EQ(overlay.toasts, QStringList{socket_manager_test::kExpiredToast});
        EXPECT_EQ(trade->logins().size(), logins + 1);
        EXPECT_FALSE(manager().isHeartBeatRunning());
    }
}

TEST_F(SocketTest, FramesDribbledInOddChunksAreHandledOnce)
{
    signIn();
    trade->setChunking({1, 3, 7, 2, 16, 5, 11});
    socket_manager_test::EventLog events(&context);
    int replies = 0;
    manager().sendMessage(socket_manager_test::order(stock().stockId, 2, stock().bid), &context, [&](const SocketReply& r) {
        ++replies;
        EXPECT_EQ(socket_manager_test::replyOf(r.frame).errorcode(), 0);
    });
    ASSERT_TRUE(waitUntil([&] { drainEvents(); return events.names.size() == 3; }));
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(events.names, (QStringList{"Order", "Position", "Asset"}));
}

TEST_F(SocketTest, SendBeforeAnySocketToastsHidesLoadingAndConnects)
{
    overlay.loading = true;
    overlay.openDialogs = 1;
    ConsoleCapture console;
    QList<SocketReplyKind> outcomes;
    manager().sendMessage(socket_manager_test::order(stock().stockId, 1, stock().ask), &context, [&](const SocketReply& r) { outcomes.append(r.kind); });
    EXPECT_TRUE(outcomes.isEmpty());  // not from inside the send
    EXPECT_EQ(overlay.toasts, QStringList{socket_manager_test::kNetworkToast});
    EXPECT_FALSE(overlay.loading);
    EXPECT_EQ(overlay.openDialogs, 1);
    EXPECT_TRUE(console.lines().contains(QStringLiteral("socket断开连接，重连中")));
    ASSERT_TRUE(waitUntil([] { return manager().isHeartBeatRunning(); }));
    EXPECT_EQ(trade->logins().size(), 1);
    EXPECT_TRUE(trade->orders().isEmpty());  // dropped, not queued
    EXPECT_EQ(outcomes, QList<SocketReplyKind>{SocketReplyKind::NotSent});
}

TEST_F(SocketTest, FailureLeavesTheUsersDialogOpen)
{
    signIn();
    // A heartbeat failing while a dialog is open and no loading indicator is shown.
    overlay.openDialogs = 1;
    overlay.loading = false;
    trade->sendFrame(SYS_HEART_BEAT, 9);
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.openDialogs, 1);
    EXPECT_EQ(overlay.topmostDismissals, 0);
    // With the loading indicator of an order up, that is what goes when the order is refused.
    trade->setHoldReplies(true);
    manager().sendMessage(socket_manager_test::order(stock().stockId, 1, stock().bid), &context, [](const SocketReply&) {});
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == 1; }));
    overlay.loading = true;
    trade->sendFrame(ST_OP_ORDER, 7);
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.size() == 2; }));
    EXPECT_FALSE(overlay.loading);
    EXPECT_EQ(overlay.openDialogs, 1);
}

TEST_F(SocketTest, AConnectionTheServerEndsIsLostAtOnceAndComesBackWithItsPushes)
{
    struct Case {
        const char* name;
        bool abort;
        int refusedAttempts;  // the server is away for these reconnects
    };
    const Case cases[] = {
        {"closed politely", false, 0},
        {"dropped", true, 0},
        {"closed, and the server away for two reconnects", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().resetForTest();
        manager().setTiming({2000, 100, 150, 5});
        signIn();
        drainEvents();
        overlay.toasts.clear();
        socket_manager_test::LinkLog link(&context);
        socket_manager_test::EventLog events(&context);
        const qsizetype logins = trade->logins().size();

        trade->setRefuseConnections(c.refusedAttempts > 0);
        trade->cutConnections(c.abort);
        ASSERT_TRUE(waitUntil([&] { drainEvents(); return link.names == QStringList{"Lost"}; }));
        // Closed when ended, failed when the system reports the drop as an error.
        EXPECT_NE(manager().status(), SocketStatus::SocketStatusConnected);
        EXPECT_FALSE(manager().isSignedIn());
        EXPECT_FALSE(manager().isHeartBeatRunning());
        EXPECT_TRUE(manager().isReconnectPending());
        if (c.refusedAttempts > 0) {
            ASSERT_TRUE(waitUntil([&] { return manager().reconnectCount() == c.refusedAttempts + 1; }));
            trade->setRefuseConnections(false);
        }
        ASSERT_TRUE(waitUntil([&] { return manager().isSignedIn(); }));
        EXPECT_EQ(trade->logins().size(), logins + 1);
        EXPECT_EQ(manager().reconnectCount(), 0);
        EXPECT_TRUE(manager().isHeartBeatRunning());
        trade->sendFrame(ST_MSG_POSITION, 0);
        ASSERT_TRUE(waitUntil([&] { drainEvents(); return events.names.contains(QStringLiteral("Position")); }));
        EXPECT_EQ(link.names, (QStringList{"Lost", "Back"}));
        // Nothing the user asked for failed: no toast.
        EXPECT_TRUE(overlay.toasts.isEmpty());
    }

    // A send while the link is lost: the network toast, a new connection at once, a new login;
    // the record itself is not written.
    manager().setTiming({2000, 100, 60000, 5});
    trade->cutConnections(false);
    ASSERT_TRUE(waitUntil([] { return manager().status() == SocketStatus::SocketStatusClosed; }));
    const qsizetype logins = trade->logins().size();
    const qsizetype orders = trade->orders().size();
    manager().sendMessage(socket_manager_test::order(stock().stockId, 1, stock().ask));
    EXPECT_EQ(overlay.toasts, QStringList{socket_manager_test::kNetworkToast});
    ASSERT_TRUE(waitUntil([&] { return trade->logins().size() == logins + 1 && manager().isSignedIn(); }));
    EXPECT_FALSE(manager().isReconnectPending());
    EXPECT_EQ(trade->orders().size(), orders);
}

TEST_F(SocketTest, AnOrderIsRefusedWhileTheSameOneWaitsForItsReply)
{
    signIn();
    trade->setHoldReplies(true);
    const TradeServer::Quote q = stock();
    QList<SocketReplyKind> first;
    QList<SocketReplyKind> second;
    auto screen = std::make_unique<QObject>();
    EXPECT_TRUE(manager().sendMessage(socket_manager_test::order(q.stockId, 1, q.bid), screen.get(), [&](const SocketReply& r) { first.append(r.kind); }));
    // The same stock and side again, from any screen: nothing goes out and nothing is told.
    EXPECT_FALSE(manager().sendMessage(socket_manager_test::order(q.stockId, 1, q.bid), &context, [&](const SocketReply& r) { second.append(r.kind); }));
    // The other side of the stock is another order.
    EXPECT_TRUE(manager().sendMessage(socket_manager_test::order(q.stockId, 2, q.ask), &context, [&](const SocketReply& r) { second.append(r.kind); }));
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == 2; }));
    trade->releaseReplies(false);
    ASSERT_TRUE(waitUntil([&] { return first.size() == 1 && second.size() == 1; }));
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(first, QList<SocketReplyKind>{SocketReplyKind::Answered});
    EXPECT_EQ(second, QList<SocketReplyKind>{SocketReplyKind::Answered});

    // Its reply freed it; so does its screen going before the reply.
    EXPECT_TRUE(manager().sendMessage(socket_manager_test::order(q.stockId, 1, q.bid), screen.get(), [&](const SocketReply& r) { first.append(r.kind); }));
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == 3; }));
    screen.reset();
    EXPECT_TRUE(manager().sendMessage(socket_manager_test::order(q.stockId, 1, q.bid), &context, [&](const SocketReply& r) { second.append(r.kind); }));
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == 4; }));
    trade->setHoldReplies(false);
    trade->releaseReplies(false);
    ASSERT_TRUE(waitUntil([&] { return second.size() == 2; }));
    EXPECT_EQ(first.size(), 1);
}

TEST_F(SocketTest, ConnectionErrorFailsThenReconnects)
{
    signIn();
    ConsoleCapture console;
    // What the system reports for a broken network path (the peer closing is an end, not an error).
    const QList<QTcpSocket*> sockets = manager().findChildren<QTcpSocket*>();
    ASSERT_EQ(sockets.size(), 1);
    Q_EMIT sockets[0]->errorOccurred(QAbstractSocket::NetworkError);
    EXPECT_EQ(manager().status(), SocketStatus::SocketStatusFailed);
    EXPECT_TRUE(manager().isReconnectPending());
    EXPECT_EQ(manager().reconnectCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return trade->logins().size() == 2 && manager().reconnectCount() == 0; }));
    EXPECT_TRUE(console.lines().contains(QStringLiteral("socket连接失败，重连次数0")));
    EXPECT_EQ(manager().status(), SocketStatus::SocketStatusConnected);
}

// The path to the server drops every packet for a while: connects hang until they give up. An
// order sent while the link is down makes an attempt of its own, during which the reconnect's wait
// ends; every attempt that fails, whoever made it, asks for the next, and once the path carries
// packets again the connection comes back without the user sending anything more.
TEST_F(SocketTest, EveryFailedAttemptAsksForTheNextWhileConnectsHang)
{
    signIn();
    manager().setTiming({600, 60000, 200, 5});
    drainEvents();
    overlay.toasts.clear();
    ConsoleCapture console;
    trade->setHangConnections(true);
    trade->cutConnections(false);
    ASSERT_TRUE(waitUntil([] { return manager().status() == SocketStatus::SocketStatusClosed; }));
    ASSERT_TRUE(manager().isReconnectPending());
    // The user's order, before the reconnect's wait ends: its attempt is still hanging when it does.
    manager().sendMessage(socket_manager_test::order(stock().stockId, 1, stock().ask));
    EXPECT_EQ(overlay.toasts, QStringList{socket_manager_test::kNetworkToast});
    EXPECT_TRUE(manager().isConnecting());
    const auto timedOut = [&console] { return console.lines().count(QStringLiteral("socket连接失败：连接超时")); };
    ASSERT_TRUE(waitUntil([&] { return timedOut() >= 2; }, 10000)) << console.all().toStdString();
    EXPECT_TRUE(manager().isConnecting() || manager().isReconnectPending());

    trade->setHangConnections(false);
    ASSERT_TRUE(waitUntil([] { return manager().isSignedIn(); }, 10000)) << console.all().toStdString();
    EXPECT_EQ(manager().reconnectCount(), 0);
}

// Attempts that fail keep to the count: after five in a row the chain ends, whoever made them.
TEST_F(SocketTest, FailedAttemptsOfTheUserCountTowardsTheLimit)
{
    trade->setRefuseConnections(true);
    ConsoleCapture console;
    manager().connect();
    ASSERT_TRUE(waitUntil([&] { return console.lines().contains(QStringLiteral("重连次数超过最大次数")); }));
    EXPECT_TRUE(waitUntil([this] { return settled(); }));
    EXPECT_EQ(manager().reconnectCount(), 5);
    const QStringList lines = console.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(QStringLiteral("socket连接失败：")); }),
              6);
}

TEST_F(SocketTest, NewConnectionDropsTheOldHalfFrame)
{
    signIn();
    socket_manager_test::EventLog events(&context);
    // Half of a position push: a header announcing 100 body bytes, and 4 of them.
    trade->sendRaw(ByteUtils::frame(ST_MSG_POSITION, 0, QByteArray(100, 'p')).left(20));
    waitUntil([] { return false; }, 50);
    manager().connect();
    ASSERT_TRUE(waitUntil([&] { return trade->logins().size() == 2 && trade->connectedClients() == 1; }));
    trade->sendFrame(ST_MSG_ASSET, 0);
    ASSERT_TRUE(waitUntil([&] { drainEvents(); return !events.names.isEmpty(); }));
    EXPECT_EQ(events.names, QStringList{QStringLiteral("Asset")});
    EXPECT_EQ(manager().status(), SocketStatus::SocketStatusConnected);
}

TEST_F(SocketTest, CloseStopsEveryTimer)
{
    signIn();
    manager().setTiming({2000, 100, 5000, 5});
    trade->sendFrame(SYS_HEART_BEAT, 2);  // schedules a reconnect
    ASSERT_TRUE(waitUntil([] { return manager().isReconnectPending(); }));
    ConsoleCapture console;
    manager().closeSocket();
    EXPECT_FALSE(manager().isReconnectPending());
    EXPECT_FALSE(manager().isHeartBeatRunning());
    EXPECT_FALSE(manager().isConnecting());
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("socket连接关闭")});
    const int accepted = trade->acceptedConnections();
    const int heartbeats = trade->heartbeats();
    waitUntil([] { return false; }, 250);
    EXPECT_EQ(trade->acceptedConnections(), accepted);
    EXPECT_EQ(trade->heartbeats(), heartbeats);
}

TEST_F(SocketTest, EveryWaitingRequestEndsOnceWhenItsConnectionEnds)
{
    struct Case {
        const char* name;
        std::function<void()> end;
        SocketReplyKind kind = SocketReplyKind::ConnectionLost;
        QStringList toasts = {socket_manager_test::kUnknownToast};
    };
    const QList<Case> cases = {
        {"the server closes", [this] { trade->cutConnections(false); }},
        {"the server drops it", [this] { trade->cutConnections(true); }},
        {"a network error",
         [] {
             for (QTcpSocket* s : manager().findChildren<QTcpSocket*>())
                 if (s->state() == QAbstractSocket::ConnectedState)
                     Q_EMIT s->errorOccurred(QAbstractSocket::NetworkError);
         }},
        {"a new connection replaces it", [] { manager().connect(); }},
        {"closed here", [] { manager().closeSocket(); }},
        // Not an end: one frame of status 131 and the start of another that swallows the replies,
        // so the requests run out of time instead.
        {"bytes that are no frames", [this] { trade->sendGarbage(70000, 3); }, SocketReplyKind::TimedOut,
         {socket_manager_test::kNetworkToast, socket_manager_test::kUnknownToast}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().resetForTest();
        manager().setTiming({2000, 60000, 20, 5, 300});
        signIn();
        // Close-all style: three orders in flight, their replies held back by the server.
        trade->setHoldReplies(true);
        overlay.toasts.clear();
        overlay.loading = true;
        const qsizetype sent = trade->orders().size();
        QList<SocketReply> got[3];
        for (int i = 0; i < 3; ++i)
            manager().sendMessage(socket_manager_test::order(i + 1, 1, 1.0), &context, [&got, i](const SocketReply& r) { got[i].append(r); });
        ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == sent + 3; }));

        c.end();
        ASSERT_TRUE(waitUntil([&] { return !got[0].isEmpty() && !got[1].isEmpty() && !got[2].isEmpty(); }));
        // The server answers now and the reply wait runs out: neither reaches a request again.
        trade->releaseReplies(false);
        trade->setHoldReplies(false);
        waitUntil([] { return false; }, 400);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(got[i].size(), 1) << i;
            EXPECT_EQ(got[i][0].kind, c.kind);
            EXPECT_TRUE(got[i][0].resultUnknown());
            EXPECT_TRUE(got[i][0].frame.isEmpty());
        }
        EXPECT_EQ(overlay.toasts, c.toasts);
        EXPECT_FALSE(overlay.loading);
        EXPECT_EQ(manager().pendingReplies(), 0);
    }
}

TEST_F(SocketTest, UnansweredRequestTimesOutOnceAndItsLateReplyGoesNowhere)
{
    manager().setTiming({2000, 60000, 20, 5, 300});
    signIn();
    trade->setHoldReplies(true);
    overlay.loading = true;
    QElapsedTimer clock;
    clock.start();
    QList<SocketReply> first;
    QList<SocketReply> second;
    manager().sendMessage(socket_manager_test::order(stock().stockId, 1, stock().bid), &context, [&](const SocketReply& r) { first.append(r); });
    ASSERT_TRUE(waitUntil([&] { return !first.isEmpty(); }));
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_EQ(first[0].kind, SocketReplyKind::TimedOut);
    EXPECT_TRUE(first[0].resultUnknown());
    EXPECT_EQ(overlay.toasts, QStringList{socket_manager_test::kUnknownToast});
    EXPECT_FALSE(overlay.loading);

    // A second order waits while the first one's reply comes late: each keeps to its own request.
    manager().sendMessage(socket_manager_test::order(stock(1).stockId, 2, stock(1).ask), &context, [&](const SocketReply& r) { second.append(r); });
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == 2; }));
    trade->releaseReplies(false);
    ASSERT_TRUE(waitUntil([&] { return !second.isEmpty(); }));
    waitUntil([] { return false; }, 400);
    EXPECT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].kind, SocketReplyKind::Answered);
    EXPECT_EQ(socket_manager_test::replyOf(second[0].frame).msgid(), trade->orders()[1].msgid());
    EXPECT_EQ(overlay.toasts.size(), 1);
}

TEST_F(SocketTest, ReplyWithAFailingStatusEndsItsRequest)
{
    manager().setTiming({2000, 60000, 20, 5, 300});
    signIn();
    trade->setHoldReplies(true);
    QList<SocketReply> got;
    manager().sendMessage(socket_manager_test::order(stock().stockId, 1, stock().bid), &context, [&](const SocketReply& r) { got.append(r); });
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == 1; }));
    // The order service refuses it: that is the answer, not a wait that runs out, nor a success.
    trade->sendFrame(ST_OP_ORDER, 7);
    ASSERT_TRUE(waitUntil([&] { return !got.isEmpty(); }));
    waitUntil([] { return false; }, 400);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].kind, SocketReplyKind::Rejected);
    EXPECT_FALSE(got[0].resultUnknown());
    EXPECT_EQ(got[0].frame.at(3), 7);
    EXPECT_EQ(overlay.toasts, QStringList{socket_manager_test::kServiceToast});
}

TEST_F(SocketTest, NothingAfterALogoutInTheSameReadIsActedOn)
{
    for (const bool emailLogin : {true, false}) {
        SCOPED_TRACE(emailLogin);
        manager().resetForTest();
        manager().setTiming({2000, 60000, 20, 5, 15000});
        PrefKeys::emailLogin.set(emailLogin);
        signIn();
        trade->setHoldReplies(true);
        QList<SocketReply> got;
        // An unknown stock: the server's reply (held) is its only answer, no push follows.
        manager().sendMessage(socket_manager_test::order(999, 1, 1.0), &context, [&](const SocketReply& r) { got.append(r); });
        ASSERT_TRUE(waitUntil([&] { return manager().pendingReplies() == 1 && !trade->orders().isEmpty(); }));
        drainEvents();
        overlay.toasts.clear();
        navigator.routes.clear();
        socket_manager_test::EventLog events(&context);

        // The expired login and, behind it in the same write, the order's reply and two pushes.
        OrderResp answer;
        answer.set_msgid(trade->orders().last().msgid());
        OrderInfo memo;
        memo.set_orderstatus(5);
        memo.set_ordermemo("已撤单");
        trade->sendRaw(ByteUtils::frame(SYS_OP_INIT, 3, {}) + ByteUtils::frame(ST_OP_ORDER, 0, socket_manager_test::encode(answer))
                       + ByteUtils::frame(ST_MSG_ORDER, 0, socket_manager_test::encode(memo)) + ByteUtils::frame(ST_MSG_POSITION, 0, {}));
        ASSERT_TRUE(waitUntil([&] { return !got.isEmpty(); }));
        waitUntil([] { return false; }, 100);
        drainEvents();
        ASSERT_EQ(got.size(), 1);
        if (emailLogin) {
            EXPECT_EQ(got[0].kind, SocketReplyKind::ConnectionLost);
            EXPECT_EQ(overlay.toasts, (QStringList{socket_manager_test::kExpiredToast, socket_manager_test::kUnknownToast}));
            EXPECT_EQ(events.names, QStringList{QStringLiteral("LoginOut")});
            EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("replace:/login")});
        } else {
            // Without a logout the session goes on and so does the read.
            EXPECT_EQ(got[0].kind, SocketReplyKind::Answered);
            EXPECT_EQ(overlay.toasts, (QStringList{socket_manager_test::kExpiredToast, QStringLiteral("已撤单")}));
            EXPECT_EQ(events.names, (QStringList{"Order", "Position"}));
            EXPECT_TRUE(navigator.routes.isEmpty());
        }
    }
}

TEST_F(SocketTest, FramesWithAWrongCrcOrReservedBytesAreHandledLikeAnyOther)
{
    signIn();
    trade->setHoldReplies(true);
    socket_manager_test::EventLog events(&context);
    QList<SocketReply> got;
    // Priced far off the market, so the server pushes nothing of its own; its refusal is held.
    manager().sendMessage(socket_manager_test::order(stock().stockId, 1, stock().ask * 20), &context, [&](const SocketReply& r) { got.append(r); });
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == 1; }));

    // A server that fills the CRC field in its own way, or the reserved bytes with anything: two
    // pushes through the devserver's controls, then a reply to the order.
    const QJsonObject garbled{{QStringLiteral("crc"), 0x12345678}, {QStringLiteral("reserved"), QStringLiteral("0102030405060708")}};
    QJsonObject rqChange = garbled;
    rqChange.insert(QStringLiteral("action"), QStringLiteral("rqchange"));
    rqChange.insert(QStringLiteral("rqState"), 3);
    rqChange.insert(QStringLiteral("stockCode"), QStringLiteral("00700"));
    rqChange.insert(QStringLiteral("stockName"), QStringLiteral("腾讯控股"));
    ASSERT_EQ(postDevTrade(rqChange), QStringLiteral("0"));
    QJsonObject asset = garbled;
    asset.insert(QStringLiteral("action"), QStringLiteral("frame"));
    asset.insert(QStringLiteral("type"), ST_MSG_ASSET);
    asset.insert(QStringLiteral("status"), 0);
    ASSERT_EQ(postDevTrade(asset), QStringLiteral("0"));
    OrderResp reply;
    reply.set_msgid(trade->orders()[0].msgid());
    reply.set_orderid(4711);
    QByteArray replyFrame = ByteUtils::frame(ST_OP_ORDER, 0, socket_manager_test::encode(reply));
    replyFrame[12] = static_cast<char>(replyFrame[12] ^ 0x55);
    replyFrame[7] = 9;
    trade->sendRaw(replyFrame);
    ASSERT_TRUE(waitUntil([&] { drainEvents(); return events.names.size() == 2 && !got.isEmpty(); }));
    EXPECT_EQ(events.names, (QStringList{"RQ", "Asset"}));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("您的腾讯控股(00700)融券额度已失效")});
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].kind, SocketReplyKind::Answered);
    EXPECT_EQ(socket_manager_test::replyOf(got[0].frame).orderid(), 4711);
    EXPECT_EQ(manager().status(), SocketStatus::SocketStatusConnected);
    EXPECT_EQ(trade->acceptedConnections(), 1);
}

TEST_F(SocketTest, JunkFramesShowOneToastWhateverStatusesTheySpellAndKeepTheReconnectRules)
{
    const auto headers = [](const char* header) {
        QByteArray bytes;
        for (int i = 0; i < 1000; ++i)
            bytes += QByteArray::fromHex(header);
        return bytes;
    };
    const auto toastOf = [](int status) {
        return status == 7 ? socket_manager_test::kServiceToast : status == 3 ? socket_manager_test::kExpiredToast : socket_manager_test::kNetworkToast;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        int firstStatus;  // of the frames that fail
        bool random;  // the stream stays out of step: what follows would be read into its last frame
    };
    const socket_manager_test::Junk seed11(200000, 11);
    const socket_manager_test::Junk seed29(1000000, 29);
    const socket_manager_test::Junk seed460(1000000, 460);
    const socket_manager_test::Junk seed483(1000000, 483);
    const socket_manager_test::Junk seed860(1000000, 860);
    const QList<Case> cases = {
        {"a thousand order replies of status 9 with junk CRCs", headers("00000c09" "0000000000000000" "deadbeef"), 9, false},
        {"a thousand heartbeats of status 2", headers("00009902" "0000000000000000" "00000000"), 2, false},
        {"a thousand order replies of status 7", headers("00000c07" "0000000000000000" "00000000"), 7, false},
        {"a thousand expired logins", headers("00000103" "0000000000000000" "00000000"), 3, false},
        {"random bytes of statuses 48 to 157", seed11.bytes, seed11.firstFailing(), true},
        {"random bytes that spell 3 and 7", seed29.bytes, seed29.firstFailing(), true},
        {"random bytes that spell 3, 7 and a reconnect", seed460.bytes, seed460.firstFailing(), true},
        {"random bytes that spell 7 first", seed483.bytes, 7, true},
        {"random bytes that spell 3 first", seed860.bytes, 3, true},
    };
    // The random cases are what their names say, and no push among them toasts of its own.
    for (const socket_manager_test::Junk* junk : {&seed29, &seed460})
        ASSERT_TRUE(junk->spells(3) && junk->spells(7));
    ASSERT_TRUE(seed460.spells(1) || seed460.spells(2) || seed460.spells(4));
    ASSERT_EQ(seed483.firstFailing(), 7);
    ASSERT_EQ(seed860.firstFailing(), 3);
    for (const socket_manager_test::Junk* junk : {&seed11, &seed29, &seed460, &seed483, &seed860}) {
        for (const auto& [type, status] : junk->frames)
            ASSERT_FALSE(status == 0 && (type == ST_MSG_ORDER || type == ST_MSG_RQ_CHANGE));
    }
    // A status of expiry only toasts here: the logout of an e-mail session ends the connection.
    PrefKeys::emailLogin.set(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().resetForTest();
        manager().setTiming({2000, 60000, 20, 5, 15000});
        signIn();
        const int accepted = trade->acceptedConnections();
        overlay.toasts.clear();
        FrameSplitter cut;
        bool reconnects = false;
        cut.feed(c.bytes, [&reconnects](const FrameSplitter::Frame& f) { reconnects |= f.status == 1 || f.status == 2 || f.status == 4; });

        trade->sendRaw(c.bytes);
        ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
        // Reconnects asked for during the wait are one; the new connection signs in again.
        if (reconnects) {
            ASSERT_TRUE(waitUntil([&] { return trade->acceptedConnections() > accepted && settled() && manager().isSignedIn(); }));
        }
        waitUntil([] { return false; }, 300);
        drainEvents();
        EXPECT_EQ(overlay.toasts, QStringList{toastOf(c.firstStatus)});
        EXPECT_EQ(trade->acceptedConnections(), accepted + (reconnects ? 1 : 0));
        ASSERT_TRUE(waitUntil([&] { return settled() && manager().isHeartBeatRunning(); }));
        EXPECT_EQ(manager().reconnectCount(), 0);
        EXPECT_EQ(manager().status(), SocketStatus::SocketStatusConnected);
        if (c.random)
            continue;

        // An order the user sends afterwards hears of its own failure. (Priced off the market, so
        // nothing is pushed for it; its held refusal is never released, as the callback does not
        // outlive this round.)
        trade->setHoldReplies(true);
        const qsizetype orders = trade->orders().size();
        QList<SocketReply> got;
        manager().sendMessage(socket_manager_test::order(stock().stockId, 1, stock().ask * 20), &context, [&](const SocketReply& r) { got.append(r); });
        ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == orders + 1; }));
        overlay.toasts.clear();
        trade->sendFrame(ST_OP_ORDER, 9);
        ASSERT_TRUE(waitUntil([&] { return !got.isEmpty(); }));
        EXPECT_EQ(got[0].kind, SocketReplyKind::Rejected);
        EXPECT_EQ(overlay.toasts, QStringList{socket_manager_test::kNetworkToast});
        trade->setHoldReplies(false);
        manager().resetForTest();
    }
}

TEST_F(SocketTest, ServerThatNeverSignsInIsTriedFiveTimesMoreThenLeft)
{
    struct Case {
        const char* name;
        int loginStatus;
        int loginGarbage;
        int connections;  // made in all
        bool givesUp;  // the reconnects run out
    };
    const QList<Case> cases = {
        {"every login refused with status 2", 2, 0, 6, true},
        // Bytes cut into frames of the statuses they spell (none of them 1, 2 or 4 here): no
        // reconnect is asked for, so the connection stays, signed in or not, with one toast.
        {"the login answered with random bytes", 0, 70000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().resetForTest();
        manager().setTiming({2000, 60000, 20, 5, 15000});
        trade->setLoginStatus(c.loginStatus);
        trade->setLoginGarbage(c.loginGarbage);
        overlay.toasts.clear();
        const int accepted = trade->acceptedConnections();
        ConsoleCapture console;

        manager().connect();
        if (c.givesUp)
            ASSERT_TRUE(waitUntil([&] { return console.lines().contains(QStringLiteral("重连次数超过最大次数")); }));
        else
            ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
        waitUntil([] { return false; }, 300);  // and nothing follows
        EXPECT_EQ(trade->acceptedConnections(), accepted + c.connections);
        EXPECT_EQ(overlay.toasts, QStringList(c.connections, socket_manager_test::kNetworkToast));
        EXPECT_EQ(manager().reconnectCount(), c.givesUp ? 5 : 0);
        EXPECT_FALSE(manager().isReconnectPending());
        EXPECT_FALSE(manager().isHeartBeatRunning());
    }
    trade->setLoginGarbage(0);
    trade->setLoginStatus(0);
}
