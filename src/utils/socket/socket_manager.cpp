#include "utils/socket/socket_manager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "services/protobuf/trade_msg.pb.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>

#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/common/submit_gate.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/session_expiry.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/login_send_data.h"
#include "utils/socket/pulse_data.h"
#include "utils/translation/translator.h"

namespace {
namespace socket_manager {

const QString kNetworkToast = QStringLiteral("服务请求失败（网络异常）");
const QString kServiceToast = QStringLiteral("服务请求出错（请求委托/撤单服务异常）");
// Shown once when requests in flight end without their reply; looked up in the client texts.
const QString kResultUnknownKey = QStringLiteral("委托结果未知");
// The status with which the server refuses an order or cancel service.
constexpr int kServiceErrorStatus = 7;
// Ids of requests given up on that are still recognised when their reply comes late.
constexpr size_t kTimedOutIdsKept = 64;
// Requests sent together (closing every position sends a dozen in one go) run out of time
// together: those within this many milliseconds of their end go with the first, under one toast.
constexpr qint64 kReplyTimeoutGatherMs = 50;

template <class Message>
bool decodeBody(QByteArrayView frame, Message* message)
{
    const QByteArrayView body = ByteUtils::body(frame);
    return message->ParseFromArray(body.data(), static_cast<int>(body.size()));
}

// The toast of an order push, or nothing.
QString orderPushToast(const OrderInfo& info)
{
    if (info.orderstatus() == 5)
        return QString::fromStdString(info.ordermemo());
    switch (info.ordertype()) {
    case 7: return QStringLiteral("持仓已被管理员平仓");
    case 10: return QLatin1Char('[') + QString::fromStdString(info.stockcode()) + QStringLiteral("]持仓已被管理员平仓");
    case 4: return QStringLiteral("持仓已被系统风控平仓");
    default: return {};
    }
}

}  // namespace socket_manager
}  // namespace

QString toString(SocketStatus status)
{
    switch (status) {
    case SocketStatus::SocketStatusConnected: return QStringLiteral("SocketStatus.SocketStatusConnected");
    case SocketStatus::SocketStatusFailed: return QStringLiteral("SocketStatus.SocketStatusFailed");
    case SocketStatus::SocketStatusClosed: return QStringLiteral("SocketStatus.SocketStatusClosed");
    }
    return {};
}

namespace {
namespace socket_manager {
SocketManager* g_instance = nullptr;
}  // namespace socket_manager
}  // namespace

SocketManager& SocketManager::getInstance()
{
    Q_ASSERT_X(socket_manager::g_instance, "SocketManager", "used before the app's services created it");
    return *socket_manager::g_instance;
}

void SocketManager::install(SocketManager* manager)
{
    socket_manager::g_instance = manager;
}

SocketManager::SocketManager(QObject* parent) : QObject(parent)
{
    m_heartbeat = new QTimer(this);
    QObject::connect(m_heartbeat, &QTimer::timeout, this, [this] { sendMessage(PulseData()); });
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    QObject::connect(m_reconnectTimer, &QTimer::timeout, this, [this] { connect(); });
    m_connectTimer = new QTimer(this);
    m_connectTimer->setSingleShot(true);
    QObject::connect(m_connectTimer, &QTimer::timeout, this, [this] {
        Console::print(QStringLiteral("socket连接失败：连接超时"));
        attemptFailed();
    });
    m_replyTimer = new QTimer(this);
    m_replyTimer->setSingleShot(true);
    QObject::connect(m_replyTimer, &QTimer::timeout, this, [this] { onReplyTimeout(); });
}

SocketManager::~SocketManager()
{
    // The end of the run: callbacks still waiting are not called, what they point to may be gone.
    m_waiting.clear();
    m_latest.reset();
    closeSocket();
    if (socket_manager::g_instance == this)
        socket_manager::g_instance = nullptr;
}

void SocketManager::setServer(const QString& host, quint16 port)
{
    m_host = host;
    m_port = port;
}

