#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_connection.h"

class QTimer;

// The live quote feed: one broker connection, its exchange, a private queue bound by routing keys
// ("stock.<type>.<innerCode>") and the feed heartbeat. Quotes become `EventMarket`s on the main
// bus, only the newest per instrument, in slices that the screens handle within a time budget, so
// a flood costs neither memory nor a frozen window; `EventMQConnected` says a consumer is ready. A connection that breaks
// (a socket error, missed heartbeats) or never comes up is announced once with `EventMQDisconnected` and rebuilt with a
// growing delay, exchange, queue and every binding included, until it works, `close` is called or
// the broker refuses for good. All calls are made on the UI thread and return at once; the broker
// work happens on the connection's own thread.
class MQManager final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MQManager)
public:
    static constexpr std::chrono::milliseconds kHeartBeatInterval{60000};
    static constexpr int kMaxRoutingKeyBytes = 255;
    // Quitting waits this long for the connections to close before it cuts them.
    static constexpr std::chrono::milliseconds kQuitWait{300};
    // The first slice, before the listeners' pace is known, and the most a slice ever holds.
    static constexpr std::size_t kFirstSliceSize = 16;
    static constexpr std::size_t kMaxSliceSize = 4096;

    enum class State {
        Closed,      // no subscription asked for, or closed, or refused for good
        Connecting,  // a subscription under way that has not had a consumer yet
        Subscribed,  // the consumer runs
        Recovering,  // the consumer was lost; a new connection is tried after a delay
    };

    // The waits of the feed; the program keeps the defaults, tests shorten them.
    struct Timing {
        std::chrono::milliseconds heartBeatInterval = kHeartBeatInterval;  // the published "heart"
        int amqpHeartbeatSeconds = 10;
        std::chrono::milliseconds firstRetryDelay{1000};
        std::chrono::milliseconds maxRetryDelay{30000};
        // Quotes that come in while the bus is idle are handed to it at most once per this interval.
        std::chrono::milliseconds deliveryInterval{4};
        // The time the bus's listeners may spend on one slice of quotes before the event loop gets
        // its turn; the slice's size follows what the listeners took for the last one. It is also
        // the turn of the bus that carries the quotes: a turn of delivery stops once its handlers
        // have run this long. A test that judges what one turn does widens it, as a busy machine
        // may stop a thread between two handlers for longer than that.
        std::chrono::milliseconds deliveryBudget = EventBus::kTurnBudget;
    };

    // The feed of the run, created and destroyed by the app's services. Tests make instances of
    // their own.
    static MQManager& getInstance();
    // Makes `manager` (not owned) the feed of the run; nullptr when it goes.
    static void install(MQManager* manager);

    explicit MQManager(QObject* parent = nullptr);
    ~MQManager() override;

    // A new client for `broker` (the settings of the service list); connects nothing yet.
    void init(const MQConnection::Settings& broker);
    // Connects, declares `exchangeName` and starts consuming; does nothing while subscribed,
    // connecting or recovering.
    void subscribe(const QString& exchangeName);
    void addRoutingKey(const QString& key);
    void deleteAllRoutingKeys();
    void addPositionRoutingKey(const QString& key);
    void deleteAllPositionRoutingKeys();
    // The keys of the index bar's indexes, replacing the last ones: each is bound for as long as
    // the bar shows it, whatever the screens and positions do with their keys, and kept through
    // an outage, a close and a reConnect (the session gives an empty list when it ends).
    void setIndexRoutingKeys(const QStringList& keys);
    void initHeartBeat();
    void destroyHeartBeat();
    void sentHeart();
    void close();
    void reConnect();

    State state() const { return m_state; }
    bool isSubscribed() const { return m_state == State::Subscribed; }
    const QStringList& marketKeys() const { return m_marketKeys; }
    const QStringList& positionKeys() const { return m_positionKeys; }
    const QStringList& indexKeys() const { return m_indexKeys; }
    // The name given to the last subscribe; the declared exchange and the consumer's queue (empty
    // until declared; kept after close).
    const QString& exchangeName() const { return m_exchangeName; }
    const QString& exchange() const { return m_exchange; }
    const QString& queue() const { return m_queue; }
    bool hasHeartBeat() const { return m_heartBeat != nullptr; }
    // Messages dropped because their payload was not a quote message.
    int undecodableCount() const { return m_undecodable; }
    // Quotes replaced by a newer one of the same instrument before they were delivered.
    int mergedCount() const { return m_merged; }
    // Payloads run through the decoder: of the quotes an instrument gets before the screens take
    // the next slice only the newest is decoded, as they take it, and a payload that is no plain
    // quote is decoded on arrival as well.
    int decodedCount() const { return m_decoded; }
    // Requests handed to the connection and not yet carried out (tests wait for none).
    bool hasPendingRequests() const;
    void setTiming(const Timing& timing);
    const Timing& timing() const { return m_timing; }
    // The wait before retry number `attempt` (1 for the first): doubling from the first delay up
    // to the cap, each shortened by up to a quarter at random, so that clients dropped together
    // do not come back together.
    std::chrono::milliseconds retryDelay(int attempt) const;

