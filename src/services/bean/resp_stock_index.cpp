#include "services/bean/resp_stock_index.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

StockIndexInfo StockIndexInfo::read(JsonReader& r)
{
    StockIndexInfo g;
    g.id = r.integer(QStringLiteral("id"));
    g.name = r.text(QStringLiteral("name"));
    g.marketCode = r.text(QStringLiteral("marketCode"));
    g.stockList = r.listOf<StockInfo>(QStringLiteral("stockList"));
    g.hotPlateList = r.listOf<StockInfo>(QStringLiteral("hotPlateList"));
    g.stockIndexList = r.listOf<StockInfo>(QStringLiteral("stockIndexList"));
    g.plateList = r.listOf<StockInfo>(QStringLiteral("plateList"));
    return g;
}

QJsonObject StockIndexInfo::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("marketCode"), marketCode},
            {QStringLiteral("stockList"), JsonReader::arrayOf(stockList)},
            {QStringLiteral("hotPlateList"), JsonReader::arrayOf(hotPlateList)},
            {QStringLiteral("stockIndexList"), JsonReader::arrayOf(stockIndexList)},
            {QStringLiteral("plateList"), JsonReader::arrayOf(plateList)}};
}

RespStockIndex RespStockIndex::read(JsonReader& r)
{
    RespStockIndex s;
    s.msg = r.text(QStringLiteral("msg"));
    s.code = r.text(QStringLiteral("code"));  // a numeric code does not read
    s.data = r.listOf<StockIndexInfo>(QStringLiteral("data"));
    return s;
}

QJsonObject RespStockIndex::toJson() const
{
    QJsonArray a;
    for (const StockIndexInfo& g : data)
        a.append(g.toJson());
    return {{QStringLiteral("msg"), msg}, {QStringLiteral("code"), code}, {QStringLiteral("data"), a}};
}
