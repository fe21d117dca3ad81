#pragma once

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "hq_msg.pb.h"

class AmqpClient;
class LivePrices;
class QTimer;

// The devserver's live quotes: the live prices' random walk over the instruments a person sees
// move (the index bar's indexes and the demo user's positions), published as HqMsgReq messages
// to the exchanges "Stock" and "StockLive" of a RabbitMQ broker with the routing key
// "stock.<type>.<innerCode>". Idle until start() names a broker.
class QuoteFeedPublisher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuoteFeedPublisher)
public:
    struct Broker {
        QString host = QStringLiteral("127.0.0.1");
        int port = 0;
        QString user = QStringLiteral("guest");
        QString password = QStringLiteral("guest");
    };

    // The publisher that addQuoteFeedRoutes gave `server`.
    static QuoteFeedPublisher* of(QObject* server);
    static const QStringList& exchanges();
    static QString routingKey(int type, const QString& innerCode);

    // Publishes, in turn, the instruments `codes` names (asked again at each round, so a new
    // position joins), priced by `prices`, which must outlive the publisher.
    QuoteFeedPublisher(LivePrices& prices, std::function<QStringList()> codes, QObject* parent = nullptr);
    ~QuoteFeedPublisher() override;

    // Connects, declares both exchanges and publishes `ratePerSecond` quotes a second (0: only on
    // request). False when the broker cannot be reached.
    // The seed starts the live prices' walk again.
    bool start(const Broker& broker, int ratePerSecond, quint32 seed);
    void stop();
    bool isRunning() const;
    const Broker& broker() const { return m_broker; }
    // The instruments of the next round.
    QStringList instruments() const { return m_codes(); }
    // Publishes one quote (on both exchanges) / one payload as it is.
    bool publishQuote(int type, const HqMsg::YsHqInfo& quote);
    bool publishRaw(const QString& routingKey, const QByteArray& body);
    qint64 published() const { return m_published; }

private:
    void tick();
    bool ensureConnected();

    Broker m_broker;
    std::unique_ptr<AmqpClient> m_client;
    QTimer* m_timer = nullptr;
    QElapsedTimer m_lastConnectTry;
    QElapsedTimer m_clock;
    double m_budget = 0;
    qint64 m_lastTickMs = 0;
    int m_rate = 0;
    LivePrices& m_prices;
    std::function<QStringList()> m_codes;
    QStringList m_round;
    int m_next = 0;
    qint64 m_published = 0;
};
