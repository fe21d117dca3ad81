#include "live_prices.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

#include "services/bean/order_rule_models.h"

namespace {
namespace live_prices {

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString exchangeOf(const QString& innerCode, int type)
{
    if (type == 1)
        return QStringLiteral("XHKG");
    if (type == 3)
        return innerCode.section(QLatin1Char('_'), 1, 1);
    return QStringLiteral("XNAS");
}

std::mt19937 rngFor(const QString& innerCode, qint64 salt)
{
    return std::mt19937(static_cast<std::uint32_t>(qHash(innerCode) ^ (static_cast<quint64>(salt) * 2654435761u)));
}

const QString kStamp = QStringLiteral("yyyyMMddHHmmss");

QDate previousWeekday(QDate day)
{
    do
        day = day.addDays(-1);
    while (day.dayOfWeek() > 5);
    return day;
}

using Bar = LivePrices::Bar;

QJsonObject barRecord(const Bar& b, int decimals)
{
    const auto num = [decimals](double v) { return QString::number(roundTo(v, decimals), 'f', decimals); };
    const QStringList fields{num(b.close), num(b.high), QStringLiteral("0"), num(b.low),
                             num(b.open),  QString::number(b.volume), b.time.toString(kStamp)};
    return QJsonObject{{QStringLiteral("strkline"), fields.join(QLatin1Char('|'))}};
}

QDateTime wholeSeconds(const QDateTime& t)
{
    return QDateTime::fromSecsSinceEpoch(t.toSecsSinceEpoch(), t.timeZone());
}

// A moment after every minute of the trading day `day` (a US session runs past the broker's midnight).
QDateTime afterDay(QDate day)
{
    return SeedQuotes::brokerTime(day.addDays(2), QTime(0, 0));
}

// The trading minutes of a whole day of the market of `stockType`.
qsizetype minutesOfDay(int stockType, QDate day)
{
    return std::max<qsizetype>(1, SeedQuotes::tradingMinutes(stockType, day, afterDay(day)).size());
}

// A seeded day's volume: between ten thousand and a million shares.
double seededDayVolume(std::mt19937& rng)
{
    std::uniform_int_distribution<int> lots(50, 5000);
    return lots(rng) * 200.0;
}

// A volume in whole hundreds of shares, one hundred at least.
qint64 inLots(double shares)
{
    return std::max<qint64>(1, std::llround(shares / 100)) * 100;
}

// The bars of `period` minutes of the trading day `day` from its minutes, newest first, each
// stamped at the end of its period.
template <typename Minutes>
QList<Bar> periodBars(int type, QDate day, const Minutes& minutes, int period)
{
    QList<Bar> bars;
    for (const auto& m : minutes) {
        const QDateTime end = SeedQuotes::periodEnd(type, day, m.time, period);
        if (!end.isValid())
            continue;
        if (bars.isEmpty() || bars.first().time != end)
            bars.prepend(Bar{end, m.open, m.open, m.open, m.price, 0});
        Bar& b = bars.first();
        b.high = std::max(b.high, m.high);
        b.low = std::min(b.low, m.low);
        b.close = m.price;
        b.volume += m.volume;
    }
    return bars;
}

// The week (klineType 168) or the month (720) a day belongs to, named by its first date.
QDate periodOf(QDate day, int klineType)
{
    return klineType == 168 ? day.addDays(1 - day.dayOfWeek()) : QDate(day.year(), day.month(), 1);
}

}  // namespace live_prices
}  // namespace

LivePrices::LivePrices(const SeedQuotes::Universe& universe, quint32 seed)
    : m_universe(&universe), m_clock([] { return QDateTime::currentDateTime(); }), m_random(seed)
{
}

void LivePrices::reset(quint32 seed)
{
    m_walks.clear();
    m_random.seed(seed);
}

void LivePrices::setUniverse(const SeedQuotes::Universe& universe)
{
    m_universe = &universe;
    m_walks.clear();
}

void LivePrices::setClock(std::function<QDateTime()> clock)
{
    // The walks stay: what was published stays published, and a walk the clock has moved past
    // rolls over from it (catchUp).
    m_clock = std::move(clock);
}

