#include "services/bean/stock_info.h"

#include "utils/common/json_reader.h"

const QList<double>& StockInfo::oneZero()
{
    static const QList<double> list{0};
    return list;
}

StockInfo StockInfo::read(JsonReader& r)
{
    StockInfo s;
    s.id = r.integer(QStringLiteral("id"));
    s.name = r.text(QStringLiteral("name"));
    s.code = r.text(QStringLiteral("code"));
    s.lastPrice = r.optNumber(QStringLiteral("lastPrice"));
    s.closePrice = r.optNumber(QStringLiteral("closePrice"));
    s.risePercent = r.optNumber(QStringLiteral("risePercent"));
    s.riseNum = r.optNumber(QStringLiteral("riseNum"));
    s.marketNo = r.optText(QStringLiteral("marketNo"));
    s.innerCode = r.optText(QStringLiteral("innerCode"));
    s.type = r.optInt(QStringLiteral("type"));
    s.state = r.optInt(QStringLiteral("state"));
    s.modifyTime = r.optInteger(QStringLiteral("modifyTime"));
    s.tradeState = r.optInt(QStringLiteral("tradeState"));
    s.stockType = r.maybeInt(QStringLiteral("stockType"));
    return s;
}

QJsonObject StockInfo::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("code"), code},
                  {QStringLiteral("innerCode"), innerCode},
                  {QStringLiteral("marketNo"), marketNo},
                  {QStringLiteral("type"), type},
                  {QStringLiteral("lastPrice"), lastPrice},
                  {QStringLiteral("closePrice"), closePrice},
                  {QStringLiteral("riseNum"), riseNum},
                  {QStringLiteral("risePercent"), risePercent},
                  {QStringLiteral("state"), state},
                  {QStringLiteral("modifyTime"), modifyTime},
                  {QStringLiteral("tradeState"), tradeState}};
    o.insert(QStringLiteral("stockType"), stockType ? QJsonValue(*stockType) : QJsonValue());
    return o;
}

StockInfo StockInfo::copy() const
{
    JsonReader r(toJson());
    return read(r);
}