void SocketManager::connect()
{
    // One attempt at a time: a reconnect that falls due meanwhile is carried by the attempt under
    // way, whose failure asks for the next.
    if (m_attempt)
        return;
    auto* socket = new QTcpSocket(this);
    m_attempt = socket;
    QObject::connect(socket, &QTcpSocket::connected, this, [this, socket] { onConnected(socket); });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
        if (socket != m_attempt)
            return;
        Console::print(QStringLiteral("socket连接失败：") + socket->errorString());
        attemptFailed();
    });
    m_connectTimer->start(m_timing.connectTimeoutMs);
    socket->connectToHost(m_host, m_port);
}

void SocketManager::attemptFailed()
{
    dropAttempt();
    // Every attempt that finds no server asks for the next one, up to the limit, whoever made it
    // (the reconnect timer, a send while the link was down, the login): a server back within the
    // attempts is found again without the user sending anything.
    reconnect();
}

void SocketManager::dropAttempt()
{
    m_connectTimer->stop();
    QTcpSocket* socket = m_attempt;
    m_attempt = nullptr;
    if (socket)
        detach(socket);
}

void SocketManager::detach(QTcpSocket* socket)
{
    // A replaced or failed connection says nothing more: its late data, errors and end are not ours.
    QObject::disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

void SocketManager::onConnected(QTcpSocket* socket)
{
    if (socket != m_attempt)
        return;
    m_connectTimer->stop();
    m_attempt = nullptr;
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (m_socket) {
        // The new connection has not signed in yet.
        setSignedIn(false);
        detach(m_socket);
    }
    m_socket = socket;
    // Bytes and requests of the old connection cannot be completed or answered on this one.
    m_splitter.clear();
    m_reconnectTimer->stop();

    // The reconnect count starts again only with the login reply: a server that takes the
    // connection and refuses every login must not be retried for ever.
    Console::print(QStringLiteral("socket连接成功"));
    m_status = SocketStatus::SocketStatusConnected;
    m_frameNetworkToastDue = true;
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (socket == m_socket)
            onData();
    });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError e) {
        if (socket == m_socket)
            onError(e);
    });
    QObject::connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
        if (socket != m_socket)
            return;
        // Ended by the server or the network: pushes would stop for good if nothing opened a
        // new connection.
        Console::print(QStringLiteral("socket连接已被断开，稍后重连"));
        endAndReconnect(SocketStatus::SocketStatusClosed);
    });
    sendMessage(LoginSendData(PrefKeys::token.get(), PrefKeys::userId.get()));
    // Last, so that a callback sending again finds the new connection signing in.
    failWaiting(SocketReplyKind::ConnectionLost);
}

void SocketManager::reconnect()
{
    if (m_reconnectTimer->isActive())
        return;
    if (m_reconnectCount >= m_timing.maxReconnects) {
        Console::print(QStringLiteral("重连次数超过最大次数"));
        return;
    }
    ++m_reconnectCount;
    m_reconnectTimer->start(m_timing.reconnectDelayMs);
}

void SocketManager::reconnectAfterNetworkReturn()
{
    m_reconnectCount = 0;
    reconnect();
}

