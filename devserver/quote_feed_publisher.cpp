/*
 * Turns elapsed time into a budget of quotes and spends it on a round of instrument codes, sending
 * each quote to both exchanges. The timer's tick() goes through publishQuote() to publishRaw(),
 * and callers may enter at either of those directly. Each path passes ensureConnected(), which
 * shares one client and one retry delay between them.
 */
#include "quote_feed_publisher.h"

#include <algorithm>
#include <cstdio>

#include <QTimer>

#include "amqp_client.h"
#include "live_prices.h"

namespace {
namespace quote_feed_publisher {

constexpr int kTickMs = 20;
constexpr int kReconnectMs = 2000;

}  // namespace quote_feed_publisher
}  // namespace

QuoteFeedPublisher* QuoteFeedPublisher::of(QObject* server)
{
    return server->findChild<QuoteFeedPublisher*>(QString(), Qt::FindDirectChildrenOnly);
}

const QStringList& QuoteFeedPublisher::exchanges()
{
    static const QStringList names{QStringLiteral("Stock"), QStringLiteral("StockLive")};
    return names;
}

QString QuoteFeedPublisher::routingKey(int type, const QString& innerCode)
{
    return QStringLiteral("stock.%1.%2").arg(type).arg(innerCode);
}

QuoteFeedPublisher::QuoteFeedPublisher(LivePrices& prices, std::function<QStringList()> codes, QObject* parent)
    : QObject(parent), m_prices(prices), m_codes(std::move(codes))
{
}

QuoteFeedPublisher::~QuoteFeedPublisher() = default;

// The timer runs even when the first connection fails, so later ticks try the broker again; the
// result only tells how that first try went.
bool QuoteFeedPublisher::start(const Broker& broker, int ratePerSecond, quint32 seed)
{
    stop();
    m_broker = broker;
    m_rate = std::max(0, ratePerSecond);
    m_prices.reset(seed);
    // An empty round makes the first tick ask for the codes anew.
    m_round.clear();
    m_next = 0;
    m_client = std::make_unique<AmqpClient>();
    // Forgets the last try of an earlier run, which could otherwise hold back the connection
    // below.
    m_lastConnectTry.invalidate();
    const bool connected = ensureConnected();
    m_timer = new QTimer(this);
    m_timer->setInterval(quote_feed_publisher::kTickMs);
    connect(m_timer, &QTimer::timeout, this, &QuoteFeedPublisher::tick);
    m_clock.start();
    m_lastTickMs = 0;
    m_budget = 0;
    if (m_rate > 0)
        m_timer->start();
    return connected;
}

void QuoteFeedPublisher::stop()
{
    delete m_timer;
    m_timer = nullptr;
    m_client.reset();
}

bool QuoteFeedPublisher::isRunning() const
{
    // True from start() to stop(), also while the broker is away.
    return m_client != nullptr;
}

bool QuoteFeedPublisher::ensureConnected()
{
    if (!m_client)
        return false;
    if (m_client->isOpen())
        return true;
    // A broker that went away is tried again now and then, not on every tick.
    if (m_lastConnectTry.isValid() && m_lastConnectTry.elapsed() < quote_feed_publisher::kReconnectMs)
        return false;
    // Stamped before the attempt, so a failed one also waits out the delay.
    m_lastConnectTry.start();
    if (!m_client->open(m_broker.host, m_broker.port, m_broker.user, m_broker.password)) {
        std::fprintf(stderr, "orbadesk_devserver: quote feed: %s\n", qPrintable(m_client->lastError()));
        return false;
    }
    for (const QString& exchange : exchanges()) {
        if (!m_client->declareExchange(exchange)) {
            std::fprintf(stderr, "orbadesk_devserver: quote feed: %s\n", qPrintable(m_client->lastError()));
            return false;
        }
    }
    return true;
}

void QuoteFeedPublisher::tick()
{
    const qint64 now = m_clock.elapsed();
    // At 5 quotes a second a 20 ms tick adds 0.1, so about every tenth tick publishes. At 50 a
    // second, a stall of 3 s would add 150, which the cap cuts to 10.
    m_budget += m_rate * (now - m_lastTickMs) / 1000.0;
    m_lastTickMs = now;
    // A stalled loop does not turn into a burst.
    m_budget = std::min(m_budget, std::max(1.0, m_rate / 5.0));
    while (m_budget >= 1.0) {
        // Paid before the checks below, so skipped codes use up budget too and the loop ends even
        // when every market is closed.
        m_budget -= 1.0;
        if (m_next >= m_round.size()) {
            m_round = m_codes();
            m_next = 0;
            if (m_round.isEmpty())
                return;
        }
        // A market between its sessions does not trade.
        const QString code = m_round[m_next++];
        if (!m_prices.isTrading(code))
            continue;
        // This moves the walk, so the price has changed even if publishing then fails.
        const HqMsg::YsHqInfo quote = m_prices.nextQuote(code);
        if (quote.contractno1().empty())
            continue;
        const int type = m_prices.stock(QString::fromStdString(quote.contractno1())).value(QStringLiteral("type")).toInt();
        if (!publishQuote(type, quote))
            return;
    }
}

bool QuoteFeedPublisher::publishQuote(int type, const HqMsg::YsHqInfo& quote)
{
    HqMsg::HqMsgReq message;
    *message.mutable_yshqinfo() = quote;
    return publishRaw(routingKey(type, QString::fromStdString(quote.contractno1())),
                      QByteArray::fromStdString(message.SerializeAsString()));
}

bool QuoteFeedPublisher::publishRaw(const QString& key, const QByteArray& body)
{
    if (!ensureConnected())
        return false;
    for (const QString& exchange : exchanges()) {
        if (!m_client->publish(exchange, key, body)) {
            std::fprintf(stderr, "orbadesk_devserver: quote feed: %s\n", qPrintable(m_client->lastError()));
            return false;
        }
    }
    // Counts payloads, not sends: one that went to both exchanges adds one.
    ++m_published;
    return true;
}
