#include "utils/rabbitmq/mq_manager.h"

#include <algorithm>

#include <QCoreApplication>
#include <QTimer>

#include "utils/common/console.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"

namespace {
MQManager* g_instance = nullptr;
}  // namespace

MQManager& MQManager::getInstance()
{
    Q_ASSERT_X(g_instance, "MQManager", "used before the app's services created it");
    return *g_instance;
}

void MQManager::install(MQManager* manager)
{
    g_instance = manager;
}

MQManager::MQManager(QObject* parent) : QObject(parent)
{
    // The connection threads end with the event loop, not after the application object is gone.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { shutDown(); });
}

MQManager::~MQManager()
{
    shutDown();
    if (g_instance == this)
        g_instance = nullptr;
}

void MQManager::shutDown()
{
    // Each connection's destructor stops its thread and waits for it, so no thread outlives the
    // object its reports are posted to.
    destroyHeartBeat();
    if (m_connection)
        m_connection->stop();
    for (auto& [generation, connection] : m_retired)
        connection->stop();
    m_connection.reset();
    m_retired.clear();
    m_subscribed = false;
    m_subscribing = false;
}

void MQManager::init(const MQConnection::Settings& broker)
{
    retireConnection();
    m_subscribing = false;
    m_subscribed = false;
    // The credentials stay in memory only and never reach a log line.
    m_client = broker;
}

void MQManager::subscribe(const QString& exchangeName)
{
    // A second call while the first is still connecting would open a second connection and queue,
    // and every quote would arrive twice.
    if (m_subscribed || m_subscribing)
        return;
    if (!m_client) {
        Console::print(QStringLiteral("MQ未初始化，无法订阅 ") + exchangeName);
        return;
    }
    m_exchangeName = exchangeName;
    m_subscribing = true;
    retireConnection();
    const quint64 generation = ++m_generation;
    m_connection = std::make_unique<MQConnection>(
        *m_client, this, [this, generation](const MQConnection::Report& r) { onReport(generation, r); },
        [this, generation] { onInbox(generation); });
    m_connection->subscribe(exchangeName, m_defaultKeys);
}

void MQManager::addRoutingKey(const QString& key)
{
    addKey(KeyList::Market, key);
}

void MQManager::deleteAllRoutingKeys()
{
    deleteAllKeys(KeyList::Market);
}

void MQManager::addPositionRoutingKey(const QString& key)
{
    addKey(KeyList::Position, key);
}

void MQManager::deleteAllPositionRoutingKeys()
{
    deleteAllKeys(KeyList::Position);
}

void MQManager::addKey(KeyList list, const QString& key)
{
    QStringList& keys = list == KeyList::Market ? m_marketKeys : m_positionKeys;
    if (key.isEmpty() || keys.contains(key) || !m_subscribed)
        return;
    const QString line = list == KeyList::Market ? QStringLiteral("增加routingKey ") : QStringLiteral("增加持仓routingKey ");
    // The protocol carries at most 255 bytes of routing key; a longer one would end the connection.
    if (key.toUtf8().size() > kMaxRoutingKeyBytes) {
        Console::print(line + key + QStringLiteral(" 失败：routingKey过长"));
        return;
    }
    if (!connectionAlive()) {
        Console::print(line + key + QStringLiteral(" 失败：MQ连接已断开"));
        return;
    }
    m_connection->bind(key);
    keys.append(key);
    Console::print(line + key);
}

void MQManager::deleteAllKeys(KeyList list)
{
    QStringList& keys = list == KeyList::Market ? m_marketKeys : m_positionKeys;
    const QStringList& others = list == KeyList::Market ? m_positionKeys : m_marketKeys;
    const QString line = list == KeyList::Market ? QStringLiteral("清除routingKey") : QStringLiteral("清除持仓routingKey");
    if (!keys.isEmpty() && !connectionAlive()) {
        Console::print(line + QStringLiteral(" 失败：MQ连接已断开"));
        return;
    }
    // One binding serves every list that holds its key: a key the index bar or a held position
    // still needs stays bound.
    for (const QString& key : std::as_const(keys)) {
        if (!m_defaultKeys.contains(key) && !others.contains(key))
            m_connection->unbind(key);
    }
    keys.clear();
    Console::print(line);
}