bool SocketManager::sendMessage(const ISendable& record, QObject* context, ReplyCallback callback)
{
    std::optional<Pending> pending;
    if (callback) {
        std::shared_ptr<SubmitGate::Hold> hold;
        if (const QString key = record.submitKey(); !key.isEmpty() && !(hold = SubmitGate::open(key, context)))
            return false;
        m_latest = Pending{context, context != nullptr, callback};
        if (hold) {
            // Open until its outcome is told, whatever it is; freed first, as the callback may
            // send again.
            callback = [hold, callback = std::move(callback)](const SocketReply& reply) {
                hold->release();
                callback(reply);
            };
        }
        pending = Pending{context, context != nullptr, std::move(callback)};
        // The user waits on this one: a failure in its reply is told again.
        m_frameNetworkToastDue = true;
    }
    // The record is dropped: its callback hears so after this call has returned, never inside it.
    const auto notSent = [this, &pending] {
        if (pending)
            QMetaObject::invokeMethod(this, [p = *pending] { call(p, {SocketReplyKind::NotSent, {}}); },
                                      Qt::QueuedConnection);
    };
    if (!m_socket || !m_status) {
        // Nothing was ever opened: the same as a closed connection.
        Console::print(QStringLiteral("socket断开连接，重连中"));
        dispatcherMessage(nullptr, Dispatch::Failure);
        notSent();
        connect();
        return true;
    }
    switch (*m_status) {
    case SocketStatus::SocketStatusConnected: {
        const qint64 msgId = record.hasMessageId() ? freshMessageId() : 0;
        const QByteArray frame = record.frame(msgId);
        if (frame.isEmpty()) {
            Console::print(QStringLiteral("发送数据失败，消息过长：") + record.toString());
            dispatcherMessage(nullptr, Dispatch::Failure);
            notSent();
            return true;
        }
        Console::print(QStringLiteral("发送数据：") + record.toString());
        if (pending) {
            m_waiting.push_back({msgId, QDeadlineTimer(m_timing.replyTimeoutMs), std::move(*pending)});
            armReplyTimer();
        }
        m_socket->write(frame);
        return true;
    }
    case SocketStatus::SocketStatusClosed:
        Console::print(QStringLiteral("socket断开连接，重连中"));
        dispatcherMessage(nullptr, Dispatch::Failure);
        notSent();
        connect();
        return true;
    case SocketStatus::SocketStatusFailed:
        Console::print(QStringLiteral("socket连接失败，尝试重连"));
        dispatcherMessage(nullptr, Dispatch::Failure);
        notSent();
        connect();
        return true;
    }
    return true;
}

qint64 SocketManager::freshMessageId() const
{
    // 0 is what a reply without an id reads as, so it is never drawn; nor is an id still in use.
    const auto inUse = [this](qint64 id) {
        return std::any_of(m_waiting.begin(), m_waiting.end(), [id](const Waiting& w) { return w.msgId == id; })
            || std::find(m_timedOutIds.begin(), m_timedOutIds.end(), id) != m_timedOutIds.end();
    };
    for (;;) {
        const qint64 id = ISendable::drawMessageId();
        if (id != 0 && !inUse(id))
            return id;
    }
}

void SocketManager::closeSocket()
{
    // An explicit close (logout, the network gone, quitting) also ends what would open a new one.
    m_reconnectTimer->stop();
    dropAttempt();
    closeConnection();
}

void SocketManager::closeConnection()
{
    if (!m_socket)
        return;
    Console::print(QStringLiteral("socket连接关闭"));
    setSignedIn(false);
    QObject::disconnect(m_socket, nullptr, this, nullptr);
    m_socket->abort();
    // Closing may happen inside the frame handling (an expired login signs the user out): the
    // frames after it in the same read belong to the ended session and are not acted on.
    m_splitter.clear();
    destroyHeartBeat();
    m_status = SocketStatus::SocketStatusClosed;
    failWaiting(SocketReplyKind::ConnectionLost);
}

void SocketManager::destroyHeartBeat()
{
    m_heartbeat->stop();
}

bool SocketManager::isHeartBeatRunning() const
{
    return m_heartbeat->isActive();
}

bool SocketManager::isReconnectPending() const
{
    return m_reconnectTimer->isActive();
}

void SocketManager::onData()
{
    const QByteArray chunk = m_socket->readAll();
    m_splitter.feed(chunk, [this](const FrameSplitter::Frame& frame) { handleFrame(frame); });
}

void SocketManager::onError(QAbstractSocket::SocketError error)
{
    // The peer closing is the end of the connection, reported by `disconnected`, not an error.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    Console::print(QStringLiteral("socket连接失败，重连次数") + QString::number(m_reconnectCount));
    endAndReconnect(SocketStatus::SocketStatusFailed);
}

