#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "trade_msg.pb.h"

class DevServer;
class QTcpServer;
class QTcpSocket;
class QTimer;

// The stand-in trading server on the devserver's trade port: checks the login frame against the
// REST server's sessions, answers heartbeats, takes orders on the stocks of the served universe
// that fill at once when they cross the stock's best price and rest otherwise, cancels pending
// orders, and pushes order, position and asset changes. Nothing trades outside the sessions of
// the stock's market: an order taken then waits, and is matched once its market opens. Orders go into the demo user's trade
// account, so the REST order and position lists show them.
// Tests (and POST dev/trade on the REST port) send frames of any status or bytes that are no
// frames at all, refuse logins, cut or refuse connections and dribble frames out in odd chunks.
class TradeServer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeServer)
public:
    struct Quote {
        qint64 stockId = 0;
        QString code;
        QString name;
        double bid = 0;
        double ask = 0;
        bool trading = false;  // the stock's market is in a session
    };

    TradeServer(DevServer& server, QTcpServer* listener);
    ~TradeServer() override;

    static TradeServer* of(DevServer& server);

    // The best prices an order on a stock id meets; nothing for an id that cannot be ordered.
    std::optional<Quote> quoteOf(qint64 stockId) const;

    // Faults and controls. Frames go to every connected client.
    void sendFrame(int type, int status, const QByteArray& body = QByteArray());
    void sendRaw(const QByteArray& bytes);
    // Tells every signed-in client that the account's assets changed (a withdrawal, an exchange).
    void pushAssetChange();
    // A lending-change push (state 3: the quota lapsed) to every client.
    void pushRqChange(int rqState, const QString& stockCode, const QString& stockName);
    // `size` pseudo-random bytes (the same for the same seed) to every client, in one write.
    void sendGarbage(int size, quint32 seed = 1);
    // Logins of known sessions are answered with this status (0: signed in; others refuse them).
    void setLoginStatus(int status) { m_loginStatus = status; }
    // While not 0, every login is answered with this many random bytes instead of a reply.
    void setLoginGarbage(int size) { m_loginGarbage = size; }
    // Ends every connection, politely or by dropping it at once; either way the client reads an end.
    void cutConnections(bool abort = false);
    // While refusing, the port is closed and connection attempts fail.
    void setRefuseConnections(bool refuse);
    // While hanging, connection attempts are neither taken nor refused, as on a path that drops
    // packets: the port's queue of connections not yet taken is kept full.
    void setHangConnections(bool hang);
    // Written bytes go out in chunks of these sizes, in turn, a millisecond apart; empty: whole.
    void setChunking(const QList<int>& sizes);
    // While holding, order and cancel replies wait for releaseReplies (in reverse order if asked).
    void setHoldReplies(bool hold) { m_holdReplies = hold; }
    void releaseReplies(bool reversed);

    // What arrived, oldest first.
    const QList<ConnRequest>& logins() const { return m_logins; }
    const QList<OrderReq>& orders() const { return m_orders; }
    const QList<CancelReq>& cancels() const { return m_cancels; }
    int heartbeats() const { return m_heartbeats; }
    int acceptedConnections() const { return m_accepted; }
    int connectedClients() const { return static_cast<int>(m_clients.size()); }
    // The state of an order as its pushes carry it; nothing for an unknown order number.
    std::optional<OrderInfo> orderInfo(qint64 orderNo) const;

private:
    struct Client;
    // An order taken while its market was closed, matched once the market opens.
    struct Waiting {
        qint64 orderNo = 0;
        qint64 stockId = 0;
        int direction = 1;
        double price = 0;
        QPointer<QTcpSocket> socket;  // the client that sent it (it may have gone since)
    };

    void accept();
    void onData(QTcpSocket* socket);
    void handle(Client& client, int type, const QByteArray& frame);
    void takeLogin(Client& client, const QByteArray& body);
    void takeOrder(Client& client, const QByteArray& body);
    void takeCancel(Client& client, const QByteArray& body);
    void reply(Client& client, int type, const OrderResp& resp);
    void push(Client& client, int type, const QByteArray& body = QByteArray());
    void write(Client& client, const QByteArray& bytes);
    void pump();
    void matchWaiting();
    // Moves the running algorithmic orders on and pushes what their slices changed.
    void runAlgos();
    void pushToSignedIn(int type, const QByteArray& body = QByteArray());
    void addDevRoute(DevServer& server);

    DevServer* m_server = nullptr;
    QTcpServer* m_listener = nullptr;
    quint16 m_port = 0;
    // While connections hang: the port's listener that takes none, and the one connection that
    // fills its queue.
    QTcpServer* m_hangingListener = nullptr;
    QTcpSocket* m_queueFiller = nullptr;
    QTimer* m_pump = nullptr;
    QTimer* m_matcher = nullptr;  // runs while orders wait for their market
    QTimer* m_algos = nullptr;    // moves the algorithmic orders' slices on
    QList<Waiting> m_waiting;
    std::map<QTcpSocket*, std::unique_ptr<Client>> m_clients;
    QHash<qint64, int> m_orderTypes;  // the order type of the orders taken here
    QList<int> m_chunking;
    int m_chunkIndex = 0;
    bool m_holdReplies = false;
    int m_loginStatus = 0;
    int m_loginGarbage = 0;
    quint32 m_garbageSeed = 1;
    QList<std::pair<QTcpSocket*, QByteArray>> m_heldReplies;
    QList<ConnRequest> m_logins;
    QList<OrderReq> m_orders;
    QList<CancelReq> m_cancels;
    int m_heartbeats = 0;
    int m_accepted = 0;
};
