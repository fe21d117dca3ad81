#include "services/bean/stock_info.h"

#include "common/json_reader.h"
#include "common/json_stream.h"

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
    s.type = static_cast<int>(r.optInteger(QStringLiteral("type")));
    s.state = static_cast<int>(r.optInteger(QStringLiteral("state")));
    s.modifyTime = r.optInteger(QStringLiteral("modifyTime"));
    s.tradeState = static_cast<int>(r.optInteger(QStringLiteral("tradeState")));
    if (const auto t = r.maybeInteger(QStringLiteral("stockType")))
        s.stockType = static_cast<int>(*t);
    return s;
}

StockInfo StockInfo::read(JsonStream& in)
{
    using Null = JsonStream::Null;
    StockInfo s;
    if (!in.enterObject())
        return s;
    bool hasId = false;
    bool hasName = false;
    bool hasCode = false;
    qint64 whole = 0;
    QByteArrayView key;
    // Keys in any order; the switch on the length keeps the comparisons to one or two.
    while (in.nextKey(&key)) {
        bool known = true;
        switch (key.size()) {
        case 2:
            if (key == "id")
                hasId = in.integer(key, &s.id);
            else
                known = false;
            break;
        case 4:
            if (key == "name")
                hasName = in.text(key, &s.name);
            else if (key == "code")
                hasCode = in.text(key, &s.code);
            else if (key == "type")
                s.type = in.integer(key, &whole, Null::Absent) ? static_cast<int>(whole) : 0;
            else
                known = false;
            break;
        case 5:
            if (key == "state")
                s.state = in.integer(key, &whole, Null::Absent) ? static_cast<int>(whole) : 0;
            else
                known = false;
            break;
        case 7:
            if (key == "riseNum" && !in.number(key, &s.riseNum, Null::Absent))
                s.riseNum = 0;
            known = key == "riseNum";
            break;
        case 8:
            if (key == "marketNo" && !in.text(key, &s.marketNo, Null::Absent))
                s.marketNo.clear();
            known = key == "marketNo";
            break;
        case 9:
            if (key == "lastPrice") {
                if (!in.number(key, &s.lastPrice, Null::Absent))
                    s.lastPrice = 0;
            } else if (key == "innerCode") {
                if (!in.text(key, &s.innerCode, Null::Absent))
                    s.innerCode.clear();
            } else if (key == "stockType") {
                if (in.integer(key, &whole, Null::Absent))
                    s.stockType = static_cast<int>(whole);
                else
                    s.stockType.reset();
            } else {
                known = false;
            }
            break;
        case 10:
            if (key == "closePrice") {
                if (!in.number(key, &s.closePrice, Null::Absent))
                    s.closePrice = 0;
            } else if (key == "modifyTime") {
                s.modifyTime = in.integer(key, &whole, Null::Absent) ? whole : 0;
            } else if (key == "tradeState") {
                s.tradeState = in.integer(key, &whole, Null::Absent) ? static_cast<int>(whole) : 0;
            } else {
                known = false;
            }
            break;
        case 11:
            if (key == "risePercent" && !in.number(key, &s.risePercent, Null::Absent))
                s.risePercent = 0;
            known = key == "risePercent";
            break;
        default:
            known = false;
            break;
        }
        if (!known)
            in.skipValue();
        if (!in.ok())
            return s;
    }
    if (!hasId)
        in.missing("id");
    else if (!hasName)
        in.missing("name");
    else if (!hasCode)
        in.missing("code");
    return s;
}

void StockInfo::write(JsonWriter& out) const
{
    out.beginObject();
    out.key(QLatin1StringView("id"));
    out.value(id);
    out.key(QLatin1StringView("name"));
    out.value(name);
    out.key(QLatin1StringView("code"));
    out.value(code);
    out.key(QLatin1StringView("innerCode"));
    out.value(innerCode);
    out.key(QLatin1StringView("marketNo"));
    out.value(marketNo);
    out.key(QLatin1StringView("type"));
    out.value(type);
    out.key(QLatin1StringView("lastPrice"));
    out.value(lastPrice);
    out.key(QLatin1StringView("closePrice"));
    out.value(closePrice);
    out.key(QLatin1StringView("riseNum"));
    out.value(riseNum);
    out.key(QLatin1StringView("risePercent"));
    out.value(risePercent);
    out.key(QLatin1StringView("state"));
    out.value(state);
    out.key(QLatin1StringView("modifyTime"));
    out.value(modifyTime);
    out.key(QLatin1StringView("tradeState"));
    out.value(tradeState);
    out.key(QLatin1StringView("stockType"));
    if (stockType)
        out.value(*stockType);
    else
        out.null();
    out.endObject();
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
