/*
 * Builds the conditions of the deal queries and the export, and reads and writes their rows. Deal
 * records are read strictly, with typed numbers, while summary rows are read leniently and keep
 * their numbers as texts. Errors gather in the JsonReader passed in, so a returned struct counts
 * only once the caller has found the reader ok. The toJson methods turn the structs back into JSON
 * values.
 */
#include "services/bean/deal_history_models.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

ParamMap ReqStockOrderDealList::toJson() const
{
    // The keys are case-sensitive and differ between the three requests: "codeOrname" here and in
    // the summary, "codeOrName" in the export. Making them uniform would change what is sent.
    return {{QStringLiteral("startDate"), startDate},
            {QStringLiteral("endDate"), endDate},
            {QStringLiteral("codeOrname"), codeOrname}};
}

ParamMap ReqStockOrderHzList::toJson() const
{
    return {{QStringLiteral("startTime"), startTime},
            {QStringLiteral("endTime"), endTime},
            {QStringLiteral("codeOrname"), codeOrname},
            {QStringLiteral("userid"), userid}};
}

ParamMap ReqTradeExport::toJson() const
{
    return {{QStringLiteral("dateStart"), dateStart},
            {QStringLiteral("dateEnd"), dateEnd},
            {QStringLiteral("codeOrName"), codeOrName},
            {QStringLiteral("userid"), userid}};
}

StockOrderDealInfo StockOrderDealInfo::read(JsonReader& r)
{
    // These are the strict reads: a missing or wrongly typed key is recorded as an error in r, yet
    // the remaining fields are still read and d is returned. The zeros and empty texts it may then
    // hold are not real values.
    StockOrderDealInfo d;
    d.dealNo = r.integer(QStringLiteral("dealNo"));
    d.contractNo = r.text(QStringLiteral("contractNo"));
    d.tradeFlag = r.integer(QStringLiteral("tradeFlag"));
    d.tradeFlagStr = r.text(QStringLiteral("tradeFlagStr"));
    d.tradeNums = r.integer(QStringLiteral("tradeNums"));
    d.sxf = r.number(QStringLiteral("sxf"));
    d.tradePrice = r.number(QStringLiteral("tradePrice"));
    d.yk = r.number(QStringLiteral("yk"));
    d.tradeTime = r.text(QStringLiteral("tradeTime"));
    d.contractName = r.text(QStringLiteral("contractName"));
    d.currency = r.text(QStringLiteral("currency"));
    d.marketCode = r.text(QStringLiteral("marketCode"));
    d.marketType = r.integer(QStringLiteral("marketType"));
    d.stockId = r.integer(QStringLiteral("stockId"));
    d.innerCode = r.text(QStringLiteral("innerCode"));
    return d;
}

ParamMap StockOrderDealInfo::toJson() const
{
    return {{QStringLiteral("dealNo"), dealNo},
            {QStringLiteral("contractNo"), contractNo},
            {QStringLiteral("tradeFlag"), tradeFlag},
            {QStringLiteral("tradeFlagStr"), tradeFlagStr},
            {QStringLiteral("tradeNums"), tradeNums},
            {QStringLiteral("sxf"), sxf},
            {QStringLiteral("tradePrice"), tradePrice},
            {QStringLiteral("yk"), yk},
            {QStringLiteral("tradeTime"), tradeTime},
            {QStringLiteral("contractName"), contractName},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("marketCode"), marketCode},
            {QStringLiteral("marketType"), marketType},
            {QStringLiteral("stockId"), stockId},
            {QStringLiteral("innerCode"), innerCode}};
}

RespStockOrderDealList RespStockOrderDealList::read(JsonReader& r)
{
    RespStockOrderDealList d;
    d.code = r.text(QStringLiteral("code"));
    d.msg = r.text(QStringLiteral("msg"));
    // The rows share the outcome of the whole reply, unlike the financing option lists, where a
    // bad row is simply skipped.
    d.data = r.listOf<StockOrderDealInfo>(QStringLiteral("data"));
    return d;
}

ParamMap RespStockOrderDealList::toJson() const
{
    // Each row is first made a QJsonObject, the form a QJsonArray can hold. With no deals, "data"
    // is still sent, as an empty array.
    QJsonArray rows;
    for (const StockOrderDealInfo& row : data)
        rows.append(row.toJson().toObject());
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), rows}};
}

StockHzInfoModel StockHzInfoModel::read(JsonReader& r)
{
    // Takes the value whatever its type and keeps its text. A num of 100 gives "100", and a
    // missing num gives "null" rather than an empty text, so testing isEmpty() does not find a
    // missing number. The lambda holds r by reference and is used only within this call.
    const auto textForm = [&r](const char* key) { return JsonReader::textForm(r.value(QLatin1String(key))); };
    StockHzInfoModel m;
    m.cny = r.optText(QStringLiteral("cny"));
    m.code = r.optText(QStringLiteral("code"));
    m.commodityid = textForm("commodityid");
    m.marketCode = textForm("marketCode");
    m.date = r.optText(QStringLiteral("date"));
    m.money = textForm("money");
    m.name = r.optText(QStringLiteral("name"));
    m.num = textForm("num");
    m.price = textForm("price");
    m.tradeType = textForm("tradeType");
    // The one strict read of this row: without this text the reader records an error, while the
    // columns read by optText may be absent.
    m.tradeTypeName = r.text(QStringLiteral("tradeTypeName"));
    m.yk = textForm("yk");
    m.innerCode = r.optText(QStringLiteral("innerCode"));
    return m;
}

ParamMap StockHzInfoModel::toJson() const
{
    // The numeric columns are texts by now and are written as JSON texts: a num that came as 100
    // goes out as "100", and a missing one as the text "null". The output therefore does not
    // restore the types of the original row.
    return {{QStringLiteral("cny"), cny},
            {QStringLiteral("code"), code},
            {QStringLiteral("commodityid"), commodityid},
            {QStringLiteral("marketCode"), marketCode},
            {QStringLiteral("date"), date},
            {QStringLiteral("name"), name},
            {QStringLiteral("money"), money},
            {QStringLiteral("num"), num},
            {QStringLiteral("price"), price},
            {QStringLiteral("tradeType"), tradeType},
            {QStringLiteral("tradeTypeName"), tradeTypeName},
            {QStringLiteral("yk"), yk},
            {QStringLiteral("innerCode"), innerCode}};
}
