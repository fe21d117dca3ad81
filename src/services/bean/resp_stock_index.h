#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "services/bean/stock_info.h"

class JsonReader;

// One market area of the universe.
struct StockIndexInfo {
    qint64 id = 0;
    QString name;
    QString marketCode;
    QList<StockInfo> stockList;
    QList<StockInfo> hotPlateList;
    QList<StockInfo> stockIndexList;
    QList<StockInfo> plateList;

    static StockIndexInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

// The stock universe reply; also the content of the cache file.
struct RespStockIndex {
    QString msg;
    QString code;
    QList<StockIndexInfo> data;

    static RespStockIndex read(JsonReader& r);
    QJsonObject toJson() const;
    bool isOk() const { return code == QLatin1String("0"); }
};