void SocketManager::endAndReconnect(SocketStatus status)
{
    // Nothing more is read from this connection: a late reply on it would otherwise reach the
    // last callback after its request was already told the connection was lost.
    std::vector<Waiting> ended = takeWaiting();
    closeConnection();
    m_status = status;
    reconnect();
    settleUnanswered(std::move(ended), SocketReplyKind::ConnectionLost);
}

void SocketManager::setSignedIn(bool signedIn)
{
    if (m_signedIn == signedIn)
        return;
    m_signedIn = signedIn;
    if (signedIn)
        publish(EventTradeConnected{});
    else
        publish(EventTradeDisconnected{});
}

void SocketManager::handleFrame(const FrameSplitter::Frame& frame)
{
    switch (frame.status) {
    case 0:
        handlePush(frame);
        return;
    case 3:
        settleRejected(frame);
        dispatcherMessage(&frame, Dispatch::ExpiredLogin);
        Console::print(QStringLiteral("验证失败，登录过期"));
        return;
    case 1:
    case 2:
    case 4:
        settleRejected(frame);
        dispatcherMessage(&frame, Dispatch::Failure);
        Console::print(QStringLiteral("验证错误，重新登录"));
        reconnect();
        return;
    default:
        settleRejected(frame);
        dispatcherMessage(&frame, Dispatch::Failure);
        Console::print(QStringLiteral("请求失败，错误码：") + QString::number(frame.status));
        return;
    }
}

void SocketManager::handlePush(const FrameSplitter::Frame& frame)
{
    switch (frame.type) {
    case SYS_OP_INIT:
        m_reconnectCount = 0;
        destroyHeartBeat();
        m_heartbeat->start(m_timing.heartbeatMs);
        setSignedIn(true);
        return;
    case SYS_HEART_BEAT:
        Console::print(QStringLiteral("SOCKET：心跳检测"));
        return;
    case ST_OP_ORDER: {
        Console::print(QStringLiteral("SOCKET：委托下单回调"));
        dispatcherMessage(&frame, Dispatch::Reply);
        // The order the user placed, whichever screen sent it: the orders list brings it into view.
        OrderResp resp;
        if (socket_manager::decodeBody(frame.bytes, &resp) && resp.errorcode() == 0 && resp.orderid() != 0)
            publish(EventOrderPlaced{resp.orderid()});
        return;
    }
    case ST_OP_CANCEL:
        Console::print(QStringLiteral("SOCKET：委托撤单回调"));
        dispatcherMessage(&frame, Dispatch::Reply);
        return;
    case ST_MSG_POSITION:
        Console::print(QStringLiteral("SOCKET：刷新持仓消息"));
        publish(EventPositionRefresh{});
        return;
    case ST_MSG_ORDER: {
        Console::print(QStringLiteral("SOCKET：刷新委托消息"));
        publish(EventOrderRefresh{});
        OrderInfo info;
        if (!socket_manager::decodeBody(frame.bytes, &info)) {
            Console::print(QStringLiteral("SOCKET：委托消息无法解析"));
            return;
        }
        // Both stamps are written "yyyy-MM-dd HH:mm:ss", so the later one is the greater text.
        const std::string& stamp = std::max(info.createtime(), info.lastdealtime());
        if (!stamp.empty())
            publish(EventServerStamp{QString::fromStdString(stamp)});
        const QString text = socket_manager::orderPushToast(info);
        if (!text.isEmpty())
            Overlay::current().toast(text);
        return;
    }
    case ST_MSG_STATE:
        Console::print(QStringLiteral("SOCKET：订单状态消息"));
        publish(EventOrderRefresh{});
        return;
    case ST_MSG_ASSET:
        Console::print(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                       + QStringLiteral("SOCKET：资产信息，需要刷新资产"));
        publish(EventAssetRefresh{});
        return;
    case SYS_MSG_NOTIC:
        Console::print(QStringLiteral("SOCKET：公告/通知，弹出消息"));
        publish(EventMessageRefresh{});
        return;
    case SYS_SETTLE_NOTIC:
        Console::print(QStringLiteral("SOCKET：结算交收，刷新资产，持仓"));
        publish(EventOrderRefresh{});
        publish(EventPositionRefresh{});
        publish(EventAssetRefresh{});
        return;
    case ST_MSG_MARGINRATE:
        Console::print(QStringLiteral("SOCKET：持仓比例变动"));
        publish(EventPositionRefreshRate{});
        publish(EventAssetRefresh{});
        return;
    case ST_MSG_RQ_CHANGE: {
        Console::print(QStringLiteral("SOCKET：融券改变"));
        publish(EventRQChange{});
        RqChangeMsg change;
        if (!socket_manager::decodeBody(frame.bytes, &change)) {
            Console::print(QStringLiteral("SOCKET：融券消息无法解析"));
            return;
        }
        if (change.rqstate() == 3)
            Overlay::current().toast(QStringLiteral("您的") + QString::fromStdString(change.stockname())
                                     + QLatin1Char('(') + QString::fromStdString(change.stockcode())
                                     + QStringLiteral(")融券额度已失效"));
        return;
    }
    default:
        // Types the client does not use, and bytes that are no type at all, are consumed quietly.
        return;
    }
}

