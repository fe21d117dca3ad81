#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "services/bean/stock_info.h"

class JsonReader;
class JsonStream;
class JsonWriter;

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
    static StockIndexInfo read(JsonStream& in);
    QJsonObject toJson() const;
    void write(JsonWriter& out) const;
};

// The stock universe reply; also the content of the cache file.
struct RespStockIndex {
    QString msg;
    QString code;
    QList<StockIndexInfo> data;

    static RespStockIndex read(JsonReader& r);
    static RespStockIndex read(JsonStream& in);
    QJsonObject toJson() const;
    bool isOk() const { return code == QLatin1String("0"); }

    // The cache file's form: compact JSON with the keys in the documented order ("msg", "code",
    // "data", and so on down to each instrument's fourteen keys), read and written without a
    // JSON document in between. fromText reads by the same rules as read(JsonReader&);
    // nothing (and the reason in `error`) when the text does not fit.
    static std::optional<RespStockIndex> fromText(QByteArrayView json, QString* error = nullptr);
    QByteArray toText() const;
};