Q_SIGNALS:
    // Every market key was just removed, as a list screen does before it binds the keys of its
    // rows: a screen that shows one stock of its own binds that key again.
    void marketKeysCleared();

private:
    enum class KeyList {
        Market,
        Position,
        Index,
    };

    void addKey(KeyList list, const QString& key);
    void deleteAllKeys(KeyList list);
    bool connectionAlive() const;
    // Whether a binding of `key` serves a list other than `list` (or is a default key).
    bool heldElsewhere(const QString& key, KeyList list) const;
    // The keys the screens and positions want bound beyond the default keys, each once.
    QStringList wantedKeys() const;
    void connectNow();
    void scheduleRetry();
    void announceOutage();
    void restoreBindings();
    // Stops every connection, waiting for them no longer than kQuitWait.
    void shutDown();
    void retireConnection();
    void onReport(quint64 generation, const MQConnection::Report& report);
    void onInbox(quint64 generation);
    // Hands the bus the next slice of waiting quotes (all of them with `all`).
    void deliver(bool all = false);
    // The bus has given every listener the slice of `count` quotes handed to it at m_sliceSent;
    // `used` are its quotes, kept to be decoded into again.
    void sliceDelivered(std::vector<EventMarket>&& used, std::size_t count);

    std::optional<MQConnection::Settings> m_client;
    std::unique_ptr<MQConnection> m_connection;
    quint64 m_generation = 0;
    // Stopped connections whose thread has not reported its end yet.
    std::vector<std::pair<quint64, std::unique_ptr<MQConnection>>> m_retired;

    const QStringList m_defaultKeys{QStringLiteral("stock.3.000001_XSHG"), QStringLiteral("stock.3.399001_XSHE"),
                                    QStringLiteral("stock.3.000300_XSHG")};
    QStringList m_marketKeys;
    QStringList m_positionKeys;
    // The same keys for look-ups, which would otherwise grow with the number of instruments.
    QSet<QString> m_marketKeySet;
    QSet<QString> m_positionKeySet;
    // The index bar's keys beyond the default keys; the session sets them as a whole.
    QStringList m_indexKeys;
    QSet<QString> m_indexKeySet;
    // The keys beyond the defaults that the current connection was asked to bind when it started.
    QStringList m_requestedKeys;
    QString m_exchange;
    QString m_queue;
    QString m_exchangeName;
    State m_state = State::Closed;
    int m_retries = 0;
    // EventMQDisconnected has been sent since the last consumer was ready (or the subscription began).
    bool m_outageAnnounced = false;
    int m_undecodable = 0;
    int m_merged = 0;
    int m_decoded = 0;
    // Slices handed to the bus and not yet seen by every listener: one at a time, but for the
    // last quotes of a lost connection. The rest waits in the connection, where a newer quote still
    // replaces an older one of its instrument.
    int m_slicesInFlight = 0;
    // The connection told of quotes while a slice was on the bus.
    bool m_inboxWaiting = false;
    std::size_t m_sliceSize = kFirstSliceSize;
    std::chrono::steady_clock::time_point m_sliceSent;
    // The quotes of the last delivered slice, decoded into again by the next.
    std::vector<EventMarket> m_spareQuotes;
    QTimer* m_heartBeat = nullptr;
    QTimer* m_retryTimer = nullptr;
    Timing m_timing;
};
