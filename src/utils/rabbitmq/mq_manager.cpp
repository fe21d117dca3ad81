#include "utils/rabbitmq/mq_manager.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>

#include "utils/common/console.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/quote_wire.h"

namespace {
namespace mq_manager {
MQManager* g_mqInstance = nullptr;
}  // namespace mq_manager
}  // namespace

MQManager& MQManager::getInstance()
{
    Q_ASSERT_X(mq_manager::g_mqInstance, "MQManager", "used before the app's services created it");
    return *mq_manager::g_mqInstance;
}

void MQManager::install(MQManager* manager)
{
    mq_manager::g_mqInstance = manager;
}

MQManager::MQManager(QObject* parent)
    : QObject(parent), m_retryTimer(new QTimer(this))
{
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Connecting || m_state == State::Recovering)
            connectNow();
    });
    // The connection threads end with the event loop, not after the application object is gone.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { shutDown(); });
}

MQManager::~MQManager()
{
    shutDown();
    if (mq_manager::g_mqInstance == this)
        mq_manager::g_mqInstance = nullptr;
}

void MQManager::shutDown()
{
    destroyHeartBeat();
    m_retryTimer->stop();
    std::vector<std::unique_ptr<MQConnection>> connections;
    if (m_connection)
        connections.push_back(std::move(m_connection));
    for (auto& [generation, connection] : m_retired)
        connections.push_back(std::move(connection));
    m_retired.clear();
    // All are asked at once and share one deadline: quitting never waits on a silent broker for
    // longer than that, however many connections are closing.
    for (const auto& connection : connections)
        connection->stop();
    const auto deadline = std::chrono::steady_clock::now() + kQuitWait;
    for (const auto& connection : connections)
        connection->finish(deadline);
    m_state = State::Closed;
}

void MQManager::init(const MQConnection::Settings& broker)
{
    retireConnection();
    m_retryTimer->stop();
    m_state = State::Closed;
    // The credentials stay in memory only and never reach a log line.
    m_client = broker;
}

void MQManager::subscribe(const QString& exchangeName)
{
    // A second call while the first is still connecting would drop the first connection, its
    // queue and the quotes already in it.
    if (m_state != State::Closed)
        return;
    if (!m_client) {
        Console::print(QStringLiteral("MQ未初始化，无法订阅 ") + exchangeName);
        return;
    }
    m_exchangeName = exchangeName;
    m_state = State::Connecting;
    m_retries = 0;
    m_outageAnnounced = false;
    connectNow();
}

void MQManager::connectNow()
{
    retireConnection();
    const quint64 generation = ++m_generation;
    MQConnection::Settings settings = *m_client;
    settings.heartbeatSeconds = m_timing.amqpHeartbeatSeconds;
    settings.deliveryInterval = m_timing.deliveryInterval;
    // Keys kept in the lists (through an outage, or a close without reConnect) are bound along
    // with the default keys, so the lists always say what the queue receives.
    m_requestedKeys = wantedKeys();
    m_connection = std::make_unique<MQConnection>(
        settings, this, [this, generation](const MQConnection::Report& r) { onReport(generation, r); },
        [this, generation] { onInbox(generation); });
    m_connection->subscribe(m_exchangeName, m_defaultKeys + m_requestedKeys);
}

QStringList MQManager::wantedKeys() const
{
    QStringList keys;
    QSet<QString> taken(m_defaultKeys.begin(), m_defaultKeys.end());
    for (const QStringList* list : {&m_marketKeys, &m_positionKeys, &m_indexKeys}) {
        for (const QString& key : *list) {
            if (!taken.contains(key)) {
                taken.insert(key);
                keys.append(key);
            }
        }
    }
    return keys;
}

void MQManager::setTiming(const Timing& timing)
{
    m_timing = timing;
    EventBus::of(EventMarket::bus).setTurnBudget(timing.deliveryBudget);
}

