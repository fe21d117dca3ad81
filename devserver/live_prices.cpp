#include "live_prices.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>

#include "services/bean/order_rule_models.h"

namespace {

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

int decimalsOf(int type)
{
    return type == 1 ? 3 : 2;
}

QString exchangeOf(const QString& innerCode, int type)
{
    if (type == 1)
        return QStringLiteral("XHKG");
    if (type == 3)
        return innerCode.section(QLatin1Char('_'), 1, 1);
    return QStringLiteral("XNAS");
}

}  // namespace

LivePrices::LivePrices(const SeedQuotes::Universe& universe, quint32 seed) : m_universe(universe), m_random(seed) {}

void LivePrices::reset(quint32 seed)
{
    m_walks.clear();
    m_random.seed(seed);
}

double LivePrices::lastPrice(const QString& innerCode) const
{
    const auto it = m_walks.constFind(innerCode);
    if (it != m_walks.constEnd())
        return it->last;
    return m_universe.byCode.value(innerCode).value(QStringLiteral("lastPrice")).toDouble();
}

QJsonObject LivePrices::priced(const QJsonObject& stock) const
{
    const QString code = stock.value(QStringLiteral("innerCode")).toString();
    const auto it = m_walks.constFind(code);
    if (it == m_walks.constEnd())
        return stock;
    QJsonObject out = stock;
    const int decimals = decimalsOf(it->type);
    out.insert(QStringLiteral("lastPrice"), it->last);
    out.insert(QStringLiteral("closePrice"), it->preClose);
    out.insert(QStringLiteral("riseNum"), roundTo(it->last - it->preClose, decimals));
    out.insert(QStringLiteral("risePercent"), it->preClose > 0 ? roundTo(100.0 * (it->last - it->preClose) / it->preClose, 2) : 0.0);
    // The day so far, so a snapshot taken now agrees with the quotes published before it.
    out.insert(QStringLiteral("dayOpen"), it->open);
    out.insert(QStringLiteral("dayHigh"), it->high);
    out.insert(QStringLiteral("dayLow"), it->low);
    out.insert(QStringLiteral("dayVolume"), static_cast<double>(it->volume));
    out.insert(QStringLiteral("dayTurnover"), roundTo(it->turnover, 2));
    return out;
}

bool LivePrices::setPrice(const QString& innerCode, double price)
{
    Walk* walk = walkOf(innerCode);
    if (!walk || !(price > 0))
        return false;
    walk->preClose = walk->last = walk->open = walk->high = walk->low = price;
    walk->volume = 0;
    walk->turnover = 0;
    return true;
}

LivePrices::Walk* LivePrices::walkOf(const QString& innerCode)
{
    auto it = m_walks.find(innerCode);
    if (it != m_walks.end())
        return &*it;
    const auto s = m_universe.byCode.constFind(innerCode);
    if (s == m_universe.byCode.constEnd())
        return nullptr;
    Walk w;
    w.type = s->value(QStringLiteral("type")).toInt();
    w.exchangeId = exchangeOf(innerCode, w.type);
    w.currency = SeedQuotes::currencyOf(w.type);
    w.last = s->value(QStringLiteral("lastPrice")).toDouble();
    w.preClose = s->value(QStringLiteral("closePrice")).toDouble();
    if (w.preClose <= 0)
        w.preClose = w.last;
    // The walk goes on from the day the snapshots showed so far, which holds the last price.
    const QJsonObject day = SeedQuotes::tick(*s, QDateTime::currentDateTime());
    w.open = day.value(QStringLiteral("QOpeningPrice")).toDouble();
    w.high = std::max(day.value(QStringLiteral("QHighPrice")).toDouble(), w.last);
    w.low = std::min(day.value(QStringLiteral("QLowPrice")).toDouble(), w.last);
    w.volume = static_cast<qint64>(day.value(QStringLiteral("QTotalQty")).toDouble());
    w.turnover = day.value(QStringLiteral("QTotalTurnover")).toDouble();
    return &*m_walks.insert(innerCode, w);
}