void SocketManager::dispatcherMessage(const FrameSplitter::Frame* frame, Dispatch code)
{
    switch (code) {
    case Dispatch::Reply:
        if (frame)
            settleReply(*frame, SocketReplyKind::Answered);
        return;
    case Dispatch::Failure: {
        // Only the loading indicator of the sending screen goes; a dialog the user is filling in stays.
        if (Overlay::current().isLoadingShown())
            Loading::dismiss();
        const bool service = frame && frame->status == socket_manager::kServiceErrorStatus;
        if (!frame || spendFrameToast())
            Overlay::current().toast(service ? socket_manager::kServiceToast : socket_manager::kNetworkToast);
        return;
    }
    case Dispatch::ExpiredLogin: {
        // The logout ends the connection and says why, once; without one the connection goes
        // on and the toast is one of its received failures.
        if (SessionExpiry::isSignedInHere())
            SessionExpiry::announce();
        else if (spendFrameToast())
            Overlay::current().toast(SessionExpiry::message());
        return;
    }
    }
}

bool SocketManager::spendFrameToast()
{
    // Received failures show one toast per connection and user request, whichever status comes
    // first: a stream of junk, cut into frames of any statuses, must not flood the screen.
    if (!m_frameNetworkToastDue) {
        Console::print(QStringLiteral("SOCKET：错误提示已显示，不再重复"));
        return false;
    }
    m_frameNetworkToastDue = false;
    return true;
}

void SocketManager::settleRejected(const FrameSplitter::Frame& frame)
{
    // An order or cancel refused by its frame status has its answer: it must not wait for a
    // reply that will not come, nor look like an accepted one.
    if (frame.type == ST_OP_ORDER || frame.type == ST_OP_CANCEL)
        settleReply(frame, SocketReplyKind::Rejected);
}

