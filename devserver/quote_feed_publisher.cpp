#include "quote_feed_publisher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QDateTime>
#include <QTimer>

#include "amqp_client.h"

namespace {

constexpr int kTickMs = 20;
constexpr int kReconnectMs = 2000;

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QuoteFeedPublisher::Instrument instrument(int type, const char* code, const char* exchange, const char* currency,
                                          double preClose)
{
    QuoteFeedPublisher::Instrument i;
    i.type = type;
    i.innerCode = QString::fromLatin1(code);
    i.exchangeId = QString::fromLatin1(exchange);
    i.currency = QString::fromLatin1(currency);
    i.preClose = preClose;
    i.last = i.open = i.high = i.low = preClose;
    return i;
}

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

QuoteFeedPublisher::QuoteFeedPublisher(QObject* parent) : QObject(parent), m_random(1)
{
    // The three indexes of the index bar first, then a few stocks of the seeded universe (their
    // codes are the same whatever its size).
    m_universe = {
        instrument(3, "000001_XSHG", "XSHG", "CNY", 3350.12),
        instrument(3, "399001_XSHE", "XSHE", "CNY", 10650.4),
        instrument(3, "000300_XSHG", "XSHG", "CNY", 3950.77),
        instrument(3, "600000_XSHG", "XSHG", "CNY", 36.20),
        instrument(3, "000002_XSHE", "XSHE", "CNY", 10.52),
        instrument(1, "00001", "XHKG", "HKD", 58.40),
        instrument(1, "00700", "XHKG", "HKD", 368.40),
    };
}

QuoteFeedPublisher::~QuoteFeedPublisher() = default;

bool QuoteFeedPublisher::start(const Broker& broker, int ratePerSecond, quint32 seed)
{
    stop();
    m_broker = broker;
    m_rate = std::max(0, ratePerSecond);
    m_random.seed(seed);
    m_client = std::make_unique<AmqpClient>();
    m_lastConnectTry.invalidate();
    const bool connected = ensureConnected();
    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMs);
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
    return m_client != nullptr;
}

bool QuoteFeedPublisher::ensureConnected()
{
    if (!m_client)
        return false;
    if (m_client->isOpen())
        return true;
    // A broker that went away is tried again now and then, not on every tick.
    if (m_lastConnectTry.isValid() && m_lastConnectTry.elapsed() < kReconnectMs)
        return false;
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
    m_budget += m_rate * (now - m_lastTickMs) / 1000.0;
    m_lastTickMs = now;
    // A stalled loop does not turn into a burst.
    m_budget = std::min(m_budget, std::max(1.0, m_rate / 5.0));
    while (m_budget >= 1.0) {
        m_budget -= 1.0;
        const int index = m_next;
        m_next = (m_next + 1) % m_universe.size();
        if (!publishQuote(m_universe[index].type, nextQuote(index)))
            return;
    }
}

HqMsg::YsHqInfo QuoteFeedPublisher::nextQuote(int index)
{
    Instrument& s = m_universe[index];
    const int decimals = s.type == 1 ? 3 : 2;
    const double tick = 0.01;
    std::normal_distribution<double> step(0.0, s.preClose * 0.0008);
    std::uniform_int_distribution<int> lots(1, 50);
    const double up = roundTo(s.preClose * 1.1, decimals);
    const double down = roundTo(s.preClose * 0.9, decimals);
    s.last = std::clamp(roundTo(s.last + step(m_random), decimals), down, up);
    s.high = std::max(s.high, s.last);
    s.low = std::min(s.low, s.last);
    const qint64 lastQty = lots(m_random) * 100;
    s.volume += lastQty;
    s.turnover += lastQty * s.last;

    HqMsg::YsHqInfo q;
    q.set_exchangeid(s.exchangeId.toStdString());
    q.set_commodityno(s.innerCode.section(QLatin1Char('_'), 0, 0).toStdString());
    q.set_contractno1(s.innerCode.toStdString());
    q.set_currencyno(s.currency.toStdString());
    q.set_tapidtstamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString());
    q.set_qpresettleprice(s.preClose);
    q.set_qopeningprice(s.open);
    q.set_qlastprice(s.last);
    q.set_qhighprice(s.high);
    q.set_qlowprice(s.low);
    q.set_qlimitupprice(up);
    q.set_qlimitdownprice(down);
    q.set_qtotalqty(s.volume);
    q.set_qtotalqty2(static_cast<double>(s.volume));
    q.set_qtotalturnover(roundTo(s.turnover, 2));
    q.set_qaverageprice(s.volume > 0 ? roundTo(s.turnover / s.volume, decimals) : s.last);
    q.set_qlastqty(static_cast<double>(lastQty));
    q.set_qlastturnover(roundTo(lastQty * s.last, 2));
    qint64 bidTotal = 0;
    qint64 askTotal = 0;
    for (int level = 0; level < 5; ++level) {
        const qint64 bidQty = lots(m_random) * 100;
        const qint64 askQty = lots(m_random) * 100;
        q.add_qbidprice(roundTo(s.last - tick * (level + 1), decimals));
        q.add_qaskprice(roundTo(s.last + tick * (level + 1), decimals));
        q.add_qbidqty(bidQty);
        q.add_qaskqty(askQty);
        q.add_qbidqty2(static_cast<double>(bidQty));
        q.add_qaskqty2(static_cast<double>(askQty));
        bidTotal += bidQty;
        askTotal += askQty;
    }
    q.set_qtotalbidqty(bidTotal);
    q.set_qtotalaskqty(askTotal);
    q.set_qentrustrate(roundTo(100.0 * (bidTotal - askTotal) / (bidTotal + askTotal), 2));
    q.set_qchangevalue(roundTo(s.last - s.preClose, decimals));
    q.set_qchangerate(roundTo(100.0 * (s.last - s.preClose) / s.preClose, 2));
    q.set_qpreclosingprice(s.preClose);
    q.set_qamplitude(roundTo(100.0 * (s.high - s.low) / s.preClose, 2));
    q.set_qmoneytype(s.currency.toStdString());
    return q;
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
    ++m_published;
    return true;
}
