#include "trade_server.h"

#include <algorithm>
#include <random>
#include <string>

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "dev_accounts.h"
#include "dev_texts.h"
#include "dev_server.h"
#include "live_prices.h"
#include "seed_quotes.h"
#include "seed_trade.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/frame_splitter.h"

struct TradeServer::Client {
    QTcpSocket* socket = nullptr;
    FrameSplitter splitter;
    qint64 userId = 0;
    QString token;
    bool signedIn = false;
    QByteArray outgoing;  // bytes not yet written while chunking
};

namespace {
namespace trade_server {

// The price an order of `direction` (1 buy, 2 sell) at `price` fills at against `quote`: a buy at or
// above the ask fills at the ask, a sell at or below the bid at the bid (prices within a millionth
// of the best price count as on it); 0 when it does not cross.
double dealPriceOf(int direction, double price, const TradeServer::Quote& quote)
{
    constexpr double kTolerance = 1e-6;
    if (direction == 1)
        return price >= quote.ask - kTolerance ? quote.ask : 0.0;
    return price <= quote.bid + kTolerance ? quote.bid : 0.0;
}

QByteArray encode(const google::protobuf::MessageLite& message)
{
    const std::string bytes = message.SerializeAsString();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

template <class Message>
bool decode(const QByteArray& frame, Message* message)
{
    const QByteArrayView body = ByteUtils::body(frame);
    return message->ParseFromArray(body.data(), static_cast<int>(body.size()));
}

QByteArray randomBytes(int size, quint32 seed)
{
    std::mt19937 rng(seed);
    QByteArray bytes(std::max(0, size), Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(rng() & 0xFF);
    return bytes;
}

// The frame with the reserved bytes ("reserved": 16 hex digits) and the CRC field ("crc": a
// number) of `o` written over its header, as a trading server may fill them in its own way.
QByteArray withHeaderOf(QByteArray frame, const QJsonObject& o)
{
    if (const QByteArray reserved = QByteArray::fromHex(o.value(QStringLiteral("reserved")).toString().toLatin1());
        reserved.size() == 8)
        frame.replace(4, 8, reserved);
    if (o.contains(QStringLiteral("crc"))) {
        const auto crc = static_cast<quint32>(o.value(QStringLiteral("crc")).toInteger());
        for (int i = 0; i < 4; ++i)
            frame[12 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    return frame;
}

// The push body of an order row of the trade account; its states are the order list's own codes.
OrderInfo orderInfoOf(const QJsonObject& row, int orderType)
{
    const auto text = [&](const char* key) { return row.value(QLatin1String(key)).toString().toStdString(); };
    OrderInfo info;
    info.set_unitid(row.value(QStringLiteral("userId")).toInteger());
    info.set_orderdirection(row.value(QStringLiteral("tradeFlag")).toInt());
    info.set_stockcode(text("contractNo"));
    info.set_orderprice(row.value(QStringLiteral("orderPrice")).toDouble());
    info.set_orderno(row.value(QStringLiteral("orderNo")).toInteger());
    info.set_ordertype(orderType);
    info.set_dealprice(row.value(QStringLiteral("avgPrice")).toDouble());
    const qint64 amount = row.value(QStringLiteral("orderAmount")).toInteger();
    const qint64 dealt = row.value(QStringLiteral("dealAmount")).toInteger();
    const int status = row.value(QStringLiteral("status")).toString().toInt();
    info.set_orderamount(static_cast<int>(amount));
    info.set_dealamount(static_cast<int>(dealt));
    info.set_canceledamount(status == 8 || status == 9 ? static_cast<int>(amount - dealt) : 0);
    info.set_createtime(text("orderDate"));
    info.set_lastdealtime(text("dModifyTime"));
    info.set_orderstatus(status);
    info.set_stockid(row.value(QStringLiteral("stockId")).toInteger());
    info.set_userid(row.value(QStringLiteral("userId")).toInteger());
    return info;
}

// The order type of the order forms.
constexpr int kOrderTypeForm = 5;

}  // namespace trade_server
}  // namespace

TradeServer::TradeServer(DevServer& server, QTcpServer* listener)
    : QObject(&server), m_server(&server), m_listener(listener)
{
    connect(m_listener, &QTcpServer::newConnection, this, &TradeServer::accept);
    m_pump = new QTimer(this);
    m_pump->setInterval(1);
    connect(m_pump, &QTimer::timeout, this, &TradeServer::pump);
    m_matcher = new QTimer(this);
    m_matcher->setInterval(1000);
    connect(m_matcher, &QTimer::timeout, this, &TradeServer::matchWaiting);
    m_algos = new QTimer(this);
    m_algos->setInterval(1000);
    connect(m_algos, &QTimer::timeout, this, &TradeServer::runAlgos);
    m_algos->start();
    addDevRoute(server);
}

TradeServer::~TradeServer()
{
    for (auto& [socket, client] : m_clients)
        disconnect(socket, nullptr, this, nullptr);
}

TradeServer* TradeServer::of(DevServer& server)
{
    return server.findChild<TradeServer*>(QString(), Qt::FindDirectChildrenOnly);
}

std::optional<TradeServer::Quote> TradeServer::quoteOf(qint64 stockId) const
{
    const std::optional<QJsonObject> stock = m_server->tradeAccount().tradableStock(stockId);
    if (!stock)
        return std::nullopt;
    // Orders meet the book of the moment, as the feed and the snapshots show it.
    const SeedQuotes::BestPrices best = SeedQuotes::bestPrices(m_server->livePrices().priced(*stock));
    return Quote{stockId, stock->value(QStringLiteral("code")).toString(), stock->value(QStringLiteral("name")).toString(),
                 best.bid, best.ask, m_server->livePrices().isTrading(stock->value(QStringLiteral("innerCode")).toString())};
}

std::optional<OrderInfo> TradeServer::orderInfo(qint64 orderNo) const
{
    const QJsonObject* row = m_server->tradeAccount().order(orderNo);
    if (!row)
        return std::nullopt;
    return trade_server::orderInfoOf(*row, m_orderTypes.value(orderNo, trade_server::kOrderTypeForm));
}

void TradeServer::accept()
{
    while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
        ++m_accepted;
        // The connection is this server's: the listener may go first when the devserver ends, and
        // a client still connected then must not leave a socket that is gone in m_clients.
        socket->setParent(this);
        auto client = std::make_unique<Client>();
        client->socket = socket;
        m_clients.emplace(socket, std::move(client));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Later: the end may be reported while this client's frames are being handled.
            QMetaObject::invokeMethod(this, [this, socket] {
                if (m_clients.erase(socket) > 0)
                    socket->deleteLater();
            }, Qt::QueuedConnection);
        });
    }
}

void TradeServer::onData(QTcpSocket* socket)
{
    const auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    Client& client = *it->second;
    client.splitter.feed(socket->readAll(), [this, &client](const FrameSplitter::Frame& frame) {
        handle(client, frame.type, frame.bytes.toByteArray());
    });
}

void TradeServer::handle(Client& client, int type, const QByteArray& frame)
{
    switch (type) {
    case SYS_OP_INIT: takeLogin(client, frame); return;
    case SYS_HEART_BEAT:
        ++m_heartbeats;
        write(client, ByteUtils::frame(SYS_HEART_BEAT, 0, {}));
        return;
    case ST_OP_ORDER: takeOrder(client, frame); return;
    case ST_OP_CANCEL: takeCancel(client, frame); return;
    default: return;
    }
}

void TradeServer::takeLogin(Client& client, const QByteArray& frame)
{
    ConnRequest login;
    const bool readable = trade_server::decode(frame, &login);
    m_logins.append(login);
    if (m_loginGarbage > 0) {
        client.signedIn = false;
        write(client, trade_server::randomBytes(m_loginGarbage, m_garbageSeed++));
        return;
    }
    // The socket takes the REST server's sessions, for the user they belong to.
    client.token = QString::fromStdString(login.token());
    const qint64 sessionUser = DevAccounts::of(*m_server).sessionUserId(client.token);
    const bool known = readable && sessionUser != 0 && sessionUser == login.clientid();
    client.signedIn = known && m_loginStatus == 0;
    client.userId = client.signedIn ? login.clientid() : 0;
    // A session the server does not know, or one that ended, is an expired login.
    write(client, ByteUtils::frame(SYS_OP_INIT, known ? m_loginStatus : 3, {}));
}

void TradeServer::takeOrder(Client& client, const QByteArray& frame)
{
    OrderReq order;
    if (!trade_server::decode(frame, &order)) {
        write(client, ByteUtils::frame(ST_OP_ORDER, 7, {}));
        return;
    }
    m_orders.append(order);
    if (!client.signedIn) {
        write(client, ByteUtils::frame(ST_OP_ORDER, 3, {}));
        return;
    }
    OrderResp resp;
    resp.set_msgid(order.msgid());
    const std::optional<Quote> quote = quoteOf(order.stockid());
    const bool sideOk = order.orderdirection() == 1 || order.orderdirection() == 2;
    if (!quote) {
        resp.set_errorcode(1001);
        resp.set_errormsg("证券代码不存在");
    } else if (!sideOk || order.orderqty() <= 0 || !(order.orderprice() > 0)) {
        resp.set_errorcode(1002);
        resp.set_errormsg("委托数量或价格无效");
    } else if (order.orderprice() > quote->ask * 9 || order.orderprice() * 9 < quote->bid) {
        // As the exchange does with a limit price nine times away from the market, closing orders
        // included.
        resp.set_errorcode(1004);
        resp.set_errormsg("委托价格偏离市价过大");
    }
    if (resp.errorcode() != 0) {
        reply(client, ST_OP_ORDER, resp);
        return;
    }
    // In a session, a buy at or above the ask fills at the ask, a sell at or below the bid at the
    // bid; outside, the order waits for its market to open.
    const double dealPrice = quote->trading ? trade_server::dealPriceOf(order.orderdirection(), order.orderprice(), *quote) : 0.0;
    const bool crosses = dealPrice > 0;
    // An order that names an algorithmic order is one of its child orders.
    const qint64 orderNo = m_server->tradeAccount().placeOrder(order.stockid(), order.orderdirection(), order.orderprice(),
                                                               order.orderqty(), dealPrice, m_server->livePrices().now(),
                                                               order.algorithmid());
    m_orderTypes.insert(orderNo, order.ordertype());
    resp.set_orderid(orderNo);
    resp.set_errorcode(0);
    reply(client, ST_OP_ORDER, resp);

    push(client, ST_MSG_ORDER, trade_server::encode(*orderInfo(orderNo)));
    if (crosses) {
        push(client, ST_MSG_POSITION);
        push(client, ST_MSG_ASSET);
    }
    if (!quote->trading) {
        m_waiting.append({orderNo, order.stockid(), order.orderdirection(), order.orderprice(), client.socket});
        if (!m_matcher->isActive())
            m_matcher->start();
    }
}

// The orders that came while their market was closed meet the book once it opens, as a new order
// would: they fill if they cross it and rest otherwise. A cancelled one is let go.
void TradeServer::matchWaiting()
{
    for (qsizetype i = 0; i < m_waiting.size();) {
        const Waiting w = m_waiting.at(i);
        const QJsonObject* row = m_server->tradeAccount().order(w.orderNo);
        const std::optional<Quote> quote = quoteOf(w.stockId);
        const bool pending = row && row->value(QStringLiteral("status")).toString() == QLatin1String("1");
        if (pending && quote && !quote->trading) {
            ++i;
            continue;
        }
        m_waiting.removeAt(i);
        const double dealPrice = pending && quote ? trade_server::dealPriceOf(w.direction, w.price, *quote) : 0.0;
        if (!(dealPrice > 0) || !m_server->tradeAccount().fillOrder(w.orderNo, dealPrice, m_server->livePrices().now()))
            continue;
        // The client that sent it hears of the fill, if it is still connected.
        const auto it = w.socket ? m_clients.find(w.socket.data()) : m_clients.end();
        if (it == m_clients.end())
            continue;
        push(*it->second, ST_MSG_ORDER, trade_server::encode(*orderInfo(w.orderNo)));
        push(*it->second, ST_MSG_POSITION);
        push(*it->second, ST_MSG_ASSET);
    }
    if (m_waiting.isEmpty())
        m_matcher->stop();
}

// Slices are placed and filled as their times come, whether or not a client asks for a list, and
// the signed-in clients hear of each like of any other order.
void TradeServer::runAlgos()
{
    // The account is made by its first use, once the run has settled its universe.
    if (!m_server->hasTradeAccount())
        return;
    SeedTradeAccount& account = m_server->tradeAccount();
    if (account.hasRunningAlgos())
        account.advanceAlgos(m_server->livePrices().now());
    const SeedTradeAccount::Changes changes = account.takeChanges();
    for (const qint64 orderNo : changes.orders) {
        std::optional<OrderInfo> info = orderInfo(orderNo);
        if (!info)
            continue;
        for (auto& [socket, client] : m_clients) {
            if (!client->signedIn)
                continue;
            // A void slice says why, in the client's language, as the client shows it.
            if (info->orderstatus() == 5)
                info->set_ordermemo(DevTexts::message(QStringLiteral("可用资金不足"), DevAccounts::of(*m_server).languageOf(client->token))
                                        .toStdString());
            push(*client, ST_MSG_ORDER, trade_server::encode(*info));
        }
    }
    if (changes.filled) {
        pushToSignedIn(ST_MSG_POSITION);
        pushToSignedIn(ST_MSG_ASSET);
    }
}

void TradeServer::pushAssetChange()
{
    pushToSignedIn(ST_MSG_ASSET);
}

void TradeServer::pushToSignedIn(int type, const QByteArray& body)
{
    for (auto& [socket, client] : m_clients)
        if (client->signedIn)
            push(*client, type, body);
}

void TradeServer::takeCancel(Client& client, const QByteArray& frame)
{
    CancelReq cancel;
    if (!trade_server::decode(frame, &cancel)) {
        write(client, ByteUtils::frame(ST_OP_CANCEL, 7, {}));
        return;
    }
    m_cancels.append(cancel);
    if (!client.signedIn) {
        write(client, ByteUtils::frame(ST_OP_CANCEL, 3, {}));
        return;
    }
    OrderResp resp;
    resp.set_msgid(cancel.msgid());
    resp.set_orderid(cancel.orderid());
    // Any pending order of the account can be cancelled: the seeded ones as well as those taken here.
    if (!m_server->tradeAccount().cancelOrder(cancel.orderid())) {
        resp.set_errorcode(1003);
        resp.set_errormsg("委托不存在或不可撤销");
        reply(client, ST_OP_CANCEL, resp);
        return;
    }
    resp.set_errorcode(0);
    reply(client, ST_OP_CANCEL, resp);
    push(client, ST_MSG_ORDER, trade_server::encode(*orderInfo(cancel.orderid())));
    push(client, ST_MSG_ASSET);
}

void TradeServer::reply(Client& client, int type, const OrderResp& given)
{
    // In the language of the session's requests.
    OrderResp resp = given;
    if (resp.has_errormsg())
        resp.set_errormsg(DevTexts::message(QString::fromStdString(resp.errormsg()),
                                            DevAccounts::of(*m_server).languageOf(client.token))
                              .toStdString());
    const QByteArray frame = ByteUtils::frame(type, 0, trade_server::encode(resp));
    if (m_holdReplies)
        m_heldReplies.append({client.socket, frame});
    else
        write(client, frame);
}

void TradeServer::releaseReplies(bool reversed)
{
    QList<std::pair<QTcpSocket*, QByteArray>> held;
    held.swap(m_heldReplies);
    if (reversed)
        std::reverse(held.begin(), held.end());
    for (const auto& [socket, frame] : held) {
        const auto it = m_clients.find(socket);
        if (it != m_clients.end())
            write(*it->second, frame);
    }
}

void TradeServer::push(Client& client, int type, const QByteArray& body)
{
    write(client, ByteUtils::frame(type, 0, body));
}

void TradeServer::write(Client& client, const QByteArray& bytes)
{
    if (m_chunking.isEmpty() && client.outgoing.isEmpty()) {
        client.socket->write(bytes);
        return;
    }
    client.outgoing.append(bytes);
    if (!m_pump->isActive())
        m_pump->start();
}

void TradeServer::pump()
{
    bool more = false;
    for (auto& [socket, client] : m_clients) {
        if (client->outgoing.isEmpty())
            continue;
        const int size = m_chunking.isEmpty() ? static_cast<int>(client->outgoing.size())
                                              : std::max(1, m_chunking.at(m_chunkIndex++ % m_chunking.size()));
        socket->write(client->outgoing.left(size));
        socket->flush();
        client->outgoing.remove(0, std::min<qsizetype>(size, client->outgoing.size()));
        more = more || !client->outgoing.isEmpty();
    }
    if (!more)
        m_pump->stop();
}

void TradeServer::pushRqChange(int rqState, const QString& stockCode, const QString& stockName)
{
    RqChangeMsg change;
    change.set_rqstate(rqState);
    change.set_stockcode(stockCode.toStdString());
    change.set_stockname(stockName.toStdString());
    sendFrame(ST_MSG_RQ_CHANGE, 0, trade_server::encode(change));
}

void TradeServer::sendFrame(int type, int status, const QByteArray& body)
{
    sendRaw(ByteUtils::frame(type, status, body));
}

void TradeServer::sendRaw(const QByteArray& bytes)
{
    for (auto& [socket, client] : m_clients)
        write(*client, bytes);
}

void TradeServer::sendGarbage(int size, quint32 seed)
{
    sendRaw(trade_server::randomBytes(size, seed));
}

void TradeServer::cutConnections(bool abort)
{
    // Taken out first: closing a socket may emit `disconnected`, which changes the map.
    std::map<QTcpSocket*, std::unique_ptr<Client>> clients;
    clients.swap(m_clients);
    for (auto& [socket, client] : clients) {
        disconnect(socket, nullptr, this, nullptr);
        if (abort)
            socket->abort();
        else
            socket->disconnectFromHost();
        socket->deleteLater();
    }
}

void TradeServer::setRefuseConnections(bool refuse)
{
    if (refuse && m_listener->isListening()) {
        m_port = m_listener->serverPort();
        m_listener->close();
    } else if (!refuse && !m_listener->isListening() && m_port != 0) {
        m_listener->listen(QHostAddress::LocalHost, m_port);
    }
}

void TradeServer::setHangConnections(bool hang)
{
    if (hang && !m_hangingListener) {
        setRefuseConnections(true);
        // A queue of no length holds one connection; once that one waits in it, the system
        // drops further connection requests and their clients keep trying until they give up.
        m_hangingListener = new QTcpServer(this);
        m_hangingListener->setListenBacklogSize(0);
        if (!m_hangingListener->listen(QHostAddress::LocalHost, m_port))
            return;
        m_hangingListener->pauseAccepting();
        m_queueFiller = new QTcpSocket(this);
        m_queueFiller->connectToHost(QHostAddress::LocalHost, m_port);
        m_queueFiller->waitForConnected(1000);
    } else if (!hang && m_hangingListener) {
        delete m_queueFiller;
        m_queueFiller = nullptr;
        delete m_hangingListener;
        m_hangingListener = nullptr;
        setRefuseConnections(false);
    }
}

void TradeServer::setChunking(const QList<int>& sizes)
{
    m_chunking = sizes;
    m_chunkIndex = 0;
}

void TradeServer::addDevRoute(DevServer& server)
{
    // POST dev/trade {"action": "frame", "type": t, "status": s}
    //   (with "crc": n and "reserved": "0102030405060708" on "frame" and "rqchange", the frame
    //   carries that CRC field and those reserved bytes)
    // | {"action": "frames", "frames": [{"type": t, "status": s}, ..]} (all in one write)
    // | {"action": "garbage", "bytes": n, "seed": s} | {"action": "login", "status": s, "garbage": n}
    // | {"action": "hold", "on": bool} | {"action": "release", "reversed": bool}
    // | {"action": "cut", "abort": bool} | {"action": "refuse", "on": bool}
    // | {"action": "chunks", "sizes": [..]} | {"action": "session", "userId": n, "token": "..."}
    // | {"action": "rqchange", "rqState": s, "stockCode": c, "stockName": n, "pool": [..] (optional, the new pool)}
    server.addRestRoute(QStringLiteral("dev/trade"), [this](const HttpRequest& r) {
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        const QString action = o.value(QStringLiteral("action")).toString();
        if (action == QLatin1String("frame")) {
            sendRaw(trade_server::withHeaderOf(ByteUtils::frame(o.value(QStringLiteral("type")).toInt(), o.value(QStringLiteral("status")).toInt(), {}), o));
        } else if (action == QLatin1String("frames")) {
            QByteArray bytes;
            for (const QJsonValue& v : o.value(QStringLiteral("frames")).toArray()) {
                const QJsonObject f = v.toObject();
                bytes += ByteUtils::frame(f.value(QStringLiteral("type")).toInt(), f.value(QStringLiteral("status")).toInt(), {});
            }
            sendRaw(bytes);
        } else if (action == QLatin1String("garbage")) {
            sendGarbage(o.value(QStringLiteral("bytes")).toInt(), static_cast<quint32>(o.value(QStringLiteral("seed")).toInt(1)));
        } else if (action == QLatin1String("login")) {
            setLoginStatus(o.value(QStringLiteral("status")).toInt());
            setLoginGarbage(o.value(QStringLiteral("garbage")).toInt());
        } else if (action == QLatin1String("hold")) {
            setHoldReplies(o.value(QStringLiteral("on")).toBool());
        } else if (action == QLatin1String("release")) {
            releaseReplies(o.value(QStringLiteral("reversed")).toBool());
        } else if (action == QLatin1String("cut")) {
            cutConnections(o.value(QStringLiteral("abort")).toBool());
        } else if (action == QLatin1String("refuse")) {
            setRefuseConnections(o.value(QStringLiteral("on")).toBool());
        } else if (action == QLatin1String("chunks")) {
            QList<int> sizes;
            for (const QJsonValue& v : o.value(QStringLiteral("sizes")).toArray())
                sizes.append(v.toInt());
            setChunking(sizes);
        } else if (action == QLatin1String("rqchange")) {
            if (o.contains(QStringLiteral("pool")))
                m_server->tradeAccount().setPool(o.value(QStringLiteral("pool")).toArray());
            RqChangeMsg change;
            change.set_rqstate(o.value(QStringLiteral("rqState")).toInt());
            change.set_stockcode(o.value(QStringLiteral("stockCode")).toString().toStdString());
            change.set_stockname(o.value(QStringLiteral("stockName")).toString().toStdString());
            sendRaw(trade_server::withHeaderOf(ByteUtils::frame(ST_MSG_RQ_CHANGE, 0, trade_server::encode(change)), o));
        } else if (action == QLatin1String("session")) {
            DevAccounts::of(*m_server).addSession(static_cast<qint64>(o.value(QStringLiteral("userId")).toDouble()),
                                                  o.value(QStringLiteral("token")).toString());
        } else {
            return DevServer::refused(QStringLiteral("unknown action"));
        }
        return DevServer::ok(QJsonValue());
    });
}
