#include "seed_quotes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>

#include <QStringList>

#include "seed_data.h"
#include "services/bean/order_rule_models.h"

namespace {

std::mt19937 rngFor(const QString& innerCode, int salt)
{
    return std::mt19937(static_cast<std::uint32_t>(qHash(innerCode) ^ (static_cast<uint>(salt) * 2654435761u)));
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

int decimalsOf(int stockType)
{
    return stockType == 1 ? 3 : 2;
}

QString num(double value, int decimals)
{
    return QString::number(roundTo(value, decimals), 'f', decimals);
}

struct Session {
    int start = 0;  // minute of day
    int end = 0;
};

QList<Session> sessionsOf(int stockType)
{
    QList<Session> out;
    for (const QString& part : SeedQuotes::tradingHours(stockType).split(QLatin1Char('|'))) {
        const QStringList ends = part.split(QLatin1Char('-'));
        const auto minute = [](const QString& hhmm) {
            return hhmm.section(QLatin1Char(':'), 0, 0).toInt() * 60 + hhmm.section(QLatin1Char(':'), 1, 1).toInt();
        };
        out.append({minute(ends.value(0)), minute(ends.value(1))});
    }
    return out;
}

QDate lastWeekday(QDate day)
{
    while (day.dayOfWeek() > 5)
        day = day.addDays(-1);
    return day;
}

// Bar times from the newest back, `count` of them.
QList<QDateTime> barTimes(int stockType, int klineType, int count, const QDateTime& now)
{
    QList<QDateTime> times;
    if (klineType == 24 || klineType == 168 || klineType == 720) {
        QDate day = lastWeekday(now.date());
        if (klineType == 168)
            day = day.addDays(5 - day.dayOfWeek());
        if (klineType == 720)
            day = QDate(day.year(), day.month(), day.daysInMonth());
        for (int i = 0; i < count; ++i) {
            times.append(QDateTime(day, QTime(0, 0)));
            if (klineType == 24)
                day = lastWeekday(day.addDays(-1));
            else if (klineType == 168)
                day = day.addDays(-7);
            else
                day = QDate(day.addMonths(-1).year(), day.addMonths(-1).month(), day.addMonths(-1).daysInMonth());
        }
        return times;
    }
    const QList<Session> sessions = sessionsOf(stockType);
    const int period = std::max(1, klineType);
    QDate day = lastWeekday(now.date());
    int minute = day == now.date() ? now.time().hour() * 60 + now.time().minute() : 24 * 60;
    minute -= minute % period;
    while (times.size() < count) {
        bool inside = false;
        for (const Session& s : sessions)
            inside = inside || (minute >= s.start && minute <= s.end);
        if (inside)
            times.append(QDateTime(day, QTime(minute / 60, minute % 60)));
        minute -= period;
        if (minute < 0) {
            day = lastWeekday(day.addDays(-1));
            minute = 24 * 60 - period;
        }
    }
    return times;
}

}  // namespace

namespace SeedQuotes {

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

int businType(int stockType)
{
    return stockType == 1 ? 5 : stockType == 3 ? 2 : 6;
}

QString currencyOf(int stockType)
{
    return stockType == 1 ? QStringLiteral("HKD") : stockType == 3 ? QStringLiteral("CNY") : QStringLiteral("USD");
}

QString tradingHours(int stockType)
{
    switch (stockType) {
    case 1: return QStringLiteral("09:30-12:00|13:00-16:00");
    case 3: return QStringLiteral("09:30-11:30|13:00-15:00");
    default: return QStringLiteral("21:30-23:59|00:00-04:00");
    }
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

BestPrices bestPrices(const QJsonObject& stock)
{
    const int type = stock.value(QStringLiteral("type")).toInt();
    const int decimals = decimalsOf(type);
    const double last = stock.value(QStringLiteral("lastPrice")).toDouble();
    const double step = MinChangeModel::getMinChangeResult(last, priceBands(type)).value_or(0.01);
    // The first level of the snapshot's book (tick below).
    const double floor = MinChangeModel::floorToStep(last, step);
    return {roundTo(std::max(step, floor), decimals), roundTo(floor + step, decimals)};
}

DayFigures dayFigures(const QString& innerCode)
{
    const size_t hash = qHash(innerCode);
    const double shares = std::round(1.0e8 + static_cast<double>(hash % 900000000));
    return {shares, std::round(shares * 0.8), roundTo(0.65 + static_cast<double>(hash % 170) / 100.0, 2),
            roundTo(8 + static_cast<double>(hash % 4000) / 100.0, 2), roundTo(0.5 + static_cast<double>(hash % 500) / 100.0, 2)};
}

QJsonObject tick(const QJsonObject& stock, const QDateTime& now)
{
    const QString code = stock.value(QStringLiteral("innerCode")).toString();
    const int type = stock.value(QStringLiteral("type")).toInt();
    const int decimals = decimalsOf(type);
    auto rng = rngFor(code, static_cast<int>(now.toSecsSinceEpoch() / 3));
    std::uniform_real_distribution<double> spread(0.0005, 0.003);
    std::uniform_int_distribution<int> qty(1, 400);
    const double last = stock.value(QStringLiteral("lastPrice")).toDouble();
    const double close = stock.value(QStringLiteral("closePrice")).toDouble();
    // The book's levels sit on the price steps of the stock's own bands.
    const double step = MinChangeModel::getMinChangeResult(last, priceBands(type)).value_or(0.01);
    const double bestBid = MinChangeModel::floorToStep(last, step);
    QJsonArray bids, bidQty, asks, askQty;
    for (int level = 1; level <= 5; ++level) {
        bids.append(roundTo(std::max(step, bestBid - (level - 1) * step), decimals));
        asks.append(roundTo(bestBid + level * step, decimals));
        bidQty.append(qty(rng) * 100);
        askQty.append(qty(rng) * 100);
    }
    double open = roundTo(close * (1 + (spread(rng) - 0.0017)), decimals);
    double high = roundTo(std::max({open, last, close}) * (1 + spread(rng)), decimals);
    double low = roundTo(std::min({open, last, close}) * (1 - spread(rng)), decimals);
    double volume = std::round(qty(rng) * 1000.0);
    double turnover = std::round(volume * (high + low) / 2);
    if (stock.contains(QStringLiteral("dayHigh"))) {
        open = stock.value(QStringLiteral("dayOpen")).toDouble();
        high = std::max(stock.value(QStringLiteral("dayHigh")).toDouble(), last);
        low = std::min(stock.value(QStringLiteral("dayLow")).toDouble(), last);
        volume = stock.value(QStringLiteral("dayVolume")).toDouble();
        turnover = stock.value(QStringLiteral("dayTurnover")).toDouble();
    }
    const DayFigures day = dayFigures(code);
    const double shares = day.shares;
    return {{"ContractNo1", code},
            // Local time in 14 digits, as the live quotes carry it.
            {"TAPIDTSTAMP", now.toString(QStringLiteral("yyyyMMddHHmmss"))},
            {"QOpeningPrice", open},
            {"QLastPrice", last},
            {"QHighPrice", high},
            {"QLowPrice", low},
            {"QTotalQty", volume},
            {"QTotalTurnover", turnover},
            {"QAveragePrice", roundTo((high + low + last) / 3, decimals)},
            {"QBidPrice", bids},
            {"QBidQty", bidQty},
            {"QAskPrice", asks},
            {"QAskQty", askQty},
            {"QChangeRate", stock.value(QStringLiteral("risePercent")).toDouble()},
            {"QChangeValue", stock.value(QStringLiteral("riseNum")).toDouble()},
            {"QPreClosingPrice", close},
            {"QTurnoverRatio", roundTo(volume / shares * 100, 4)},
            {"QAmplitude", roundTo((high - low) / close * 100, 2)},
            {"QPeRate", day.peRate},
            {"QDynPbRate", day.pbRate},
            {"QVolRatio", day.volRatio},
            {"QCirculationAmount", day.circulating},
            {"QTotalShares", shares},
            {"QMarketValue", std::round(shares * last)},
            {"QMoneyType", currencyOf(type)},
            {"QEntrustRate", roundTo(spread(rng) * 10000 - 15, 2)},
            {"QLimitUpPrice", type == 3 ? roundTo(close * 1.1, 2) : 0.0},
            {"QLimitDownPrice", type == 3 ? roundTo(close * 0.9, 2) : 0.0}};
}

QJsonArray kLines(const QJsonObject& stock, int klineType, int limit, const QDateTime& now)
{
    const QString code = stock.value(QStringLiteral("innerCode")).toString();
    const int type = stock.value(QStringLiteral("type")).toInt();
    const int decimals = decimalsOf(type);
    const int count = std::clamp(limit, 1, 1000);
    auto rng = rngFor(code, klineType);
    const double scale = klineType >= 24 ? std::sqrt(klineType / 24.0) * 0.018 : 0.002 * std::sqrt(klineType);
    std::normal_distribution<double> move(0.0, scale);
    std::uniform_real_distribution<double> wick(0.0, scale);
    std::uniform_int_distribution<int> lots(50, 5000);
    const QList<QDateTime> times = barTimes(type, klineType, count, now);
    QJsonArray bars;
    // Walked from the newest bar back, so the newest close is the universe's last price.
    double close = stock.value(QStringLiteral("lastPrice")).toDouble();
    for (const QDateTime& time : times) {
        const double open = std::max(0.001, close / (1 + move(rng)));
        const double high = std::max(open, close) * (1 + wick(rng));
        const double low = std::min(open, close) * (1 - wick(rng));
        const qint64 volume = static_cast<qint64>(lots(rng)) * 100 * std::max(1, klineType / 24 + 1);
        const QStringList fields{num(close, decimals), num(high, decimals), QStringLiteral("0"), num(low, decimals),
                                 num(open, decimals), QString::number(volume), time.toString(QStringLiteral("yyyyMMddHHmmss"))};
        bars.append(QJsonObject{{"strkline", fields.join(QLatin1Char('|'))}});
        close = open;
    }
    return bars;
}

QString minuteSeries(const QJsonObject& stock, const QDateTime& now)
{
    const QString code = stock.value(QStringLiteral("innerCode")).toString();
    const int type = stock.value(QStringLiteral("type")).toInt();
    const int decimals = decimalsOf(type);
    const QDate day = lastWeekday(now.date());
    const int nowMinute = day == now.date() ? now.time().hour() * 60 + now.time().minute() : 24 * 60;
    QList<int> minutes;
    for (const Session& s : sessionsOf(type))
        for (int m = s.start; m <= s.end && m <= nowMinute; ++m)
            minutes.append(m);
    if (minutes.isEmpty())
        for (const Session& s : sessionsOf(type))
            for (int m = s.start; m <= s.end; ++m)
                minutes.append(m);

    auto rng = rngFor(code, 7);
    std::normal_distribution<double> move(0.0, 0.0008);
    std::uniform_int_distribution<int> lots(1, 300);
    QList<double> prices(minutes.size());
    double price = stock.value(QStringLiteral("lastPrice")).toDouble();
    for (qsizetype i = prices.size() - 1; i >= 0; --i) {
        prices[i] = price;
        price = std::max(0.001, price / (1 + move(rng)));
    }
    QStringList records;
    double turnover = 0;
    qint64 volumeSum = 0;
    for (qsizetype i = 0; i < minutes.size(); ++i) {
        const qint64 volume = static_cast<qint64>(lots(rng)) * 100;
        turnover += prices[i] * static_cast<double>(volume);
        volumeSum += volume;
        const QString when = QDateTime(day, QTime(minutes[i] / 60, minutes[i] % 60)).toString(QStringLiteral("yyyyMMddHHmmss"));
        QStringList fields{num(turnover / static_cast<double>(volumeSum), decimals), num(prices[i], decimals),
                           QString::number(volume), when};
        if (i == 0)
            fields.prepend(num(stock.value(QStringLiteral("closePrice")).toDouble(), decimals));
        records.append(fields.join(QLatin1Char('|')));
    }
    return records.join(QLatin1Char('+'));
}

}  // namespace SeedQuotes
