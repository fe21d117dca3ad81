#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "utils/rabbitmq/mq_connection.h"

class QTimer;

// The live quote feed: one broker connection, its exchange, a private queue bound by routing keys
// ("stock.<type>.<innerCode>") and the feed heartbeat. Every message becomes an `EventMarket` on
// the main bus, in the order the broker delivered them; `EventMQConnected` says the consumer is
// ready. All calls are made on the UI thread and return at once; the broker work happens on the
// connection's own thread.
class MQManager final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MQManager)
public:
    static constexpr std::chrono::milliseconds kHeartBeatInterval{60000};
    static constexpr int kMaxRoutingKeyBytes = 255;

    // The feed of the run, created and destroyed by the app's services. Tests make instances of
    // their own.
    static MQManager& getInstance();
    // Makes `manager` (not owned) the feed of the run; nullptr when it goes.
    static void install(MQManager* manager);

    explicit MQManager(QObject* parent = nullptr);
    ~MQManager() override;

    // A new client for `broker` (the settings of the service list); connects nothing yet.
    void init(const MQConnection::Settings& broker);
    // Connects, declares `exchangeName` and starts consuming; does nothing while subscribed or
    // while an earlier call is still under way.
    void subscribe(const QString& exchangeName);
    void addRoutingKey(const QString& key);
    void deleteAllRoutingKeys();
    void addPositionRoutingKey(const QString& key);
    void deleteAllPositionRoutingKeys();
    void initHeartBeat();
    void destroyHeartBeat();
    void sentHeart();
    void close();
    void reConnect();

    bool isSubscribed() const { return m_subscribed; }
    const QStringList& defaultKeys() const { return m_defaultKeys; }
    const QStringList& marketKeys() const { return m_marketKeys; }
    const QStringList& positionKeys() const { return m_positionKeys; }
    // The name given to the last subscribe; the declared exchange and the consumer's queue (empty
    // until declared; kept after close).
    const QString& exchangeName() const { return m_exchangeName; }
    const QString& exchange() const { return m_exchange; }
    const QString& queue() const { return m_queue; }
    bool hasHeartBeat() const { return m_heartBeat != nullptr; }
    // Messages dropped because their payload was not a quote message.
    int undecodableCount() const { return m_undecodable; }
    // Requests handed to the connection and not yet carried out (tests wait for none).
    bool hasPendingRequests() const;
    // Tests shorten the heartbeat.
    void setHeartBeatInterval(std::chrono::milliseconds interval) { m_heartBeatInterval = interval; }

private:
    enum class KeyList {
        Market,
        Position,
    };

    void addKey(KeyList list, const QString& key);
    void deleteAllKeys(KeyList list);
    bool connectionAlive() const;
    // Stops every connection and waits for their threads.
    void shutDown();
    void retireConnection();
    void onReport(quint64 generation, const MQConnection::Report& report);
    void onInbox(quint64 generation);

    std::optional<MQConnection::Settings> m_client;
    std::unique_ptr<MQConnection> m_connection;
    quint64 m_generation = 0;
    // Stopped connections whose thread has not reported its end yet.
    std::vector<std::pair<quint64, std::unique_ptr<MQConnection>>> m_retired;

    const QStringList m_defaultKeys{QStringLiteral("stock.3.000001_XSHG"), QStringLiteral("stock.3.399001_XSHE"),
                                    QStringLiteral("stock.3.000300_XSHG")};
    QStringList m_marketKeys;
    QStringList m_positionKeys;
    QString m_exchange;
    QString m_queue;
    QString m_exchangeName;
    bool m_subscribed = false;
    bool m_subscribing = false;
    int m_undecodable = 0;
    QTimer* m_heartBeat = nullptr;
    std::chrono::milliseconds m_heartBeatInterval = kHeartBeatInterval;
};
