#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include "utils/socket/frame_splitter.h"

class ISendable;
class QTimer;

enum class SocketStatus {
    SocketStatusConnected,
    SocketStatusFailed,
    SocketStatusClosed,
};
// "SocketStatus." followed by the value's name.
QString toString(SocketStatus status);

// The one connection to the trading server: connects and signs in with the stored session, keeps
// the heartbeat, writes send records, hands each order or cancel reply to the callback of the
// request it answers, turns the server's pushes into main-bus events and toasts, and reconnects or
// ends the session on a bad frame status. Lives on the UI thread for the whole process.
class SocketManager final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SocketManager)
public:
    // Receives one whole reply frame, header included.
    using ReplyCallback = std::function<void(const QByteArray& frame)>;

    // The waits of the connection; the program keeps the defaults, tests shorten them.
    struct Timing {
        int connectTimeoutMs = 5000;
        int heartbeatMs = 60000;
        int reconnectDelayMs = 10000;
        int maxReconnects = 5;
    };

    static SocketManager& getInstance();

    // Opens a new connection to ServicesConfig::tradeHost:tradePort and signs in once it is up.
    // A failed attempt changes nothing; an attempt already under way is not doubled.
    void connect();
    // A counted, delayed connect: refused after `maxReconnects` in a row without a successful
    // connection. A second request during the wait joins the first.
    void reconnect();
    // The network came back: the count starts again, then reconnect. Error-driven reconnects keep
    // their limit; this path must work even after they ran out.
    void reconnectAfterNetworkReturn();
    // Writes `record` when connected; otherwise shows the network toast, hides the loading
    // indicator and connects (the record is dropped). A reply to an order or cancel goes to the
    // callback given with that very record, while `context` lives; replies the server sends
    // without a known id go to the latest callback given.
    void sendMessage(const ISendable& record, QObject* context = nullptr, ReplyCallback callback = {});
    // Closes the connection, stops the heartbeat and any pending reconnect or connection attempt.
    void closeSocket();
    void destroyHeartBeat();

    std::optional<SocketStatus> status() const { return m_status; }
    int reconnectCount() const { return m_reconnectCount; }
    bool isHeartBeatRunning() const;
    bool isReconnectPending() const;
    bool isConnecting() const { return m_attempt != nullptr; }
    // Order and cancel replies still awaited.
    int pendingReplies() const { return static_cast<int>(m_pending.size()); }

    void setTiming(const Timing& timing);
    const Timing& timing() const { return m_timing; }
    // Back to the state of a new process: no socket, no callbacks, count 0, default timing.
    void resetForTest();

private:
    enum class Dispatch {
        Reply,
        Failure,
        ExpiredLogin,
    };
    struct Pending {
        QPointer<QObject> context;
        bool hasContext = false;
        ReplyCallback callback;
    };

    explicit SocketManager(QObject* parent = nullptr);
    void onConnected(QTcpSocket* socket);
    void dropAttempt();
    void detach(QTcpSocket* socket);
    void closeConnection();
    void onData();
    void onError(QAbstractSocket::SocketError error);
    void handleFrame(const FrameSplitter::Frame& frame);
    void handlePush(const FrameSplitter::Frame& frame);
    void dispatcherMessage(const FrameSplitter::Frame* frame, Dispatch code);
    void deliverReply(const QByteArray& frame);
    qint64 freshMessageId() const;
    static bool call(const Pending& pending, const QByteArray& frame);

    Timing m_timing;
    std::optional<SocketStatus> m_status;
    QPointer<QTcpSocket> m_socket;
    QPointer<QTcpSocket> m_attempt;
    QTimer* m_heartbeat = nullptr;
    QTimer* m_reconnectTimer = nullptr;
    QTimer* m_connectTimer = nullptr;
    int m_reconnectCount = 0;
    FrameSplitter m_splitter;
    std::map<qint64, Pending> m_pending;
    std::optional<Pending> m_latest;
};
