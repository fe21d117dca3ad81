#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>

class JsonReader;
class JsonStream;
class JsonWriter;

// One instrument of the universe (stock, index or hot plate), keyed by innerCode. The first
// fourteen fields come from the server; the rest are filled by the quote and list screens and
// start again from their initial values when a copy is made through JSON.
struct StockInfo {
    qint64 id = 0;
    QString name;
    QString code;
    double lastPrice = 0;
    double closePrice = 0;
    double risePercent = 0;
    double riseNum = 0;
    QString marketNo;
    QString innerCode;
    int type = 0;  // 1 Hong Kong, 2 United States, 3 mainland China
    int state = 0;
    qint64 modifyTime = 0;
    int tradeState = 0;

    QString quoteTime;
    double openPrice = 0;
    double highPrice = 0;
    double lowPrice = 0;
    double totalQty = 0;
    std::optional<double> lastQty;
    // One level at 0 until a quote arrives; the lists share one allocation until written.
    QList<double> bidPrices = oneZero();
    QList<double> bidQtys = oneZero();
    QList<double> askPrices = oneZero();
    QList<double> askQtys = oneZero();
    double preClosePrice = 0;
    double limitUpPrice = 0;
    double limitDownPrice = 0;
    std::optional<double> averagePrice;
    std::optional<double> entrustRate;
    std::optional<double> turnoverRatio;
    std::optional<double> totalTurnover;
    std::optional<double> volRatio;
    std::optional<double> amplitude;
    std::optional<double> circulationAmount;
    std::optional<QString> moneyType;
    bool selected = false;
    bool isHolding = false;
    std::optional<int> category;  // 1 tradable stock, 2 index, 3 hot plate
    std::optional<int> stockType;
    QString searchKey;

    static const QList<double>& oneZero();
    static StockInfo read(JsonReader& r);
    // The same rules over a JSON text: reads the object at the stream's position.
    static StockInfo read(JsonStream& in);
    QJsonObject toJson() const;
    // The fourteen JSON keys in the order of toJson().
    void write(JsonWriter& out) const;
    // A copy through JSON: the server's fields only.
    StockInfo copy() const;
};
