/*
 * Turns the server's replies about positions, orders and the lending pool into plain records and
 * back into JSON, and builds the parameters of the order list request. A reply's read() takes the
 * status texts itself and hands "data" to listOf with the record type, while the way back goes
 * through arrayOf and each record's toJson(). The read functions return their record without
 * asking the reader whether anything failed, so that check belongs to the code that holds the
 * reader. Each key is spelled out once for reading and once for writing, and the two spellings
 * must stay equal for a record to survive the round trip.
 */
#include "services/bean/trade_record_models.h"

#include <QJsonArray>

#include "services/bean/quote_routing_key.h"
#include "utils/common/json_reader.h"

namespace {
namespace trade_record_models {
// Keeps the order of the list, and an empty list gives an empty array, not null. T needs a const
// toJson() whose result can be appended to a QJsonArray.
template <class T>
QJsonArray arrayOf(const QList<T>& values)
{
    QJsonArray out;
    for (const T& v : values)
        out.append(v.toJson());
    return out;
}

// Only an unset optional becomes null, since a default QJsonValue is null. A set value goes out as
// it is, even an empty text: codeOrname holding "" is sent as "", not as null.
template <class T>
QJsonValue orNull(const std::optional<T>& v)
{
    return v ? QJsonValue(*v) : QJsonValue();
}
}  // namespace trade_record_models
}  // namespace

// Puts all six keys in the map whatever the caller has set, so an unset filter is an explicit null
// and not a missing key.
ParamMap ReqStockOrderList::toJson() const
{
    // algoId does not go through orNull because 0 must count as unset too: unset gives null, 0
    // gives null, 37 gives 37. The test for a value has to come before the dereference.
    return {{QStringLiteral("cancel"), cancel},
            {QStringLiteral("type"), trade_record_models::orNull(type)},
            {QStringLiteral("startDate"), trade_record_models::orNull(startDate)},
            {QStringLiteral("endDate"), trade_record_models::orNull(endDate)},
            {QStringLiteral("codeOrname"), trade_record_models::orNull(codeOrname)},
            {QStringLiteral("algoId"), algoId && *algoId != 0 ? QJsonValue(*algoId) : QJsonValue()}};
}

// Fills only what the server sends. todayYk, ykRatio, hkdValue, hkdYk and selected keep their
// defaults, so a list that is read again loses them until the client sets them anew. The defaulted
// operator== compares these fields as well, so a freshly read position can differ from the
// displayed one though the server's data is unchanged.
StockPositionInfo StockPositionInfo::read(JsonReader& r)
{
    StockPositionInfo p;
    p.no = r.text(QStringLiteral("no"));
    p.contractNo = r.text(QStringLiteral("contractNo"));
    p.contractName = r.text(QStringLiteral("contractName"));
    p.openType = r.integer(QStringLiteral("openType"));
    p.openTypeStr = r.text(QStringLiteral("openTypeStr"));
    // The price is read as optional, but the field is a plain double, so the record itself cannot
    // tell a missing price from a real figure.
    p.currentPrice = r.optNumber(QStringLiteral("currentPrice"));
    // This and num use the plain reader, unlike the optional prices and totals around them.
    p.rangeNum = r.number(QStringLiteral("rangeNum"));
    p.num = r.number(QStringLiteral("num"));
    p.currency = r.text(QStringLiteral("currency"));
    p.avgPrice = r.optNumber(QStringLiteral("avgPrice"));
    // Optional, whereas availableCount and beginCount below are read with the plain integer call.
    p.holdCount = r.optInteger(QStringLiteral("holdCount"));
    p.holdYk = r.optNumber(QStringLiteral("holdYk"));
    p.availableCount = r.integer(QStringLiteral("availableCount"));
    p.marketCode = r.text(QStringLiteral("marketCode"));
    p.totalValue = r.optNumber(QStringLiteral("totalValue"));
    p.stockId = r.integer(QStringLiteral("stockId"));
    // The market, which together with innerCode decides the routing key; stockType below plays no
    // part in that.
    p.type = r.integer(QStringLiteral("type"));
    p.innerCode = r.text(QStringLiteral("innerCode"));
    p.beginCount = r.integer(QStringLiteral("beginCount"));
    p.hkdTotalValue = r.optNumber(QStringLiteral("hkdTotalValue"));
    p.stockType = r.integer(QStringLiteral("stockType"));
    p.marginRate = r.optNumber(QStringLiteral("marginRate"));
    // This key and todaybuyvalue are all lower case, unlike their neighbours, and JSON keys are
    // case-sensitive.
    p.lastprice = r.optNumber(QStringLiteral("lastprice"));
    p.todaybuyvalue = r.optNumber(QStringLiteral("todaybuyvalue"));
    return p;
}