std::chrono::milliseconds MQManager::retryDelay(int attempt) const
{
    qint64 delay = std::max<qint64>(1, m_timing.firstRetryDelay.count());
    const qint64 cap = std::max(delay, static_cast<qint64>(m_timing.maxRetryDelay.count()));
    for (int i = 1; i < attempt && delay < cap; ++i)
        delay *= 2;
    delay = std::min(delay, cap);
    const double shortened = delay * (1.0 - QRandomGenerator::global()->bounded(0.25));
    return std::chrono::milliseconds(std::max<qint64>(1, static_cast<qint64>(shortened)));
}

void MQManager::scheduleRetry()
{
    retireConnection();
    ++m_retries;
    const std::chrono::milliseconds delay = retryDelay(m_retries);
    Console::print(QStringLiteral("MQ将在%1毫秒后重连（第%2次）").arg(delay.count()).arg(m_retries));
    m_retryTimer->start(delay);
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

void MQManager::setIndexRoutingKeys(const QStringList& keys)
{
    QStringList wanted;
    QSet<QString> wantedSet;
    for (const QString& key : keys) {
        // The default keys are bound to every queue already; a key past the protocol's limit
        // would end the connection.
        if (key.isEmpty() || m_defaultKeys.contains(key) || wantedSet.contains(key) ||
            key.toUtf8().size() > kMaxRoutingKeyBytes)
            continue;
        wanted.append(key);
        wantedSet.insert(key);
    }
    if (wanted == m_indexKeys)
        return;
    // While connecting or recovering the bindings are matched to the lists once the consumer is
    // ready; a closed feed binds the list with its next subscription.
    if (m_state == State::Subscribed && connectionAlive()) {
        for (const QString& key : std::as_const(wanted)) {
            if (!m_indexKeySet.contains(key) && !heldElsewhere(key, KeyList::Index))
                m_connection->bind(key);
        }
        for (const QString& key : std::as_const(m_indexKeys)) {
            if (!wantedSet.contains(key) && !heldElsewhere(key, KeyList::Index))
                m_connection->unbind(key);
        }
    }
    m_indexKeys = wanted;
    m_indexKeySet = wantedSet;
    Console::print(QStringLiteral("指数routingKey ") + wanted.join(QLatin1Char(' ')));
}

bool MQManager::heldElsewhere(const QString& key, KeyList list) const
{
    return m_defaultKeys.contains(key) || (list != KeyList::Market && m_marketKeySet.contains(key)) ||
           (list != KeyList::Position && m_positionKeySet.contains(key)) ||
           (list != KeyList::Index && m_indexKeySet.contains(key));
}

void MQManager::addKey(KeyList list, const QString& key)
{
    QStringList& keys = list == KeyList::Market ? m_marketKeys : m_positionKeys;
    QSet<QString>& listed = list == KeyList::Market ? m_marketKeySet : m_positionKeySet;
    // Before the first consumer exists the screens bind again on EventMQConnected; during an
    // outage the lists are what the recovery binds, so a key asked for then is kept.
    if (key.isEmpty() || listed.contains(key) || (m_state != State::Subscribed && m_state != State::Recovering))
        return;
    const QString line = list == KeyList::Market ? QStringLiteral("增加routingKey ") : QStringLiteral("增加持仓routingKey ");
    // The protocol carries at most 255 bytes of routing key; a longer one would end the connection.
    if (key.toUtf8().size() > kMaxRoutingKeyBytes) {
        Console::print(line + key + QStringLiteral(" 失败：routingKey过长"));
        return;
    }
    // A connection that has just broken reports it soon; the key is bound when it is rebuilt.
    if (m_state == State::Subscribed && connectionAlive())
        m_connection->bind(key);
    keys.append(key);
    listed.insert(key);
    Console::print(line + key);
}

void MQManager::deleteAllKeys(KeyList list)
{
    QStringList& keys = list == KeyList::Market ? m_marketKeys : m_positionKeys;
    QSet<QString>& listed = list == KeyList::Market ? m_marketKeySet : m_positionKeySet;
    const QString line = list == KeyList::Market ? QStringLiteral("清除routingKey") : QStringLiteral("清除持仓routingKey");
    switch (m_state) {
    case State::Closed:
        if (!keys.isEmpty()) {
            Console::print(line + QStringLiteral(" 失败：MQ连接已断开"));
            return;
        }
        break;
    case State::Subscribed:
        // One binding serves every list that holds its key: a key the index bar or a held
        // position still needs stays bound.
        if (connectionAlive()) {
            for (const QString& key : std::as_const(keys)) {
                if (!heldElsewhere(key, list))
                    m_connection->unbind(key);
            }
        }
        break;
    case State::Connecting:
    case State::Recovering:
        break;  // the bindings are matched to the lists once the consumer is ready
    }
    keys.clear();
    listed.clear();
    Console::print(line);
    if (list == KeyList::Market)
        Q_EMIT marketKeysCleared();
}

// A connection's keys were fixed when it started; the lists may have changed since.
void MQManager::restoreBindings()
{
    const QStringList wanted = wantedKeys();
    const QSet<QString> wantedSet(wanted.begin(), wanted.end());
    const QSet<QString> requested(m_requestedKeys.begin(), m_requestedKeys.end());
    for (const QString& key : wanted) {
        if (!requested.contains(key))
            m_connection->bind(key);
    }
    for (const QString& key : std::as_const(m_requestedKeys)) {
        if (!wantedSet.contains(key))
            m_connection->unbind(key);
    }
    m_requestedKeys.clear();
}

void MQManager::initHeartBeat()
{
    destroyHeartBeat();
    m_heartBeat = new QTimer(this);
    m_heartBeat->setInterval(m_timing.heartBeatInterval);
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
    if (m_state != State::Subscribed || !connectionAlive()) {
        Console::print(QStringLiteral("MQ心跳发送异常"));
        return;
    }
    m_connection->publish(QStringLiteral("heart"), QByteArrayLiteral("heart"));
}

void MQManager::close()
{
    Console::print(QStringLiteral("关闭MQ"));
    m_retryTimer->stop();
    retireConnection();
    destroyHeartBeat();
    m_state = State::Closed;
}

void MQManager::reConnect()
{
    Console::print(QStringLiteral("重连MQ"));
    m_marketKeys.clear();
    m_positionKeys.clear();
    m_marketKeySet.clear();
    m_positionKeySet.clear();
    // The index bar's keys stay: the new connection binds them with the default keys.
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
        restoreBindings();
        m_retries = 0;
        m_state = State::Subscribed;
        m_outageAnnounced = false;
        publish(EventMQConnected{});
        return;
    case Kind::SubscribeFailed:
        Console::print(QStringLiteral("MQ订阅失败：") + report.text);
        if (report.permanent) {
            retireConnection();
            destroyHeartBeat();
            m_state = State::Closed;
        } else {
            scheduleRetry();
        }
        // A feed that never came up (no broker from the start, a refused login) is as lost as one
        // that broke: the user is told once, not at every attempt.
        announceOutage();
        return;
    case Kind::RequestFailed:
        Console::print(QStringLiteral("MQ绑定失败：") + report.text);
        return;
    case Kind::PublishFailed:
        Console::print(QStringLiteral("MQ心跳发送异常"));
        return;
    case Kind::Lost: {
        Console::print(QStringLiteral("MQ连接断开：") + report.text);
        deliver(true);  // what arrived before the break is still the newest price
        const bool hadConsumer = m_state == State::Subscribed;
        if (report.permanent) {
            retireConnection();
            destroyHeartBeat();
            m_state = State::Closed;
        } else {
            m_state = hadConsumer ? State::Recovering : m_state;
            scheduleRetry();
        }
        announceOutage();
        return;
    }
    case Kind::Finished:
        return;
    }
}

