#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>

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
// The broker's clock: every time the servers write (quote stamps, chart stamps, trading hours)
// is a Hong Kong time, whatever the machine's zone.
const QTimeZone& brokerZone();
// A moment given on the broker's clock.
QDateTime brokerTime(QDate day, QTime time);
// The zone each market keeps its own hours in: Hong Kong, Shanghai or New York.
const QTimeZone& exchangeZone(int stockType);
// The sessions of the trading day of `now` on the broker's clock, "09:30-12:00|13:00-16:00" and
// the like (a session that runs over the broker's midnight in two pieces, "22:30-23:59|00:00-05:00").
QString tradingHours(int stockType, const QDateTime& now);
// Price-step bands "low,high,step;..." as the order rules carry them.
QString priceBands(int stockType);
// `price` on the nearest step of the bands of `stockType` (one step at least).
double onStep(double price, int stockType);
// Decimals of the prices of `stockType`.
int decimalsOf(int stockType);

// A trading session of one day: its first and its last minute, on the broker's clock. The
// sessions are the exchange's own hours in its own zone; a session that runs over the broker's
// midnight (the US one) comes in two, the second on the next date.
struct Session {
    QDateTime first;
    QDateTime last;
};
// The sessions of `stockType` on the trading day `day` (a date of the exchange's), in order.
QList<Session> sessionsOn(int stockType, QDate day);
// The trading day of `now`: the latest weekday whose first session has begun by `now`.
QDate tradingDay(int stockType, const QDateTime& now);
// Where the session `i` of `sessions` stops trading: at the first second of its last minute
// (12:00:00 ends the Hong Kong morning), or after that minute when the next session carries on
// at once (a US session split at the broker's midnight).
QDateTime sessionEnd(const QList<Session>& sessions, qsizetype i);
// Whether `now` falls in one of the sessions, before their ends.
bool isTrading(int stockType, const QDateTime& now);
// The moment the market last traded by `now`, on the broker's clock: `now` inside a session,
// else the end of the session that ended last.
QDateTime marketTime(int stockType, const QDateTime& now);
// The first moment at or after `at` that the market trades: `at` inside a session, else the
// first minute of the next session (13:00:00 after the Hong Kong lunch break).
QDateTime tradesFrom(int stockType, const QDateTime& at);
// A stretch of time: from its first moment up to its end, which it does not hold.
struct Span {
    QDateTime from;
    QDateTime to;
};
// The stretches between `from` and `to` in which the market trades, in order: each the part of a
// session (up to its end) that lies between them. None when the market is shut all along.
QList<Span> tradingSpans(int stockType, const QDateTime& from, const QDateTime& to);
// Where the charts stamp a period: at its end. The end of the period of `period` minutes that
// holds the session minute `minute` (its start) of the trading day `day`; a session's last period
// ends with the session, and a session's last minute ends with it too (a US evening session's
// at midnight, where the night session carries on). An invalid time for a minute outside them.
QDateTime periodEnd(int stockType, QDate day, const QDateTime& minute, int period);
// The last weekday before `day`.
QDate weekdayBefore(QDate day);
// A moment of the first session of `day` (the trading day `day`, or the weekday before it when
// `day` is a weekend), `seconds` into the session and never in its last minute, so a deal stamped
// up to a minute after it still falls in the session. The session begins on that date on the
// broker's clock in every market: a moment of the past days' records that is never of a later date.
QDateTime inFirstSession(int stockType, QDate day, qint64 seconds);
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
