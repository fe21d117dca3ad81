#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// Quote data of the devserver drawn from the seeded universe: snapshots, trading hours and their
// calendar, and price-step bands per market. The charts are the live prices' own (live_prices.h).
namespace SeedQuotes {

// The universe of one size by innerCode and by id, built once per size.
struct Universe {
    QHash<QString, QJsonObject> byCode;
    QHash<qint64, QString> codeById;
    QList<QJsonObject> stocks;   // tradable stocks in universe order
    QList<QJsonObject> indexes;  // the indexes of the three areas
};
const Universe& universe(int instruments);

// Business type of a stock type: 5 Hong Kong (1), 2 mainland China (3), 6 United States.
int businType(int stockType);
QString currencyOf(int stockType);
// "09:30-12:00|13:00-16:00" and the like.
QString tradingHours(int stockType);
// Price-step bands "low,high,step;..." as the order rules carry them.
QString priceBands(int stockType);
// `price` on the nearest step of the bands of `stockType` (one step at least).
double onStep(double price, int stockType);
// Decimals of the prices of `stockType`.
int decimalsOf(int stockType);

// A trading session of one day: its first and its last minute, local time. A session after
// midnight (the US afternoon) falls on the next date.
struct Session {
    QDateTime first;
    QDateTime last;
};
// The sessions of `stockType` on the trading day `day`, in order.
QList<Session> sessionsOn(int stockType, QDate day);
// The trading day of `now`: the latest weekday whose first session has begun by `now`.
QDate tradingDay(int stockType, const QDateTime& now);
// Whether `now` falls in one of the sessions (a session's last minute included).
bool isTrading(int stockType, const QDateTime& now);
// The moment the market last traded by `now`: `now` inside a session, else the last minute of
// the session that ended last.
QDateTime marketTime(int stockType, const QDateTime& now);
// The minutes of the trading day `day` up to `until`, oldest first.
QList<QDateTime> tradingMinutes(int stockType, QDate day, const QDateTime& until);

// The best bid and ask of a stock: its last price cut down to the price step, and one step above,
// as the first level of its snapshot's book shows them. The trading server fills against them.
struct BestPrices {
    double bid = 0;
    double ask = 0;
};
BestPrices bestPrices(const QJsonObject& stock);

// The figures of a stock that stay put through a day (its shares, the part in circulation, the
// volume ratio and the valuation ratios): the snapshot and the live quote carry the same.
struct DayFigures {
    double shares = 0;
    double circulating = 0;
    double volRatio = 0;
    double peRate = 0;
    double pbRate = 0;
};
DayFigures dayFigures(const QString& innerCode);

// The snapshot row of a stock stamped `now`. A stock priced by the live prices carries its day's
// open, high, low, volume and turnover ("dayOpen" ... "dayTurnover"), which the row then shows;
// its high and low always hold the last price.
QJsonObject tick(const QJsonObject& stock, const QDateTime& now);

}  // namespace SeedQuotes