QDateTime LivePrices::now() const
{
    return m_clock().toTimeZone(SeedQuotes::brokerZone());
}

void LivePrices::runFrom(const QDateTime& at)
{
    const QDateTime started = QDateTime::currentDateTime();
    setClock([at, started] { return at.addMSecs(started.msecsTo(QDateTime::currentDateTime())); });
}

QDateTime LivePrices::marketClockAt(const QString& text, const QDateTime& wall)
{
    const QString given = text.trimmed();
    const QDateTime full = QDateTime::fromString(given, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (full.isValid())
        return SeedQuotes::brokerTime(full.date(), full.time());
    const QTime time = QTime::fromString(given, QStringLiteral("HH:mm"));
    if (!time.isValid())
        return {};
    // A minute on the broker's clock (Hong Kong time), of its last weekday.
    QDate day = wall.toTimeZone(SeedQuotes::brokerZone()).date();
    while (day.dayOfWeek() > 5)
        day = day.addDays(-1);
    return SeedQuotes::brokerTime(day, time);
}

double LivePrices::lastPrice(const QString& innerCode) const
{
    const Walk* walk = walkOf(innerCode);
    return walk ? walk->last : 0.0;
}

QJsonObject LivePrices::priced(const QJsonObject& stock) const
{
    const Walk* walk = walkOf(stock.value(QStringLiteral("innerCode")).toString());
    if (!walk)
        return stock;
    QJsonObject out = stock;
    const int decimals = SeedQuotes::decimalsOf(walk->type);
    out.insert(QStringLiteral("lastPrice"), walk->last);
    out.insert(QStringLiteral("closePrice"), walk->preClose);
    out.insert(QStringLiteral("riseNum"), live_prices::roundTo(walk->last - walk->preClose, decimals));
    out.insert(QStringLiteral("risePercent"),
               walk->preClose > 0 ? live_prices::roundTo(100.0 * (walk->last - walk->preClose) / walk->preClose, 2) : 0.0);
    // The day so far, so a snapshot taken now agrees with the quotes published before it.
    out.insert(QStringLiteral("dayOpen"), walk->open);
    out.insert(QStringLiteral("dayHigh"), walk->high);
    out.insert(QStringLiteral("dayLow"), walk->low);
    out.insert(QStringLiteral("dayVolume"), static_cast<double>(walk->volume));
    out.insert(QStringLiteral("dayTurnover"), live_prices::roundTo(walk->turnover, 2));
    return out;
}

bool LivePrices::isTrading(const QString& innerCode) const
{
    return isTrading(innerCode, now());
}

bool LivePrices::isTrading(const QString& innerCode, const QDateTime& at) const
{
    const auto s = m_universe->byCode.constFind(innerCode);
    return s != m_universe->byCode.cend() && SeedQuotes::isTrading(s->value(QStringLiteral("type")).toInt(), at);
}

QDateTime LivePrices::marketTime(const QString& innerCode) const
{
    const auto s = m_universe->byCode.constFind(innerCode);
    if (s == m_universe->byCode.cend())
        return {};
    return SeedQuotes::marketTime(s->value(QStringLiteral("type")).toInt(), now());
}

bool LivePrices::setPrice(const QString& innerCode, double price)
{
    Walk* walk = walkOf(innerCode);
    if (!walk || !(price > 0))
        return false;
    walk->preClose = walk->last = walk->open = walk->high = walk->low = price;
    walk->volume = 0;
    walk->turnover = 0;
    for (Minute& m : walk->minutes)
        m = Minute::standing(m.time, price);
    // On the walk's first day its seeded history ends at the new previous close.
    if (walk->past.isEmpty())
        walk->firstPreClose = price;
    return true;
}

double LivePrices::onStep(const Walk& walk, double price) const
{
    // An index has no order rules: it moves in hundredths.
    return walk.isIndex ? live_prices::roundTo(std::max(0.01, price), 2) : SeedQuotes::onStep(price, walk.type);
}

double LivePrices::limitUp(const Walk& walk) const
{
    const double bound = walk.preClose * 1.1;
    if (walk.isIndex)
        return live_prices::roundTo(bound, 2);
    const double step = MinChangeModel::getMinChangeResult(bound, SeedQuotes::priceBands(walk.type)).value_or(0.01);
    return live_prices::roundTo(MinChangeModel::floorToStep(bound, step), 4);
}

double LivePrices::limitDown(const Walk& walk) const
{
    const double bound = walk.preClose * 0.9;
    if (walk.isIndex)
        return live_prices::roundTo(bound, 2);
    const double step = MinChangeModel::getMinChangeResult(bound, SeedQuotes::priceBands(walk.type)).value_or(0.01);
    const double floor = MinChangeModel::floorToStep(bound, step);
    return live_prices::roundTo(MinChangeModel::isOnStep(bound, step) ? floor : floor + step, 4);
}

// The trading day so far, walked back from the universe's last price over the minutes of the
// sessions up to now: the open, the range and the volume that the snapshots show come from it.
void LivePrices::startDay(Walk& w) const
{
    const QJsonObject s = m_universe->byCode.value(w.code);
    const QDateTime at = SeedQuotes::marketTime(w.type, now());
    w.day = SeedQuotes::tradingDay(w.type, now());
    const double close = s.value(QStringLiteral("closePrice")).toDouble();
    w.preClose = close > 0 ? close : s.value(QStringLiteral("lastPrice")).toDouble();
    w.past.clear();
    w.firstDay = w.day;
    w.firstPreClose = w.preClose;
    const double up = limitUp(w);
    const double down = limitDown(w);
    w.last = std::clamp(onStep(w, s.value(QStringLiteral("lastPrice")).toDouble()), down, up);

    const QList<QDateTime> times = SeedQuotes::tradingMinutes(w.type, w.day, at);
    auto rng = live_prices::rngFor(w.code, w.day.toJulianDay());
    std::normal_distribution<double> move(0.0, 0.0008);
    std::uniform_int_distribution<int> lots(1, 300);
    QList<double> prices(times.size());
    double price = w.last;
    for (qsizetype i = prices.size() - 1; i >= 0; --i) {
        prices[i] = price;
        price = std::clamp(onStep(w, price / (1 + move(rng))), down, up);
    }
    w.minutes.clear();
    w.open = prices.isEmpty() ? w.last : prices.first();
    w.high = w.low = w.open;
    w.volume = 0;
    w.turnover = 0;
    // The day trades about what a day before it did: a day's volume drawn as the history's are,
    // each minute about its even part of it, so the day so far is that share of a day.
    w.minuteVolume = live_prices::seededDayVolume(rng) / static_cast<double>(live_prices::minutesOfDay(w.type, w.day));
    for (qsizetype i = 0; i < times.size(); ++i) {
        const qint64 volume = live_prices::inLots(w.minuteVolume * lots(rng) / 150.5);
        // Each minute trades from where the one before closed to its own close.
        const double open = i > 0 ? prices[i - 1] : prices[i];
        w.minutes.append({times[i], open, std::max(open, prices[i]), std::min(open, prices[i]), prices[i], volume,
                          prices[i] * static_cast<double>(volume)});
        w.high = std::max(w.high, prices[i]);
        w.low = std::min(w.low, prices[i]);
        w.volume += volume;
        w.turnover += prices[i] * static_cast<double>(volume);
    }
}

// A new trading day opens at the close the day before published; the minutes since the last
// trade stand at it, and the day before joins the walk's past as it was. A clock set back before
// the walk's latest minute takes back what came after it, as nothing of it has happened yet: the
// walk's first day starts again, a later one loses its minutes since, and its days before stay.
// A clock set back to an earlier day starts the walk again.
void LivePrices::catchUp(Walk& w) const
{
    const QDateTime clock = now();
    const QDate day = SeedQuotes::tradingDay(w.type, clock);
    const QDateTime at = SeedQuotes::marketTime(w.type, clock);
    const bool back = day == w.day && !w.minutes.isEmpty() && at < w.minutes.last().time;
    if (day < w.day || (back && w.past.isEmpty())) {
        startDay(w);
        return;
    }
    if (back) {
        bool traded = false;
        while (!w.minutes.isEmpty() && w.minutes.last().time > at) {
            traded = traded || w.minutes.last().volume > 0;
            w.minutes.removeLast();
        }
        // The day so far again, from the open, when trades were taken back.
        if (traded) {
            w.last = w.high = w.low = w.open;
            w.volume = 0;
            w.turnover = 0;
            for (const Minute& m : std::as_const(w.minutes)) {
                w.last = m.price;
                w.high = std::max(w.high, m.high);
                w.low = std::min(w.low, m.low);
                w.volume += m.volume;
                w.turnover += m.turnover;
            }
        }
    }
    if (day != w.day) {
        closeDays(w, day);
        w.day = day;
        w.preClose = w.last;
        w.open = w.high = w.low = w.last;
        w.volume = 0;
        w.turnover = 0;
        w.minutes.clear();
    }
    for (const QDateTime& t : SeedQuotes::tradingMinutes(w.type, w.day, at))
        if (w.minutes.isEmpty() || t > w.minutes.last().time)
            w.minutes.append(Minute::standing(t, w.last));
}

LivePrices::Bar LivePrices::dayBar(const Walk& w)
{
    return Bar{SeedQuotes::brokerTime(w.day, QTime(0, 0)), w.open, w.high, w.low, w.last, w.volume};
}

void LivePrices::closeDays(Walk& w, QDate day) const
{
    // The rest of the day stood at its close.
    for (const QDateTime& t : SeedQuotes::tradingMinutes(w.type, w.day, live_prices::afterDay(w.day)))
        if (w.minutes.isEmpty() || t > w.minutes.last().time)
            w.minutes.append(Minute::standing(t, w.last));
    w.past.append({dayBar(w), w.minutes});
    // A weekday the clock passed over traded nothing.
    for (QDate d = w.day.addDays(1); d < day; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            w.past.append({Bar{SeedQuotes::brokerTime(d, QTime(0, 0)), w.last, w.last, w.last, w.last, 0}, {}});
}

LivePrices::Walk* LivePrices::walkOf(const QString& innerCode) const
{
    auto it = m_walks.find(innerCode);
    if (it == m_walks.end()) {
        const auto s = m_universe->byCode.constFind(innerCode);
        if (s == m_universe->byCode.constEnd())
            return nullptr;
        Walk w;
        w.code = innerCode;
        w.type = s->value(QStringLiteral("type")).toInt();
        w.isIndex = std::any_of(m_universe->indexes.cbegin(), m_universe->indexes.cend(), [&](const QJsonObject& i) {
            return i.value(QStringLiteral("innerCode")).toString() == innerCode;
        });
        w.exchangeId = live_prices::exchangeOf(innerCode, w.type);
        w.currency = SeedQuotes::currencyOf(w.type);
        startDay(w);
        it = m_walks.insert(innerCode, w);
    }
    catchUp(*it);
    return &*it;
}

HqMsg::YsHqInfo LivePrices::nextQuote(const QString& innerCode, std::optional<double> price)
{
    Walk* walk = walkOf(innerCode);
    if (!walk)
        return {};
    Walk& s = *walk;
    const int decimals = SeedQuotes::decimalsOf(s.type);
    const double up = limitUp(s);
    const double down = limitDown(s);
    std::normal_distribution<double> move(0.0, s.preClose * 0.0008);
    std::uniform_int_distribution<int> lots(1, 50);
    // The price lands on a step of its band, as an exchange's would; a given one is taken as it is.
    s.last = price ? *price : std::clamp(onStep(s, std::clamp(s.last + move(m_random), down, up)), down, up);
    s.high = std::max(s.high, s.last);
    s.low = std::min(s.low, s.last);
    // A trade of the feed is a part of what a minute trades, as the feed quotes an instrument
    // about ten times a minute.
    const qint64 lastQty = live_prices::inLots(s.minuteVolume * lots(m_random) / 25.5 / 10);
    s.volume += lastQty;
    s.turnover += static_cast<double>(lastQty) * s.last;
    // The trade belongs to the minute the market stands in.
    if (!s.minutes.isEmpty()) {
        Minute& m = s.minutes.last();
        m.price = s.last;
        m.high = std::max(m.high, s.last);
        m.low = std::min(m.low, s.last);
        m.volume += lastQty;
        m.turnover += static_cast<double>(lastQty) * s.last;
    }

    HqMsg::YsHqInfo q;
    q.set_exchangeid(s.exchangeId.toStdString());
    q.set_commodityno(innerCode.section(QLatin1Char('_'), 0, 0).toStdString());
    q.set_contractno1(innerCode.toStdString());
    q.set_currencyno(s.currency.toStdString());
    // Local time in 14 digits, as the real feed stamps its quotes: the market's, so a quote
    // outside the sessions is the last session's.
    q.set_tapidtstamp(SeedQuotes::marketTime(s.type, now()).toString(live_prices::kStamp).toStdString());
    q.set_qpresettleprice(s.preClose);
    q.set_qopeningprice(s.open);
    q.set_qlastprice(s.last);
    q.set_qhighprice(s.high);
    q.set_qlowprice(s.low);
    q.set_qlimitupprice(up);
    q.set_qlimitdownprice(down);
    q.set_qtotalqty(s.volume);
    q.set_qtotalqty2(static_cast<double>(s.volume));
    q.set_qtotalturnover(live_prices::roundTo(s.turnover, 2));
    q.set_qaverageprice(s.volume > 0 ? live_prices::roundTo(s.turnover / static_cast<double>(s.volume), decimals) : s.last);
    q.set_qlastqty(static_cast<double>(lastQty));
    q.set_qlastturnover(live_prices::roundTo(static_cast<double>(lastQty) * s.last, 2));
    // The book sits on the price steps around the last price, as the snapshots show it.
    const double bookStep = s.isIndex ? 0.01
                                      : MinChangeModel::getMinChangeResult(s.last, SeedQuotes::priceBands(s.type)).value_or(0.01);
    const double bestBid = MinChangeModel::floorToStep(s.last, bookStep);
    qint64 bidTotal = 0;
    qint64 askTotal = 0;
    for (int level = 0; level < 5; ++level) {
        const qint64 bidQty = lots(m_random) * 100;
        const qint64 askQty = lots(m_random) * 100;
        q.add_qbidprice(live_prices::roundTo(std::max(bookStep, bestBid - bookStep * level), decimals));
        q.add_qaskprice(live_prices::roundTo(bestBid + bookStep * (level + 1), decimals));
        q.add_qbidqty(bidQty);
        q.add_qaskqty(askQty);
        q.add_qbidqty2(static_cast<double>(bidQty));
        q.add_qaskqty2(static_cast<double>(askQty));
        bidTotal += bidQty;
        askTotal += askQty;
    }
    q.set_qtotalbidqty(bidTotal);
    q.set_qtotalaskqty(askTotal);
    q.set_qentrustrate(live_prices::roundTo(100.0 * static_cast<double>(bidTotal - askTotal) / static_cast<double>(bidTotal + askTotal), 2));
    q.set_qchangevalue(live_prices::roundTo(s.last - s.preClose, decimals));
    q.set_qchangerate(live_prices::roundTo(100.0 * (s.last - s.preClose) / s.preClose, 2));
    q.set_qpreclosingprice(s.preClose);
    q.set_qamplitude(live_prices::roundTo(100.0 * (s.high - s.low) / s.preClose, 2));
    q.set_qmoneytype(s.currency.toStdString());
    // A full quote: the figures of the day that the snapshot carries too, so a quote never
    // writes 0 over them.
    const SeedQuotes::DayFigures day = SeedQuotes::dayFigures(innerCode);
    q.set_qturnoverratio(live_prices::roundTo(static_cast<double>(s.volume) / day.shares * 100, 4));
    q.set_qvolratio(day.volRatio);
    q.set_qcirculationamount(static_cast<qint64>(day.circulating));
    q.set_qtotalshares(static_cast<qint64>(day.shares));
    q.set_qmarketvalue(std::round(day.shares * s.last));
    q.set_qperate(day.peRate);
    q.set_qdynpbrate(day.pbRate);
    return q;
}

QString LivePrices::minuteSeries(const QString& innerCode) const
{
    const Walk* w = walkOf(innerCode);
    if (!w)
        return {};
    const int decimals = SeedQuotes::decimalsOf(w->type);
    const auto num = [decimals](double v) { return QString::number(live_prices::roundTo(v, decimals), 'f', decimals); };
    // A point is stamped at the end of its minute (a session's last minute ends with the session,
    // with the one before it); the minute in progress at the time of its latest deal, which the
    // chart moves to the minute's end.
    struct Point {
        QDateTime time;
        double price = 0;
        qint64 volume = 0;
        double average = 0;
    };
    QList<Point> points;
    double turnover = 0;
    qint64 volume = 0;
    for (const Minute& m : w->minutes) {
        turnover += m.turnover;
        volume += m.volume;
        const QDateTime end = SeedQuotes::periodEnd(w->type, w->day, m.time, 1);
        if (!end.isValid())
            continue;
        if (points.isEmpty() || points.last().time != end)
            points.append({end, m.price, 0, 0});
        Point& p = points.last();
        p.price = m.price;
        p.volume += m.volume;
        p.average = volume > 0 ? turnover / static_cast<double>(volume) : m.price;
    }
    // The chart moves the point in progress to its minute's end only when the point before it ends
    // in the same minute: one that begins a session keeps its end.
    const QDateTime deal = live_prices::wholeSeconds(SeedQuotes::marketTime(w->type, now()));
    if (points.size() > 1 && deal < points.last().time) {
        const qint64 sincePrevious = points[points.size() - 2].time.secsTo(deal);
        if (sincePrevious >= 0 && sincePrevious < 60)
            points.last().time = deal;
    }
    QStringList records;
    for (const Point& p : points) {
        QStringList fields{num(p.average), num(p.price), QString::number(p.volume), p.time.toString(live_prices::kStamp)};
        // The first record leads with the previous close.
        if (records.isEmpty())
            fields.prepend(num(w->preClose));
        records.append(fields.join(QLatin1Char('|')));
    }
    return records.join(QLatin1Char('+'));
}

QJsonArray LivePrices::kLines(const QString& innerCode, int klineType, int limit) const
{
    const Walk* found = walkOf(innerCode);
    if (!found)
        return {};
    const Walk& w = *found;
    const int decimals = SeedQuotes::decimalsOf(w.type);
    const int count = std::clamp(limit, 1, 1000);
    // Minute bars come in 1, 5, 10, 30 and 60 minutes; 24, 168 and 720 are the day, week and month.
    const bool intraday = klineType != 24 && klineType != 168 && klineType != 720;
    const int period = std::max(1, klineType);
    QList<Bar> bars;  // newest first

    // The trading day's own bars, each stamped at the end of its period; the bar in progress at
    // the time of its latest deal, which the chart moves to the period's end.
    if (intraday) {
        bars = live_prices::periodBars(w.type, w.day, w.minutes, period);
        // The chart moves the bar in progress to its period's end unless it lies a whole number
        // of minutes before that end in a minute other than the previous bar's (it then takes it
        // for a finished bar): such a deal time is written a second earlier.
        const QDateTime deal = live_prices::wholeSeconds(SeedQuotes::marketTime(w.type, now()));
        if (!bars.isEmpty() && deal < bars.first().time) {
            const bool whole = deal.time().second() == 0;
            bars.first().time = whole && (bars.size() < 2 || bars[1].time != deal) ? deal.addSecs(-1) : deal;
        }
        // The days before, as they were published.
        for (qsizetype i = w.past.size() - 1; i >= 0 && bars.size() < count; --i) {
            const Walk::PastDay& d = w.past[i];
            const QDate day = d.bar.time.date();
            QList<Minute> still;
            if (d.minutes.isEmpty())
                for (const QDateTime& t : SeedQuotes::tradingMinutes(w.type, day, live_prices::afterDay(day)))
                    still.append(Minute::standing(t, d.bar.close));
            bars.append(live_prices::periodBars(w.type, day, d.minutes.isEmpty() ? still : d.minutes, period));
        }
    } else {
        // Today's bar and the days before it, newest first; a week or a month adds up its days
        // and is stamped at its latest.
        bars.append(dayBar(w));
        for (qsizetype i = w.past.size() - 1; i >= 0; --i) {
            const Bar& day = w.past[i].bar;
            Bar& newer = bars.last();
            if (klineType == 24 || live_prices::periodOf(newer.time.date(), klineType) != live_prices::periodOf(day.time.date(), klineType)) {
                if (bars.size() >= count)
                    break;
                bars.append(day);
                continue;
            }
            newer.open = day.open;
            newer.high = std::max(newer.high, day.high);
            newer.low = std::min(newer.low, day.low);
            newer.volume += day.volume;
        }
    }
    if (bars.size() > count)
        bars.resize(count);

    // Older bars: a seeded walk back from the previous close of the walk's first day, drawn from
    // that day alone, so that they stay as published whatever days follow.
    auto rng = live_prices::rngFor(innerCode, klineType * 100003LL + w.firstDay.toJulianDay());
    const double scale = intraday ? 0.002 * std::sqrt(period) : std::sqrt(klineType / 24.0) * 0.018;
    std::normal_distribution<double> move(0.0, scale);
    std::uniform_real_distribution<double> wick(0.0, scale);
    std::uniform_int_distribution<int> lots(50, 5000);
    const double dayMinutes = static_cast<double>(live_prices::minutesOfDay(w.type, w.firstDay));
    double close = w.firstPreClose;
    const bool weekOrMonth = !intraday && klineType != 24;
    if (weekOrMonth) {
        // The week or month of the first day opened before it when it holds a weekday before it.
        const QDate before = live_prices::previousWeekday(w.firstDay);
        const bool opensBefore = live_prices::periodOf(before, klineType) == live_prices::periodOf(w.firstDay, klineType);
        const double open = opensBefore ? onStep(w, w.firstPreClose / (1 + move(rng))) : w.firstPreClose;
        const qint64 volume = opensBefore ? static_cast<qint64>(lots(rng)) * 100 * (klineType / 24) : 0;
        Bar& b = bars.last();
        if (opensBefore && live_prices::periodOf(b.time.date(), klineType) == live_prices::periodOf(w.firstDay, klineType)) {
            b.open = open;
            b.high = std::max({b.high, open, w.firstPreClose});
            b.low = std::min({b.low, open, w.firstPreClose});
            b.volume += volume;
        }
        close = open;
    }
    QDate day = live_prices::previousWeekday(w.firstDay);
    QList<QDateTime> dayTimes;  // an intraday chart's bar times of `day`, newest last
    QDate lastStamped = w.firstDay;
    while (bars.size() < count) {
        QDateTime time;
        if (intraday) {
            if (dayTimes.isEmpty()) {
                for (const SeedQuotes::Session& session : SeedQuotes::sessionsOn(w.type, day)) {
                    for (QDateTime t = session.first; t <= session.last; t = t.addSecs(period * 60)) {
                        const QDateTime end = SeedQuotes::periodEnd(w.type, day, t, period);
                        if (dayTimes.isEmpty() || dayTimes.last() != end)
                            dayTimes.append(end);
                    }
                }
                day = live_prices::previousWeekday(day);
            }
            time = dayTimes.takeLast();
        } else if (klineType == 24) {
            time = SeedQuotes::brokerTime(day, QTime(0, 0));
            day = live_prices::previousWeekday(day);
        } else {
            // The last weekday of the week or month before the one stamped last.
            QDate d = klineType == 168 ? lastStamped.addDays(-lastStamped.dayOfWeek())
                                       : QDate(lastStamped.year(), lastStamped.month(), 1).addDays(-1);
            while (d.dayOfWeek() > 5)
                d = d.addDays(-1);
            lastStamped = d;
            time = SeedQuotes::brokerTime(d, QTime(0, 0));
        }
    const double open = onStep(w, close / (1 + move(rng)));
        const double high = onStep(w, std::max(open, close) * (1 + wick(rng)));
        const double low = onStep(w, std::min(open, close) * (1 - wick(rng)));
        // An intraday bar trades its part of a day's volume, as the minutes of today do.
        const qint64 volume = intraday ? live_prices::inLots(lots(rng) * 200.0 * period / dayMinutes)
                                       : static_cast<qint64>(lots(rng)) * 100 * std::max(1, klineType / 24 + 1);
        bars.append(Bar{time, open, std::max({high, open, close}), std::min({low, open, close}), close, volume});
        close = open;
    }
    QJsonArray out;
    for (const Bar& b : bars)
        out.append(live_prices::barRecord(b, decimals));
    return out;
}