// Writes the same 24 keys that read() takes and leaves out the five client-side fields, so live
// figures and the selection do not pass through JSON.
QJsonObject StockPositionInfo::toJson() const
{
    return {{QStringLiteral("no"), no},
            {QStringLiteral("contractNo"), contractNo},
            {QStringLiteral("contractName"), contractName},
            {QStringLiteral("openType"), openType},
            {QStringLiteral("openTypeStr"), openTypeStr},
            {QStringLiteral("currentPrice"), currentPrice},
            {QStringLiteral("rangeNum"), rangeNum},
            {QStringLiteral("num"), num},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("avgPrice"), avgPrice},
            {QStringLiteral("holdCount"), holdCount},
            {QStringLiteral("holdYk"), holdYk},
            {QStringLiteral("availableCount"), availableCount},
            {QStringLiteral("marketCode"), marketCode},
            {QStringLiteral("totalValue"), totalValue},
            {QStringLiteral("stockId"), stockId},
            {QStringLiteral("type"), type},
            {QStringLiteral("innerCode"), innerCode},
            {QStringLiteral("beginCount"), beginCount},
            {QStringLiteral("hkdTotalValue"), hkdTotalValue},
            {QStringLiteral("stockType"), stockType},
            {QStringLiteral("marginRate"), marginRate},
            {QStringLiteral("lastprice"), lastprice},
            {QStringLiteral("todaybuyvalue"), todaybuyvalue}};
}

// Worked out afresh on each call, so it follows any change of type or innerCode. A Hong Kong
// position passes market 1 with its innerCode; callers must be ready for an empty result.
QString StockPositionInfo::routingKey() const
{
    return QuoteRoutingKey::forStock(type, innerCode);
}

// The list is read whatever code says, so callers have to look at code themselves before they take
// an empty list to mean that there are no positions.
RespStockPositionList RespStockPositionList::read(JsonReader& r)
{
    RespStockPositionList l;
    l.code = r.text(QStringLiteral("code"));
    l.msg = r.text(QStringLiteral("msg"));
    l.data = r.listOf<StockPositionInfo>(QStringLiteral("data"));
    return l;
}

QJsonObject RespStockPositionList::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), trade_record_models::arrayOf(data)}};
}

// Leaves selected at false, so a selection must be carried over by the caller when the list is
// refreshed.
StockOrderRecordInfo StockOrderRecordInfo::read(JsonReader& r)
{
    StockOrderRecordInfo o;
    o.userId = r.integer(QStringLiteral("userId"));
    o.orderNo = r.integer(QStringLiteral("orderNo"));
    o.contractNo = r.text(QStringLiteral("contractNo"));
    o.tradeFlag = r.integer(QStringLiteral("tradeFlag"));
    o.tradeFlagStr = r.text(QStringLiteral("tradeFlagStr"));
    o.priceType = r.integer(QStringLiteral("priceType"));
    // Both prices are optional, while the two amounts after them are read with the plain integer
    // call.
    o.orderPrice = r.optNumber(QStringLiteral("orderPrice"));
    o.avgPrice = r.optNumber(QStringLiteral("avgPrice"));
    o.orderAmount = r.integer(QStringLiteral("orderAmount"));
    o.dealAmount = r.integer(QStringLiteral("dealAmount"));
    o.orderDate = r.text(QStringLiteral("orderDate"));
    o.contractName = r.text(QStringLiteral("contractName"));
    o.currency = r.text(QStringLiteral("currency"));
    // Status stays a text although type, priceType and tradeFlag are integers: a filled order has
    // to be compared with "7", not with the number 7.
    o.status = r.text(QStringLiteral("status"));
    o.statusStr = r.text(QStringLiteral("statusStr"));
    o.type = r.integer(QStringLiteral("type"));
    o.typeStr = r.text(QStringLiteral("typeStr"));
    o.marketType = r.integer(QStringLiteral("marketType"));
    o.stockId = r.integer(QStringLiteral("stockId"));
    o.marketCode = r.text(QStringLiteral("marketCode"));
    o.innerCode = r.text(QStringLiteral("innerCode"));
    // Kept as the server's text, like orderDate; nothing here parses or checks either of them.
    o.dModifyTime = r.text(QStringLiteral("dModifyTime"));
    o.businessType = r.integer(QStringLiteral("businessType"));
    return o;
}

