/*
 * Answers questions about prices and trading time for the seeded stocks and builds their snapshot
 * rows. The calendar functions rest on two of them: sessionsOn turns an exchange's own hours into
 * moments on the broker's clock, and tradingDay picks the day whose sessions apply; the others
 * walk those sessions and cut them off with sessionEnd. The price functions share the step bands
 * of priceBands and the rounding of decimalsOf. The snapshot draws its random parts from a
 * generator seeded by stock and time, so it needs no stored state between calls. The universe
 * lookup is kept per size after its first use.
 */
#include "seed_quotes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>

#include <QHash>
#include <QStringList>

#include "seed_data.h"
#include "services/bean/order_rule_models.h"

namespace {
namespace seed_quotes {

// Equal code and salt give an equal generator, so a result can be repeated without storing it. The
// salt is multiplied as unsigned, where overflow wraps, which spreads neighbouring salts over the
// whole seed.
std::mt19937 rngFor(const QString& innerCode, int salt)
{
    return std::mt19937(static_cast<std::uint32_t>(qHash(innerCode) ^ (static_cast<uint>(salt) * 2654435761u)));
}

// Turns "13:30" into 13 * 60 + 30 = 810. A part that is not a number counts as 0.
int minuteOf(const QString& hhmm)
{
    return hhmm.section(QLatin1Char(':'), 0, 0).toInt() * 60 + hhmm.section(QLatin1Char(':'), 1, 1).toInt();
}

// Qt numbers Monday 1 and Sunday 7. No holiday calendar is consulted, so a public holiday on a
// weekday counts as a trading day.
bool isWeekday(QDate day)
{
    return day.dayOfWeek() <= 5;
}

// Rounds halves away from zero: 7.126 to two decimals is 712.6, then 713, then 7.13.
double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace seed_quotes
}  // namespace

namespace SeedQuotes {

// The returned reference stays good because entries are not removed or replaced. Hot plates are
// not read, so their codes are not found here, while delisted rows (state 0) are indexed like the
// rest.
const Universe& universe(int instruments)
{
    static std::map<int, std::unique_ptr<Universe>> built;
    auto& slot = built[instruments];
    if (!slot) {
        slot = std::make_unique<Universe>();
        for (const QJsonValue& area : SeedData::stockUniverse(instruments)) {
            const QJsonObject a = area.toObject();
            for (const char* list : {"stockList", "stockIndexList"}) {
                for (const QJsonValue& v : a.value(QLatin1String(list)).toArray()) {
                    const QJsonObject s = v.toObject();
                    const QString code = s.value(QStringLiteral("innerCode")).toString();
                    slot->byCode.insert(code, s);
                    slot->codeById.insert(s.value(QStringLiteral("id")).toInteger(), code);
                    (qstrcmp(list, "stockList") == 0 ? slot->stocks : slot->indexes).append(s);
                }
            }
        }
    }
    return *slot;
}

// Types other than 1 and 3 get the US value; currencyOf, exchangeZone, priceBands and sessionsOn
// fall back in the same way.
int businType(int stockType)
{
    return stockType == 1 ? 5 : stockType == 3 ? 2 : 6;
}

QString currencyOf(int stockType)
{
    return stockType == 1 ? QStringLiteral("HKD") : stockType == 3 ? QStringLiteral("CNY") : QStringLiteral("USD");
}

const QTimeZone& brokerZone()
{
    static const QTimeZone zone(QByteArrayLiteral("Asia/Hong_Kong"));
    return zone;
}

QDateTime brokerTime(QDate day, QTime time)
{
    return QDateTime(day, time, brokerZone());
}

// New York needs its own zone because its clock changes in summer while Hong Kong's does not: the
// 09:30 open is 22:30 for the broker in winter and 21:30 in summer.
const QTimeZone& exchangeZone(int stockType)
{
    static const QTimeZone shanghai(QByteArrayLiteral("Asia/Shanghai"));
    static const QTimeZone newYork(QByteArrayLiteral("America/New_York"));
    return stockType == 1 ? brokerZone() : stockType == 3 ? shanghai : newYork;
}

// Uses the trading day and not the date of `now`, so on a Sunday it shows Friday's sessions.
QString tradingHours(int stockType, const QDateTime& now)
{
    QStringList parts;
    for (const Session& s : sessionsOn(stockType, tradingDay(stockType, now)))
        parts.append(s.first.toString(QStringLiteral("HH:mm")) + QLatin1Char('-') + s.last.toString(QStringLiteral("HH:mm")));
    return parts.join(QLatin1Char('|'));
}

QString priceBands(int stockType)
{
    switch (stockType) {
    case 1:
        return QStringLiteral("0.01,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01;10,20,0.02;20,100,0.05;100,200,0.1;"
                              "200,500,0.2;500,1000,0.5;1000,2000,1;2000,5000,2;5000,9995,5");
    case 3: return QStringLiteral("0,100000,0.01");
    default: return QStringLiteral("0,1,0.0001;1,1000000,0.01");
    }
}

// Hong Kong needs three decimals for its finest step, 0.001. The US step of 0.0001 below a price
// of 1 is finer than the two given here, which onStep makes up for.
int decimalsOf(int stockType)
{
    return stockType == 1 ? 3 : 2;
}

// Rounds to a whole number of steps: 7.126 with step 0.01 is 713 steps, so 7.13. The decimals of a
// step come from its logarithm, 4 for 0.0001 and 2 for 0.05; the tiny subtraction stops
// floating-point noise from adding one. A lookup without a result falls back to 0.01, and the
// lower limit of one step keeps a small price from becoming zero.
double onStep(double price, int stockType)
{
    const double step = MinChangeModel::getMinChangeResult(price, priceBands(stockType)).value_or(0.01);
    // A step finer than the market's decimals (a US price under 1) keeps its own.
    const int stepDecimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
    return seed_quotes::roundTo(std::max(step, std::round(price / step) * step), std::max(decimalsOf(stockType), stepDecimals));
}

QList<Session> sessionsOn(int stockType, QDate day)
{
    // The exchange's own hours, in its own zone.
    static const QHash<int, QString> hours{{1, QStringLiteral("09:30-12:00|13:00-16:00")},
                                           {3, QStringLiteral("09:30-11:30|13:00-15:00")},
                                           {2, QStringLiteral("09:30-16:00")}};
    const QTimeZone& zone = exchangeZone(stockType);
    QList<Session> out;
    for (const QString& part : hours.value(stockType, hours.value(2)).split(QLatin1Char('|'))) {
        const int start = seed_quotes::minuteOf(part.section(QLatin1Char('-'), 0, 0));
        const int end = seed_quotes::minuteOf(part.section(QLatin1Char('-'), 1, 1));
        // The wall time is set in the exchange's zone first and converted after, so daylight
        // saving for that very day is applied.
        const QDateTime first = QDateTime(day, QTime(start / 60, start % 60), zone).toTimeZone(brokerZone());
        const QDateTime last = QDateTime(day, QTime(end / 60, end % 60), zone).toTimeZone(brokerZone());
        // Hong Kong and Shanghai sessions stay on one date. A winter day in New York runs from
        // 22:30 to 05:00 and becomes 22:30-23:59 and 00:00-05:00.
        if (first.date() == last.date()) {
            out.append({first, last});
            continue;
        }
        // Over the broker's midnight: up to 23:59, then on from 00:00 of the next date.
        out.append({first, brokerTime(first.date(), QTime(23, 59))});
        out.append({brokerTime(last.date(), QTime(0, 0)), last});
    }
    return out;
}

QDate tradingDay(int stockType, const QDateTime& now)
{
    // Starts from the exchange's date: at 02:00 on a Tuesday in Hong Kong it is still Monday in
    // New York, and Monday's session is running.
    QDate day = now.toTimeZone(exchangeZone(stockType)).date();
    // Steps back over weekends and over a day that has not opened yet. Monday 09:00 in Hong Kong
    // needs three steps to reach Friday, so ten tries are ample and merely bound the loop.
    for (int i = 0; i < 10; ++i, day = day.addDays(-1)) {
        if (seed_quotes::isWeekday(day) && sessionsOn(stockType, day).value(0).first <= now)
            return day;
    }
    return day;
}

// `i` must be a valid index. The morning's 12:00 plus a minute is not 13:00, so it ends at
// 12:00:00, while 23:59 plus a minute meets the next piece and ends at midnight.
QDateTime sessionEnd(const QList<Session>& sessions, qsizetype i)
{
    const Session& s = sessions[i];
    // A session followed at once by the next one (23:59, then 00:00) runs through its last minute.
    const bool carriedOn = i + 1 < sessions.size() && sessions[i + 1].first == s.last.addSecs(60);
    return carriedOn ? s.last.addSecs(60) : s.last;
}

bool isTrading(int stockType, const QDateTime& now)
{
    const QList<Session> sessions = sessionsOn(stockType, tradingDay(stockType, now));
    // The end is exclusive: Hong Kong trades at 11:59:59 and no longer at 12:00:00. The two pieces
    // of a US session meet at midnight without a gap.
    for (qsizetype i = 0; i < sessions.size(); ++i)
        if (now >= sessions[i].first && now < sessionEnd(sessions, i))
            return true;
    return false;
}

// Remembers the end of each session passed until one holds `now` or lies ahead. Hong Kong at 12:30
// gives 12:00, and a Saturday gives Friday 16:00. tradingDay picks a day that has already opened,
// so the first session does not lie ahead.
QDateTime marketTime(int stockType, const QDateTime& now)
{
    const QList<Session> sessions = sessionsOn(stockType, tradingDay(stockType, now));
    QDateTime last;
    for (qsizetype i = 0; i < sessions.size(); ++i) {
        if (now < sessions[i].first)
            break;
        const QDateTime end = sessionEnd(sessions, i);
        if (now < end)
            return now.toTimeZone(brokerZone());
        last = end;
    }
    return last;
}

// When the market is shut, searches forward from the latest trading day, whose later sessions may
// still be to come. Friday 17:00 in Hong Kong passes Friday's sessions and the weekend and gives
// Monday 09:30.
QDateTime tradesFrom(int stockType, const QDateTime& at)
{
    if (isTrading(stockType, at))
        return at.toTimeZone(brokerZone());
    QDate day = tradingDay(stockType, at);
    for (int i = 0; i < 10; ++i, day = day.addDays(1)) {
        if (!seed_quotes::isWeekday(day))
            continue;
        for (const Session& s : sessionsOn(stockType, day))
            if (s.first > at)
                return s.first;
    }
    // Reached if the ten days hold no later session; the moment itself is then returned, so the
    // result does not prove that the market trades.
    return at.toTimeZone(brokerZone());
}

QList<Span> tradingSpans(int stockType, const QDateTime& from, const QDateTime& to)
{
    QList<Span> out;
    // Begins with the trading day of `from`, since a US session opened on the previous date may
    // still run. The loop has no end condition of its own: it stops at the first weekday that
    // opens at or after `to`.
    for (QDate day = tradingDay(stockType, from);; day = day.addDays(1)) {
        if (!seed_quotes::isWeekday(day))
            continue;
        const QList<Session> sessions = sessionsOn(stockType, day);
        if (sessions.isEmpty() || sessions.first().first >= to)
            return out;
        for (qsizetype i = 0; i < sessions.size(); ++i) {
            // Cuts each session to the asked range and drops what is empty. Hong Kong from 11:30
            // to 13:30 gives 11:30-12:00 and 13:00-13:30; a US night gives two spans that touch at
            // midnight.
            const QDateTime first = std::max(sessions[i].first, from);
            const QDateTime end = std::min(sessionEnd(sessions, i), to);
            if (first < end)
                out.append({first, end});
        }
    }
}

QDateTime periodEnd(int stockType, QDate day, const QDateTime& minute, int period)
{
    const QList<Session> sessions = sessionsOn(stockType, day);
    for (qsizetype i = 0; i < sessions.size(); ++i) {
        const Session& s = sessions[i];
        if (minute < s.first || minute > s.last)
            continue;
        // Periods are counted from the session's start, not from the full hour. With 60 minutes,
        // 11:30 in Hong Kong is 120 minutes in, so index 2 and an end of 12:30, which the limit
        // below cuts to 12:00. A period under 1 counts as 1.
        const qint64 index = s.first.secsTo(minute) / 60 / std::max(1, period);
        const QDateTime end = s.first.addSecs((index + 1) * std::max(1, period) * 60);
        // A session followed at once by the next one (23:59, then 00:00) closes a minute later.
        const bool carriedOn = i + 1 < sessions.size() && sessions[i + 1].first == s.last.addSecs(60);
        return std::min(end, carriedOn ? s.last.addSecs(60) : s.last);
    }
    return {};
}

// Steps back before testing, so `day` itself is never returned: a Monday gives Friday.
QDate weekdayBefore(QDate day)
{
    do
        day = day.addDays(-1);
    while (!seed_quotes::isWeekday(day));
    return day;
}

QDateTime inFirstSession(int stockType, QDate day, qint64 seconds)
{
    while (!seed_quotes::isWeekday(day))
        day = day.addDays(-1);
    const QList<Session> sessions = sessionsOn(stockType, day);
    const Session& s = sessions.first();
    // Leaves out the last minute; the lower limit of 1 keeps the remainder below from dividing by
    // zero.
    const qint64 length = std::max<qint64>(1, s.first.secsTo(sessionEnd(sessions, 0)) - 60);
    // Wraps any count into the session, negative ones too. The Hong Kong morning has 9000 - 60 =
    // 8940 usable seconds, so 9000 gives 09:31:00 and -1 gives 11:58:59.
    return s.first.addSecs((seconds % length + length) % length);
}

QList<QDateTime> tradingMinutes(int stockType, QDate day, const QDateTime& until)
{
    QList<QDateTime> out;
    // Both ends are included, so a full Hong Kong morning has 151 minutes, 09:30 to 12:00. This
    // differs from isTrading, which is already false at 12:00.
    for (const Session& s : sessionsOn(stockType, day))
        for (QDateTime m = s.first; m <= s.last && m <= until; m = m.addSecs(60))
            out.append(m);
    return out;
}

// Must keep the same step, floor and rounding as the first level in tick, or orders would fill at
// prices the book does not show.
BestPrices bestPrices(const QJsonObject& stock)
{
    const int type = stock.value(QStringLiteral("type")).toInt();
    const int decimals = decimalsOf(type);
    const double last = stock.value(QStringLiteral("lastPrice")).toDouble();
    const double step = MinChangeModel::getMinChangeResult(last, priceBands(type)).value_or(0.01);
    // The first level of the snapshot's book (tick below).
    const double floor = MinChangeModel::floorToStep(last, step);
    return {seed_quotes::roundTo(std::max(step, floor), decimals), seed_quotes::roundTo(floor + step, decimals)};
}

DayFigures dayFigures(const QString& innerCode)
{
    // All figures come from the code's hash alone, without the time or a random draw, which keeps
    // them steady. Shares range from 100 million to just under a billion, the volume ratio from
    // 0.65 to 2.34. The values must follow the field order of DayFigures.
    const size_t hash = qHash(innerCode);
    const double shares = std::round(1.0e8 + static_cast<double>(hash % 900000000));
    return {shares, std::round(shares * 0.8), seed_quotes::roundTo(0.65 + static_cast<double>(hash % 170) / 100.0, 2),
            seed_quotes::roundTo(8 + static_cast<double>(hash % 4000) / 100.0, 2), seed_quotes::roundTo(0.5 + static_cast<double>(hash % 500) / 100.0, 2)};
}

QJsonObject tick(const QJsonObject& stock, const QDateTime& now)
{
    const QString code = stock.value(QStringLiteral("innerCode")).toString();
    const int type = stock.value(QStringLiteral("type")).toInt();
    const int decimals = decimalsOf(type);
    // Dividing the seconds by 3 keeps the random parts the same for three seconds at a time.
    auto rng = seed_quotes::rngFor(code, static_cast<int>(now.toSecsSinceEpoch() / 3));
    std::uniform_real_distribution<double> spread(0.0005, 0.003);
    std::uniform_int_distribution<int> qty(1, 400);
    const double last = stock.value(QStringLiteral("lastPrice")).toDouble();
    const double close = stock.value(QStringLiteral("closePrice")).toDouble();
    // The book's levels sit on the price steps of the stock's own bands.
    const double step = MinChangeModel::getMinChangeResult(last, priceBands(type)).value_or(0.01);
    const double bestBid = MinChangeModel::floorToStep(last, step);
    QJsonArray bids, bidQty, asks, askQty;
    // With a best bid of 7.13 and a step of 0.01 the bids run down to 7.09 and the asks from 7.14
    // to 7.18. Bids of a very low price stop at one step and may repeat.
    for (int level = 1; level <= 5; ++level) {
        bids.append(seed_quotes::roundTo(std::max(step, bestBid - (level - 1) * step), decimals));
        asks.append(seed_quotes::roundTo(bestBid + level * step, decimals));
        bidQty.append(qty(rng) * 100);
        askQty.append(qty(rng) * 100);
    }
    // The open lies between 0.12% below and 0.13% above the close. High and low are then taken
    // outside open, last and close, so they enclose all three.
    double open = seed_quotes::roundTo(close * (1 + (spread(rng) - 0.0017)), decimals);
    double high = seed_quotes::roundTo(std::max({open, last, close}) * (1 + spread(rng)), decimals);
    double low = seed_quotes::roundTo(std::min({open, last, close}) * (1 - spread(rng)), decimals);
    double volume = std::round(qty(rng) * 1000.0);
    double turnover = std::round(volume * (high + low) / 2);
    // dayHigh stands for the whole set: if it is present, the other day keys are read too, and a
    // missing one reads as 0. The draws above are made either way, so the later random figure does
    // not depend on this branch.
    if (stock.contains(QStringLiteral("dayHigh"))) {
        open = stock.value(QStringLiteral("dayOpen")).toDouble();
        high = std::max(stock.value(QStringLiteral("dayHigh")).toDouble(), last);
        low = std::min(stock.value(QStringLiteral("dayLow")).toDouble(), last);
        volume = stock.value(QStringLiteral("dayVolume")).toDouble();
        turnover = stock.value(QStringLiteral("dayTurnover")).toDouble();
    }
    const DayFigures day = dayFigures(code);
    const double shares = day.shares;
    // The stamp is written in the zone `now` carries, so it should come on the broker's clock. The
    // close must not be zero, as the amplitude divides by it, while zero volume makes the average
    // the last price. Price limits are 10% around the close for type 3, so 10 gives 11 and 9;
    // other types carry 0.
    return {{"ContractNo1", code},
            // Local time in 14 digits, as the live quotes carry it.
            {"TAPIDTSTAMP", now.toString(QStringLiteral("yyyyMMddHHmmss"))},
            {"QOpeningPrice", open},
            {"QLastPrice", last},
            {"QHighPrice", high},
            {"QLowPrice", low},
            {"QTotalQty", volume},
            {"QTotalTurnover", turnover},
            {"QAveragePrice", volume > 0 ? seed_quotes::roundTo(turnover / volume, decimals) : last},
            {"QBidPrice", bids},
            {"QBidQty", bidQty},
            {"QAskPrice", asks},
            {"QAskQty", askQty},
            {"QChangeRate", stock.value(QStringLiteral("risePercent")).toDouble()},
            {"QChangeValue", stock.value(QStringLiteral("riseNum")).toDouble()},
            {"QPreClosingPrice", close},
            {"QTurnoverRatio", seed_quotes::roundTo(volume / shares * 100, 4)},
            {"QAmplitude", seed_quotes::roundTo((high - low) / close * 100, 2)},
            {"QPeRate", day.peRate},
            {"QDynPbRate", day.pbRate},
            {"QVolRatio", day.volRatio},
            {"QCirculationAmount", day.circulating},
            {"QTotalShares", shares},
            {"QMarketValue", std::round(shares * last)},
            {"QMoneyType", currencyOf(type)},
            {"QEntrustRate", seed_quotes::roundTo(spread(rng) * 10000 - 15, 2)},
            {"QLimitUpPrice", type == 3 ? seed_quotes::roundTo(close * 1.1, 2) : 0.0},
            {"QLimitDownPrice", type == 3 ? seed_quotes::roundTo(close * 0.9, 2) : 0.0}};
}

}  // namespace SeedQuotes
