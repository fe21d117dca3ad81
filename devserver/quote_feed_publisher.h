#pragma once

#include <memory>
#include <random>

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include "hq_msg.pb.h"

class AmqpClient;
class QTimer;

// The devserver's live quotes: a seeded random walk over a handful of instruments, published as
// HqMsgReq messages to the exchanges "Stock" and "StockLive" of a RabbitMQ broker with the routing
// key "stock.<type>.<innerCode>". Idle until start() names a broker.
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

    struct Instrument {
        int type = 3;  // 1 Hong Kong, 2 United States, 3 mainland China
        QString innerCode;
        QString exchangeId;
        QString currency;
        double preClose = 0;
        double last = 0;
        double open = 0;
        double high = 0;
        double low = 0;
        qint64 volume = 0;
        double turnover = 0;
    };

    // The publisher that addQuoteFeedRoutes gave `server`.
    static QuoteFeedPublisher* of(QObject* server);
    static const QStringList& exchanges();
    static QString routingKey(int type, const QString& innerCode);

    explicit QuoteFeedPublisher(QObject* parent = nullptr);
    ~QuoteFeedPublisher() override;

    // Connects, declares both exchanges and publishes `ratePerSecond` quotes a second (0: only on
    // request). False when the broker cannot be reached.
    bool start(const Broker& broker, int ratePerSecond, quint32 seed);
    void stop();
    bool isRunning() const;
    const Broker& broker() const { return m_broker; }
    const QList<Instrument>& universe() const { return m_universe; }

    // The next random-walk quote of instrument `index`.
    HqMsg::YsHqInfo nextQuote(int index);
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
    int m_next = 0;
    qint64 m_published = 0;
    std::mt19937 m_random;
    QList<Instrument> m_universe;
};