void MQManager::announceOutage()
{
    if (m_outageAnnounced)
        return;
    m_outageAnnounced = true;
    publish(EventMQDisconnected{});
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
    // While a slice is on the bus the quotes wait in the connection; the slice's end fetches them.
    if (m_slicesInFlight > 0) {
        m_inboxWaiting = true;
        return;
    }
    deliver();
}

void MQManager::deliver(bool all)
{
    if (!m_connection)
        return;
    m_inboxWaiting = false;
    MQConnection::Inbox inbox = m_connection->takeInbox(all ? std::numeric_limits<std::size_t>::max() : m_sliceSize);
    m_merged += inbox.merged;
    m_decoded += inbox.decoded;
    // The slice's time starts here: its decoding counts against the listeners' budget.
    m_sliceSent = std::chrono::steady_clock::now();
    // Decoded into quotes that earlier slices left behind, so their strings and lists keep their
    // memory; payloads the decoder refuses are counted like those the connection dropped.
    std::vector<EventMarket> quotes = std::move(m_spareQuotes);
    if (quotes.size() < inbox.payloads.size())
        quotes.resize(inbox.payloads.size());
    std::size_t count = 0;
    for (const std::string& payload : inbox.payloads) {
        if (QuoteWire::decode(payload.data(), payload.size(), quotes[count].quote))
            ++count;
        else
            ++inbox.undecodable;
    }
    m_decoded += static_cast<int>(inbox.payloads.size());
    m_connection->recycler()(std::move(inbox.payloads));
    if (inbox.undecodable > 0) {
        m_undecodable += inbox.undecodable;
        Console::print(QStringLiteral("MQ消息无法解析，已丢弃 %1 条").arg(inbox.undecodable));
    }
    if (count == 0) {
        m_spareQuotes = std::move(quotes);
        return;
    }
    // One bus delivery carries the slice (the first `count` quotes); once every listener has seen
    // it the quotes come back here to be decoded into again, and the next slice is fetched.
    auto* slice = new std::vector<EventMarket>(std::move(quotes));
    ++m_slicesInFlight;
    publishAll(std::shared_ptr<const std::vector<EventMarket>>(
                   slice, [self = QPointer<MQManager>(this), count](const std::vector<EventMarket>* used) {
                       std::unique_ptr<std::vector<EventMarket>> owned(const_cast<std::vector<EventMarket>*>(used));
                       if (self)
                           self->sliceDelivered(std::move(*owned), count);
                   }),
               count);
}

void MQManager::sliceDelivered(std::vector<EventMarket>&& used, std::size_t count)
{
    using namespace std::chrono;
    --m_slicesInFlight;
    if (used.size() > m_spareQuotes.size())
        m_spareQuotes.swap(used);
    // The listeners' cost per quote, waiting for the event loop included, sets the next slice:
    // as many as fit the budget, at most twice the last, at least one.
    const auto took = duration_cast<microseconds>(steady_clock::now() - m_sliceSent).count();
    const auto budget = duration_cast<microseconds>(m_timing.deliveryBudget).count();
    const double fit = took > 0 ? static_cast<double>(budget) * static_cast<double>(count) / static_cast<double>(took)
                                : static_cast<double>(kMaxSliceSize);
    m_sliceSize = std::clamp<std::size_t>(static_cast<std::size_t>(std::min(fit, double(kMaxSliceSize))), 1,
                                          std::min(kMaxSliceSize, 2 * std::max(m_sliceSize, count)));
    // The rest goes on the next turn of the event loop, after what has been waiting for it.
    if (m_slicesInFlight == 0 && m_connection && (m_inboxWaiting || m_connection->waitingCount() > 0)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_slicesInFlight == 0)
                    deliver();
            },
            Qt::QueuedConnection);
    }
}
