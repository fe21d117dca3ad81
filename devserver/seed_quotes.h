#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// Quote data of the devserver drawn from the seeded universe: snapshots, K-lines and minute
// series from a random walk that ends at the universe's last price, trading hours and price-step
// bands per market. The same stock and period always give the same data.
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

// The snapshot row of a stock. A stock priced by the live prices carries its day's open, high,
// low, volume and turnover ("dayOpen" ... "dayTurnover"), which the row then shows; its high and
// low always hold the last price.
QJsonObject tick(const QJsonObject& stock, const QDateTime& now);
// Bars newest first; klineType 1, 5, 10, 30, 60 minutes, 24 day, 168 week, 720 month.
QJsonArray kLines(const QJsonObject& stock, int klineType, int limit, const QDateTime& now);
// The minute series of today's sessions up to `now` (the whole day outside them).
QString minuteSeries(const QJsonObject& stock, const QDateTime& now);

}  // namespace SeedQuotes
