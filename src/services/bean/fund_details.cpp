/*
 * Converts capital-flow replies from JSON into records and back into key/value maps. The reply
 * record reads its own keys and has the reader build one row per element of the data list; toJson
 * nests the rows the same way. The read functions return a record whatever the reader met, so the
 * caller has to ask the reader whether the input fitted.
 */
#include "services/bean/fund_details.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

FundDetailsInfo FundDetailsInfo::read(JsonReader& r)
{
    FundDetailsInfo f;
    // Kept optional so that a missing status stays distinct from a status of 0; type and direction
    // below are plain integers and cannot show that difference.
    f.status = r.maybeInteger(QStringLiteral("status"));
    f.statusStr = r.optText(QStringLiteral("statusStr"));
    f.createDate = r.optText(QStringLiteral("createDate"));
    f.checkdate = r.optText(QStringLiteral("checkdate"));
    f.currency = r.optText(QStringLiteral("currency"));
    f.money = r.optText(QStringLiteral("money"));
    f.targetAccount = r.optText(QStringLiteral("targetAccount"));
    f.sourceAccount = r.optText(QStringLiteral("sourceAccount"));
    f.orderNo = r.optText(QStringLiteral("orderNo"));
    f.dealNo = r.optText(QStringLiteral("dealNo"));
    f.tradeTime = r.optText(QStringLiteral("tradeTime"));
    f.mark = r.optText(QStringLiteral("mark"));
    f.stockName = r.optText(QStringLiteral("stockName"));
    f.stockCode = r.optText(QStringLiteral("stockCode"));
    f.targetMoney = r.optText(QStringLiteral("targetMoney"));
    f.typestr = r.optText(QStringLiteral("typestr"));
    f.targetCurrency = r.optText(QStringLiteral("targetCurrency"));
    f.type = r.optInteger(QStringLiteral("type"));
    f.direction = r.optInteger(QStringLiteral("direction"));
    return f;
}

ParamMap FundDetailsInfo::toJson() const
{
    // An unset status is written as JSON null, so the key is in the map either way.
    return {{QStringLiteral("status"), status ? QJsonValue(*status) : QJsonValue()},
            {QStringLiteral("statusStr"), statusStr},
            {QStringLiteral("createDate"), createDate},
            {QStringLiteral("checkdate"), checkdate},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("money"), money},
            {QStringLiteral("targetAccount"), targetAccount},
            {QStringLiteral("sourceAccount"), sourceAccount},
            {QStringLiteral("orderNo"), orderNo},
            {QStringLiteral("dealNo"), dealNo},
            {QStringLiteral("tradeTime"), tradeTime},
            {QStringLiteral("mark"), mark},
            {QStringLiteral("stockName"), stockName},
            {QStringLiteral("stockCode"), stockCode},
            {QStringLiteral("targetMoney"), targetMoney},
            {QStringLiteral("typestr"), typestr},
            {QStringLiteral("targetCurrency"), targetCurrency},
            {QStringLiteral("type"), type},
            {QStringLiteral("direction"), direction}};
}

RespFundDetails RespFundDetails::read(JsonReader& r)
{
    RespFundDetails d;
    // Taken as a raw value because the code may come as a number or a text: 200 and "200" both
    // give the text 200.
    d.code = JsonReader::textForm(r.value(QStringLiteral("code")));
    d.data = r.listOf<FundDetailsInfo>(QStringLiteral("data"));
    d.msg = r.optText(QStringLiteral("msg"));
    return d;
}

ParamMap RespFundDetails::toJson() const
{
    QJsonArray rows;
    for (const FundDetailsInfo& row : data)
        rows.append(row.toJson().toObject());
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), rows}};
}

RespFundTransferDetails RespFundTransferDetails::read(JsonReader& r)
{
    RespFundTransferDetails d;
    // The shared read returns the base type, so its result is assigned to the base part of d. That
    // fills the whole record only while the derived struct adds no fields; a new one would have to
    // be read here.
    static_cast<RespFundDetails&>(d) = RespFundDetails::read(r);
    return d;
}