void SocketManager::settleReply(const FrameSplitter::Frame& frame, SocketReplyKind kind)
{
    // Several requests may be waiting (closing all positions, cancelling several orders): the
    // reply echoes its request's msgId, which finds that very request.
    OrderResp reply;
    const qint64 msgId = socket_manager::decodeBody(frame.bytes, &reply) ? reply.msgid() : 0;
    auto it = m_waiting.end();
    if (msgId != 0) {
        it = std::find_if(m_waiting.begin(), m_waiting.end(), [msgId](const Waiting& w) { return w.msgId == msgId; });
        if (it == m_waiting.end()
            && std::find(m_timedOutIds.begin(), m_timedOutIds.end(), msgId) != m_timedOutIds.end()) {
            // Its request has been settled as timed out; a second outcome would confuse the screen.
            Console::print(QStringLiteral("SOCKET：回复已超时，忽略 msgId ") + QString::number(msgId));
            return;
        }
    }
    // Without an id of ours (a server that does not echo it): the latest request still waiting.
    if (it == m_waiting.end() && !m_waiting.empty())
        it = std::prev(m_waiting.end());
    if (it != m_waiting.end()) {
        const Pending pending = std::move(it->pending);
        m_waiting.erase(it);
        armReplyTimer();
        call(pending, {kind, frame.bytes.toByteArray()});
        return;
    }
    if (kind == SocketReplyKind::Answered && m_latest) {
        // A copy: the callback may send again and replace the one held.
        const Pending latest = *m_latest;
        call(latest, {kind, frame.bytes.toByteArray()});
    }
}

std::vector<SocketManager::Waiting> SocketManager::takeWaiting()
{
    std::vector<Waiting> taken;
    taken.swap(m_waiting);
    m_replyTimer->stop();
    return taken;
}

void SocketManager::failWaiting(SocketReplyKind kind)
{
    settleUnanswered(takeWaiting(), kind);
}

void SocketManager::onReplyTimeout()
{
    std::vector<Waiting> expired;
    const auto split = std::stable_partition(m_waiting.begin(), m_waiting.end(),
                                             [](const Waiting& w) { return w.deadline.remainingTime() > socket_manager::kReplyTimeoutGatherMs; });
    std::move(split, m_waiting.end(), std::back_inserter(expired));
    m_waiting.erase(split, m_waiting.end());
    for (const Waiting& w : expired) {
        if (w.msgId == 0)
            continue;
        m_timedOutIds.push_back(w.msgId);
        if (m_timedOutIds.size() > socket_manager::kTimedOutIdsKept)
            m_timedOutIds.pop_front();
    }
    armReplyTimer();
    settleUnanswered(std::move(expired), SocketReplyKind::TimedOut);
}

void SocketManager::settleUnanswered(std::vector<Waiting> ended, SocketReplyKind kind)
{
    if (ended.empty())
        return;
    // One toast for all of them: closing every position may leave a dozen orders in flight.
    Console::print(QStringLiteral("SOCKET：委托结果未知，") + QString::number(ended.size())
                   + (kind == SocketReplyKind::TimedOut ? QStringLiteral("笔请求超时") : QStringLiteral("笔请求的连接已断开")));
    if (Overlay::current().isLoadingShown())
        Loading::dismiss();
    Overlay::current().toast(Translator::tr(socket_manager::kResultUnknownKey));
    // The list is ours alone by now: a callback that sends again starts a new one.
    for (const Waiting& w : ended)
        call(w.pending, {kind, {}});
}

void SocketManager::armReplyTimer()
{
    if (m_waiting.empty()) {
        m_replyTimer->stop();
        return;
    }
    qint64 next = m_waiting.front().deadline.remainingTime();
    for (const Waiting& w : m_waiting)
        next = std::min(next, w.deadline.remainingTime());
    m_replyTimer->start(static_cast<int>(std::max<qint64>(0, next)));
}

void SocketManager::call(const Pending& pending, const SocketReply& reply)
{
    if (pending.hasContext && !pending.context)
        return;
    pending.callback(reply);
}

void SocketManager::setTiming(const Timing& timing)
{
    m_timing = timing;
}

void SocketManager::resetForTest()
{
    // The callbacks of a finished test are not called: what they point to may be gone.
    m_waiting.clear();
    closeSocket();
    if (m_socket)
        detach(m_socket);
    m_socket = nullptr;
    m_status.reset();
    m_reconnectCount = 0;
    m_signedIn = false;
    m_frameNetworkToastDue = true;
    m_splitter.clear();
    m_timedOutIds.clear();
    m_replyTimer->stop();
    m_latest.reset();
    m_timing = Timing{};
}