// Writes the 23 keys that read() takes; selected is left out as it belongs to the client.
QJsonObject StockOrderRecordInfo::toJson() const
{
    return {{QStringLiteral("userId"), userId},
            {QStringLiteral("orderNo"), orderNo},
            {QStringLiteral("contractNo"), contractNo},
            {QStringLiteral("tradeFlag"), tradeFlag},
            {QStringLiteral("tradeFlagStr"), tradeFlagStr},
            {QStringLiteral("priceType"), priceType},
            {QStringLiteral("orderPrice"), orderPrice},
            {QStringLiteral("avgPrice"), avgPrice},
            {QStringLiteral("orderAmount"), orderAmount},
            {QStringLiteral("dealAmount"), dealAmount},
            {QStringLiteral("orderDate"), orderDate},
            {QStringLiteral("contractName"), contractName},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusStr"), statusStr},
            {QStringLiteral("type"), type},
            {QStringLiteral("typeStr"), typeStr},
            {QStringLiteral("marketType"), marketType},
            {QStringLiteral("stockId"), stockId},
            {QStringLiteral("marketCode"), marketCode},
            {QStringLiteral("innerCode"), innerCode},
            {QStringLiteral("dModifyTime"), dModifyTime},
            {QStringLiteral("businessType"), businessType}};
}

// As with positions, code and msg are only stored, and interpreting them is left to the caller.
RespStockOrderList RespStockOrderList::read(JsonReader& r)
{
    RespStockOrderList l;
    l.code = r.text(QStringLiteral("code"));
    l.msg = r.text(QStringLiteral("msg"));
    l.data = r.listOf<StockOrderRecordInfo>(QStringLiteral("data"));
    return l;
}

QJsonObject RespStockOrderList::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), trade_record_models::arrayOf(data)}};
}

// The lower-case keys are the server's own spelling, so "stockid" and "innercode" here are not
// interchangeable with "stockId" and "innerCode" of the other records.
TradePoolList TradePoolList::read(JsonReader& r)
{
    TradePoolList p;
    p.stockname = r.text(QStringLiteral("stockname"));
    p.stockcode = r.text(QStringLiteral("stockcode"));
    p.stockid = r.integer(QStringLiteral("stockid"));
    p.currency = r.text(QStringLiteral("currency"));
    p.totalCredit = r.integer(QStringLiteral("totalCredit"));
    p.availableCredit = r.integer(QStringLiteral("availableCredit"));
    p.startdate = r.text(QStringLiteral("startdate"));
    p.enddate = r.text(QStringLiteral("enddate"));
    // The only optional key of this record.
    p.innercode = r.optText(QStringLiteral("innercode"));
    return p;
}

// innercode is written even when it is empty, as "" and not as a missing key; selected is not
// written.
QJsonObject TradePoolList::toJson() const
{
    return {{QStringLiteral("stockname"), stockname},
            {QStringLiteral("stockcode"), stockcode},
            {QStringLiteral("stockid"), stockid},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("totalCredit"), totalCredit},
            {QStringLiteral("availableCredit"), availableCredit},
            {QStringLiteral("startdate"), startdate},
            {QStringLiteral("enddate"), enddate},
            {QStringLiteral("innercode"), innercode}};
}

RespTradePoolList RespTradePoolList::read(JsonReader& r)
{
    RespTradePoolList l;
    l.code = r.text(QStringLiteral("code"));
    l.msg = r.text(QStringLiteral("msg"));
    l.data = r.listOf<TradePoolList>(QStringLiteral("data"));
    return l;
}

QJsonObject RespTradePoolList::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), trade_record_models::arrayOf(data)}};
}
