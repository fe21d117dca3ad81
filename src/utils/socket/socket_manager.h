#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include "utils/socket/frame_splitter.h"
#include "utils/socket/socket_reply.h"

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
// the heartbeat, writes send records, settles each order or cancel through the callback of the
// request (its reply, or why there is none), turns the server's pushes into main-bus events and
// toasts, and reconnects or ends the session on a bad frame status. A connection that the server
// or the network ends is reconnected like a broken one, and the main bus hears when the session's
// connection is lost and when it has signed in again. Frames are cut by their header alone; the
// failing statuses received on one connection show one toast until the user sends a request
// again, whatever statuses they spell, so junk cut into frames cannot flood the screen.
// Lives on the UI thread for the whole process.
class SocketManager final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SocketManager)
public:
    using ReplyCallback = std::function<void(const SocketReply& reply)>;

    // The waits of the connection; the program keeps the defaults, tests shorten them.
    struct Timing {
        int connectTimeoutMs = 5000;
        int heartbeatMs = 60000;
        int reconnectDelayMs = 10000;
        int maxReconnects = 5;
        int replyTimeoutMs = 15000;
    };

    // The connection of the run, created and destroyed by the app's services; install(nullptr)
    // when it goes.
    static SocketManager& getInstance();
    static void install(SocketManager* manager);

    explicit SocketManager(QObject* parent = nullptr);
    ~SocketManager() override;

    // The trading server of the service list; the next connect goes there.
    void setServer(const QString& host, quint16 port);
    const QString& host() const { return m_host; }
    quint16 port() const { return m_port; }

    // Opens a new connection to the server set last and signs in once it is up. An attempt
    // already under way is not doubled; an attempt that fails asks for a reconnect.
    void connect();
    // A counted, delayed connect: refused after `maxReconnects` in a row without a successful
    // sign-in (a connection whose login is refused counts as failed). A second request during the
    // wait joins the first; a wait that ends while an attempt is under way joins that attempt.
    // Every attempt that fails asks for the next one, whoever started it.
    void reconnect();
    // The network came back: the count starts again, then reconnect. Error-driven reconnects keep
    // their limit; this path must work even after they ran out.
    void reconnectAfterNetworkReturn();
    // Writes `record` when connected; otherwise shows the network toast, hides the loading
    // indicator and connects (the record is dropped: NotSent, delivered later on the event loop).
    // `callback` is called once, while `context` lives, with the reply to that very record, or
    // with why there is none: the connection ended or was replaced first, or no reply came within
    // `replyTimeoutMs`. A reply without an id of ours goes to the latest request still waiting;
    // one that comes while none waits goes to the latest callback given, once more.
    // An order while the same one is still open (SubmitGate) is refused: false, nothing is sent
    // or shown, and the callback is not called.
    bool sendMessage(const ISendable& record, QObject* context = nullptr, ReplyCallback callback = {});
    // Closes the connection, stops the heartbeat and any pending reconnect or connection attempt;
    // requests still waiting end as ConnectionLost.
    void closeSocket();
    void destroyHeartBeat();

    std::optional<SocketStatus> status() const { return m_status; }
    int reconnectCount() const { return m_reconnectCount; }
    bool isHeartBeatRunning() const;
    bool isReconnectPending() const;
    bool isConnecting() const { return m_attempt != nullptr; }
    // The connection has signed in and not ended since.
    bool isSignedIn() const { return m_signedIn; }
    // Order and cancel replies still awaited.
    int pendingReplies() const { return static_cast<int>(m_waiting.size()); }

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
    struct Waiting {
        qint64 msgId = 0;
        QDeadlineTimer deadline;
        Pending pending;
    };

    void onConnected(QTcpSocket* socket);
    void attemptFailed();
    void dropAttempt();
    void detach(QTcpSocket* socket);
    void closeConnection();
    void onData();
    // Ends the connection after a failure or its end by the other side, settles what waited on it,
    // and schedules a reconnect.
    void endAndReconnect(SocketStatus status);
    void setSignedIn(bool signedIn);
    void onError(QAbstractSocket::SocketError error);
    void handleFrame(const FrameSplitter::Frame& frame);
    void handlePush(const FrameSplitter::Frame& frame);
    void dispatcherMessage(const FrameSplitter::Frame* frame, Dispatch code);
    // Whether a received failure may still show its toast; spends it.
    bool spendFrameToast();
    void settleRejected(const FrameSplitter::Frame& frame);
    void settleReply(const FrameSplitter::Frame& frame, SocketReplyKind kind);
    std::vector<Waiting> takeWaiting();
    void failWaiting(SocketReplyKind kind);
    void settleUnanswered(std::vector<Waiting> ended, SocketReplyKind kind);
    void onReplyTimeout();
    void armReplyTimer();
    qint64 freshMessageId() const;
    static void call(const Pending& pending, const SocketReply& reply);

    Timing m_timing;
    QString m_host;
    quint16 m_port = 0;
    std::optional<SocketStatus> m_status;
    QPointer<QTcpSocket> m_socket;
    QPointer<QTcpSocket> m_attempt;
    QTimer* m_heartbeat = nullptr;
    QTimer* m_reconnectTimer = nullptr;
    QTimer* m_connectTimer = nullptr;
    QTimer* m_replyTimer = nullptr;
    int m_reconnectCount = 0;
    bool m_signedIn = false;
    // Whether a received frame with a failing status may still show its toast: set by a new
    // connection and by each request with a callback, spent by the toast.
    bool m_frameNetworkToastDue = true;
    FrameSplitter m_splitter;
    std::vector<Waiting> m_waiting;  // in the order they were sent
    std::deque<qint64> m_timedOutIds;  // the latest few, so that their late replies are known
    std::optional<Pending> m_latest;
};