HqMsg::YsHqInfo LivePrices::nextQuote(const QString& innerCode)
{
    Walk* walk = walkOf(innerCode);
    if (!walk)
        return {};
    Walk& s = *walk;
    const int decimals = decimalsOf(s.type);
    const QString bands = SeedQuotes::priceBands(s.type);
    const double up = roundTo(s.preClose * 1.1, decimals);
    const double down = roundTo(s.preClose * 0.9, decimals);
    std::normal_distribution<double> move(0.0, s.preClose * 0.0008);
    std::uniform_int_distribution<int> lots(1, 50);
    const double wanted = std::clamp(s.last + move(m_random), down, up);
    // The price lands on a step of its band, as an exchange's would.
    const double step = MinChangeModel::getMinChangeResult(wanted, bands).value_or(0.01);
    s.last = roundTo(std::clamp(std::round(wanted / step) * step, down, up), decimals);
    s.high = std::max(s.high, s.last);
    s.low = std::min(s.low, s.last);
    const qint64 lastQty = lots(m_random) * 100;
    s.volume += lastQty;
    s.turnover += static_cast<double>(lastQty) * s.last;

    HqMsg::YsHqInfo q;
    q.set_exchangeid(s.exchangeId.toStdString());
    q.set_commodityno(innerCode.section(QLatin1Char('_'), 0, 0).toStdString());
    q.set_contractno1(innerCode.toStdString());
    q.set_currencyno(s.currency.toStdString());
    // Local time in 14 digits, as the real feed stamps its quotes.
    q.set_tapidtstamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString());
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
    q.set_qaverageprice(s.volume > 0 ? roundTo(s.turnover / static_cast<double>(s.volume), decimals) : s.last);
    q.set_qlastqty(static_cast<double>(lastQty));
    q.set_qlastturnover(roundTo(static_cast<double>(lastQty) * s.last, 2));
    // The book sits on the price steps around the last price, as the snapshots show it.
    const double bookStep = MinChangeModel::getMinChangeResult(s.last, bands).value_or(0.01);
    const double bestBid = MinChangeModel::floorToStep(s.last, bookStep);
    qint64 bidTotal = 0;
    qint64 askTotal = 0;
    for (int level = 0; level < 5; ++level) {
        const qint64 bidQty = lots(m_random) * 100;
        const qint64 askQty = lots(m_random) * 100;
        q.add_qbidprice(roundTo(std::max(bookStep, bestBid - bookStep * level), decimals));
        q.add_qaskprice(roundTo(bestBid + bookStep * (level + 1), decimals));
        q.add_qbidqty(bidQty);
        q.add_qaskqty(askQty);
        q.add_qbidqty2(static_cast<double>(bidQty));
        q.add_qaskqty2(static_cast<double>(askQty));
        bidTotal += bidQty;
        askTotal += askQty;
    }
    q.set_qtotalbidqty(bidTotal);
    q.set_qtotalaskqty(askTotal);
    q.set_qentrustrate(roundTo(100.0 * static_cast<double>(bidTotal - askTotal) / static_cast<double>(bidTotal + askTotal), 2));
    q.set_qchangevalue(roundTo(s.last - s.preClose, decimals));
    q.set_qchangerate(roundTo(100.0 * (s.last - s.preClose) / s.preClose, 2));
    q.set_qpreclosingprice(s.preClose);
    q.set_qamplitude(roundTo(100.0 * (s.high - s.low) / s.preClose, 2));
    q.set_qmoneytype(s.currency.toStdString());
    // A full quote: the figures of the day that the snapshot carries too, so a quote never
    // writes 0 over them.
    const SeedQuotes::DayFigures day = SeedQuotes::dayFigures(innerCode);
    q.set_qturnoverratio(roundTo(static_cast<double>(s.volume) / day.shares * 100, 4));
    q.set_qvolratio(day.volRatio);
    q.set_qcirculationamount(static_cast<qint64>(day.circulating));
    q.set_qtotalshares(static_cast<qint64>(day.shares));
    q.set_qmarketvalue(std::round(day.shares * s.last));
    q.set_qperate(day.peRate);
    q.set_qdynpbrate(day.pbRate);
    return q;
}