void MQManager::initHeartBeat()
{
    destroyHeartBeat();
    m_heartBeat = new QTimer(this);
    m_heartBeat->setInterval(m_heartBeatInterval);
    connect(m_heartBeat, &QTimer::timeout, this, &MQManager::sentHeart);
    m_heartBeat->start();
}

void MQManager::destroyHeartBeat()
{
    delete m_heartBeat;
    m_heartBeat = nullptr;
}

void MQManager::sentHeart()
{
    if (m_exchange.isEmpty())
        return;
    Console::print(QStringLiteral("MQ心跳"));
    if (!connectionAlive()) {
        Console::print(QStringLiteral("MQ心跳发送异常"));
        return;
    }
    m_connection->publish(QStringLiteral("heart"), QByteArrayLiteral("heart"));
}

void MQManager::close()
{
    Console::print(QStringLiteral("关闭MQ"));
    retireConnection();
    destroyHeartBeat();
    m_subscribed = false;
    m_subscribing = false;
}

void MQManager::reConnect()
{
    Console::print(QStringLiteral("重连MQ"));
    m_marketKeys.clear();
    m_positionKeys.clear();
    m_subscribed = false;
    // Back to the broker of the last init; without one there is nothing to reconnect to.
    if (m_client) {
        const MQConnection::Settings broker = *m_client;
        init(broker);
    }
    // Without an earlier subscribe there is no exchange to come back to; the next subscribe connects.
    if (!m_exchangeName.isEmpty())
        subscribe(m_exchangeName);
}

bool MQManager::hasPendingRequests() const
{
    return m_connection && m_connection->isRunning() && !m_connection->isIdle();
}

bool MQManager::connectionAlive() const
{
    return m_connection && m_connection->isRunning();
}

void MQManager::retireConnection()
{
    if (!m_connection)
        return;
    m_connection->stop();
    m_retired.emplace_back(m_generation, std::move(m_connection));
}

void MQManager::onReport(quint64 generation, const MQConnection::Report& report)
{
    using Kind = MQConnection::Report::Kind;
    if (report.kind == Kind::Finished) {
        // Its thread is done: joining it now costs nothing.
        const auto it = std::find_if(m_retired.begin(), m_retired.end(),
                                     [generation](const auto& entry) { return entry.first == generation; });
        if (it != m_retired.end())
            m_retired.erase(it);
        return;
    }
    if (generation != m_generation || !m_connection)
        return;  // from a connection that has been closed since
    switch (report.kind) {
    case Kind::ChannelOpen:
        Console::print(QStringLiteral("连接成功"));
        return;
    case Kind::ExchangeDeclared:
        m_exchange = report.text;
        Console::print(QStringLiteral("创建exchange"));
        initHeartBeat();
        return;
    case Kind::ConsumerReady:
        m_queue = report.text;
        Console::print(QStringLiteral("创建consumer"));
        m_subscribing = false;
        m_subscribed = true;
        publish(EventMQConnected{});
        return;
    case Kind::SubscribeFailed:
        m_subscribing = false;
        Console::print(QStringLiteral("MQ订阅失败：") + report.text);
        return;
    case Kind::RequestFailed:
        Console::print(QStringLiteral("MQ绑定失败：") + report.text);
        return;
    case Kind::PublishFailed:
        Console::print(QStringLiteral("MQ心跳发送异常"));
        return;
    case Kind::Lost:
        // Not acted on: the network watch closes and reopens the feed.
        Console::print(QStringLiteral("MQ连接断开：") + report.text);
        return;
    case Kind::Finished:
        return;
    }
}

void MQManager::onInbox(quint64 generation)
{
    if (generation != m_generation || !m_connection) {
        for (const auto& [g, connection] : m_retired) {
            if (g == generation)
                connection->takeInbox();  // quotes that came in after close are dropped
        }
        return;
    }
    MQConnection::Inbox inbox = m_connection->takeInbox();
    if (inbox.undecodable > 0) {
        m_undecodable += inbox.undecodable;
        Console::print(QStringLiteral("MQ消息无法解析，已丢弃 %1 条").arg(inbox.undecodable));
    }
    for (HqMsg::YsHqInfo& quote : inbox.quotes)
        publish(EventMarket{std::move(quote)});
}
