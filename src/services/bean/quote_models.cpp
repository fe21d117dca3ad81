/*
 * Turns quote requests into parameter maps, and quote replies from JSON into plain structs and
 * back. A reply's read pulls its keys one by one from the JsonReader it is given and takes its
 * rows through listOf. A bad value is not returned or thrown here but recorded in that reader, so
 * a caller has to check the reader before trusting the struct. The helpers in the unnamed
 * namespace handle number lists, optional numbers and a code that may come as text or number.
 */
#include "services/bean/quote_models.h"

#include <optional>

#include <QJsonArray>

#include "utils/common/json_reader.h"

namespace {
namespace quote_models {

// An optional list of numbers: absent or null is an empty list, an element of another type fails.
QList<double> numberList(JsonReader& r, const QString& key)
{
    QList<double> out;
    if (!r.has(key))
        return out;
    const QJsonArray items = r.array(key);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i].isDouble()) {
            // One bad element drops the whole list, so no shortened list gets out. For [1.5, "x"]
            // under QBidPrice the message is: key "QBidPrice"[1] should be a number.
            r.fail(QStringLiteral("key \"%1\"[%2] should be a number").arg(key).arg(i));
            return {};
        }
        out.append(items[i].toDouble());
    }
    return out;
}

// The counterpart of numberList for quantities: an absent key gives an empty list, and one element
// that is not a whole number fails the reader and empties the result.
QList<qint64> wholeList(JsonReader& r, const QString& key)
{
    QList<qint64> out;
    if (!r.has(key))
        return out;
    const QJsonArray items = r.array(key);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The empty optional marks a rejected element, which keeps it apart from a genuine
        // quantity of 0.
        const std::optional<qint64> whole = JsonReader::wholeNumber(items[i]);
        if (!whole) {
            r.fail(QStringLiteral("key \"%1\"[%2] should be a whole number but is %3")
                       .arg(key)
                       .arg(i)
                       .arg(JsonReader::textForm(items[i])));
            return {};
        }
        out.append(*whole);
    }
    return out;
}

// Writes a list of whole numbers, doubles or structs as a JSON array. The branch is picked at
// compile time, so toJson is asked for only when the element is not a number.
template <class T>
QJsonArray arrayOf(const QList<T>& values)
{
    QJsonArray out;
    for (const T& v : values) {
        // The cast gives every whole-number type the one integer form that QJsonValue stores. A
        // list of bool would land here as well and be written as 0 and 1.
        if constexpr (std::is_integral_v<T>)
            out.append(static_cast<qint64>(v));
        else if constexpr (std::is_floating_point_v<T>)
            out.append(v);
        else
            out.append(v.toJson());
    }
    return out;
}

// An empty optional becomes JSON null, the value of a default QJsonValue, so the key stays in the
// object and an unknown value is not written as 0.
QJsonValue maybe(const std::optional<double>& v)
{
    return v ? QJsonValue(*v) : QJsonValue();
}

}  // namespace quote_models
}  // namespace

// isDelay is read at this point, so it has to be set before the map is made; left alone it goes
// out as 0.
ParamMap ReqStockTick::toJson() const
{
    return {{QStringLiteral("businType"), businType},
            {QStringLiteral("contractNo"), contractNo},
            {QStringLiteral("tickType"), tickType},
            {QStringLiteral("isDelay"), isDelay}};
}

// With only businType and contractNo filled in, this asks for day bars (24) with a limit of 200.
ParamMap ReqStockKLine::toJson() const
{
    return {{QStringLiteral("businType"), businType},
            {QStringLiteral("contractNo"), contractNo},
            {QStringLiteral("klineType"), klineType},
            {QStringLiteral("limit"), limit},
            {QStringLiteral("isDelay"), isDelay}};
}

ParamMap ReqStockMinute::toJson() const
{
    return {{QStringLiteral("businType"), businType},
            {QStringLiteral("contractNo"), contractNo},
            {QStringLiteral("isDelay"), isDelay}};
}

// The type goes out as 3 unless it is changed, which leaves id as the field to fill in.
ParamMap ReqTradeTime::toJson() const
{
    return {{QStringLiteral("type"), type}, {QStringLiteral("id"), id}};
}

// ContractNo1 is the one key taken through the plain text reader; the others go through the
// optional readers or the list helpers, so that a partial snapshot can still be read.
TickInfo TickInfo::read(JsonReader& r)
{
    TickInfo t;
    t.contractNo1 = r.text(QStringLiteral("ContractNo1"));
    t.tapidtstamp = r.optText(QStringLiteral("TAPIDTSTAMP"));
    t.qOpeningPrice = r.optNumber(QStringLiteral("QOpeningPrice"));
    t.qLastPrice = r.optNumber(QStringLiteral("QLastPrice"));
    t.qHighPrice = r.optNumber(QStringLiteral("QHighPrice"));
    t.qLowPrice = r.optNumber(QStringLiteral("QLowPrice"));
    // maybeNumber leaves the field empty when the server sends no value. The optNumber fields are
    // plain doubles, where a missing value and 0 look the same.
    t.qTotalQty = r.maybeNumber(QStringLiteral("QTotalQty"));
    t.qTotalTurnover = r.maybeNumber(QStringLiteral("QTotalTurnover"));
    t.qAveragePrice = r.optNumber(QStringLiteral("QAveragePrice"));
    // The price and quantity lists are read independently and their lengths are not compared. Five
    // prices with no QBidQty key give lists of 5 and 0 entries, so code that pairs them by index
    // must check both sizes.
    t.qBidPrice = quote_models::numberList(r, QStringLiteral("QBidPrice"));
    t.qBidQty = quote_models::wholeList(r, QStringLiteral("QBidQty"));
    t.qAskPrice = quote_models::numberList(r, QStringLiteral("QAskPrice"));
    t.qAskQty = quote_models::wholeList(r, QStringLiteral("QAskQty"));
    t.qChangeRate = r.optNumber(QStringLiteral("QChangeRate"));
    t.qChangeValue = r.optNumber(QStringLiteral("QChangeValue"));
    t.qPreClosingPrice = r.optNumber(QStringLiteral("QPreClosingPrice"));
    t.qTurnoverRatio = r.maybeNumber(QStringLiteral("QTurnoverRatio"));
    t.qAmplitude = r.maybeNumber(QStringLiteral("QAmplitude"));
    t.qPeRate = r.optNumber(QStringLiteral("QPeRate"));
    t.qDynPbRate = r.optNumber(QStringLiteral("QDynPbRate"));
    t.qVolRatio = r.maybeNumber(QStringLiteral("QVolRatio"));
    t.qCirculationAmount = r.optNumber(QStringLiteral("QCirculationAmount"));
    t.qTotalShares = r.optNumber(QStringLiteral("QTotalShares"));
    t.qMarketValue = r.optNumber(QStringLiteral("QMarketValue"));
    t.qMoneyType = r.optText(QStringLiteral("QMoneyType"));
    t.qEntrustRate = r.maybeNumber(QStringLiteral("QEntrustRate"));
    t.qLimitUpPrice = r.optNumber(QStringLiteral("QLimitUpPrice"));
    t.qLimitDownPrice = r.optNumber(QStringLiteral("QLimitDownPrice"));
    return t;
}

// Uses the same keys as read. Empty optionals go out as null and empty lists as empty arrays.
// QJsonObject sorts its keys, so the order of the entries here has no effect on the output.
QJsonObject TickInfo::toJson() const
{
    return {{QStringLiteral("ContractNo1"), contractNo1},
            {QStringLiteral("TAPIDTSTAMP"), tapidtstamp},
            {QStringLiteral("QOpeningPrice"), qOpeningPrice},
            {QStringLiteral("QLastPrice"), qLastPrice},
            {QStringLiteral("QHighPrice"), qHighPrice},
            {QStringLiteral("QLowPrice"), qLowPrice},
            {QStringLiteral("QTotalQty"), quote_models::maybe(qTotalQty)},
            {QStringLiteral("QTotalTurnover"), quote_models::maybe(qTotalTurnover)},
            {QStringLiteral("QAveragePrice"), qAveragePrice},
            {QStringLiteral("QBidPrice"), quote_models::arrayOf(qBidPrice)},
            {QStringLiteral("QBidQty"), quote_models::arrayOf(qBidQty)},
            {QStringLiteral("QAskPrice"), quote_models::arrayOf(qAskPrice)},
            {QStringLiteral("QAskQty"), quote_models::arrayOf(qAskQty)},
            {QStringLiteral("QChangeRate"), qChangeRate},
            {QStringLiteral("QChangeValue"), qChangeValue},
            {QStringLiteral("QPreClosingPrice"), qPreClosingPrice},
            {QStringLiteral("QTurnoverRatio"), quote_models::maybe(qTurnoverRatio)},
            {QStringLiteral("QPeRate"), qPeRate},
            {QStringLiteral("QDynPbRate"), qDynPbRate},
            {QStringLiteral("QVolRatio"), quote_models::maybe(qVolRatio)},
            {QStringLiteral("QCirculationAmount"), qCirculationAmount},
            {QStringLiteral("QTotalShares"), qTotalShares},
            {QStringLiteral("QMarketValue"), qMarketValue},
            {QStringLiteral("QMoneyType"), qMoneyType},
            {QStringLiteral("QEntrustRate"), quote_models::maybe(qEntrustRate)},
            {QStringLiteral("QAmplitude"), quote_models::maybe(qAmplitude)},
            {QStringLiteral("QLimitUpPrice"), qLimitUpPrice},
            {QStringLiteral("QLimitDownPrice"), qLimitDownPrice}};
}

RespStockTick RespStockTick::read(JsonReader& r)
{
    RespStockTick t;
    t.code = r.integer(QStringLiteral("code"));
    t.msg = r.text(QStringLiteral("msg"));
    // The count is the server's own figure and is not checked against the rows, so loops should go
    // by the size of data.
    t.count = r.integer(QStringLiteral("count"));
    t.data = r.listOf<TickInfo>(QStringLiteral("data"));
    return t;
}

QJsonObject RespStockTick::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("count"), count},
            {QStringLiteral("data"), quote_models::arrayOf(data)}};
}

// The bar is kept as one text and is neither split nor checked here; a malformed bar passes
// through to whoever parses it.
KLineStrInfo KLineStrInfo::read(JsonReader& r)
{
    return {r.text(QStringLiteral("strkline"))};
}

QJsonObject KLineStrInfo::toJson() const
{
    return {{QStringLiteral("strkline"), strkline}};
}

namespace {
namespace quote_models {
// Quote servers send the code as a text one day and a number the next: both become text.
QString codeText(JsonReader& r)
{
    const QString code = r.textOrNumber(QStringLiteral("code"), QStringLiteral("null"));
    // A failure recorded in the reader, at this key or before it, empties the code, so the text of
    // a failed read cannot pass for a server's answer.
    return r.ok() ? code : QString();
}
}  // namespace quote_models
}  // namespace

RespStockKLine RespStockKLine::read(JsonReader& r)
{
    RespStockKLine k;
    // The code is read first because codeText looks at the state of the whole reader: after msg, a
    // bad msg would blank a good code as well.
    k.code = quote_models::codeText(r);
    k.msg = r.text(QStringLiteral("msg"));
    k.data = r.listOf<KLineStrInfo>(QStringLiteral("data"));
    return k;
}

// The code is written as text whatever form it came in: a reply with the number 0 goes out with
// "0".
QJsonObject RespStockKLine::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), quote_models::arrayOf(data)}};
}

// Shares the strkline key with the K-line rows, but here the text holds a whole series, again left
// unsplit.
MinuteStrInfo MinuteStrInfo::read(JsonReader& r)
{
    return {r.text(QStringLiteral("strkline"))};
}

QJsonObject MinuteStrInfo::toJson() const
{
    return {{QStringLiteral("strkline"), strkline}};
}

RespStockMinute RespStockMinute::read(JsonReader& r)
{
    RespStockMinute m;
    // Comes before the other keys for the same reason as in RespStockKLine::read.
    m.code = quote_models::codeText(r);
    m.msg = r.text(QStringLiteral("msg"));
    m.data = r.listOf<MinuteStrInfo>(QStringLiteral("data"));
    return m;
}

QJsonObject RespStockMinute::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), quote_models::arrayOf(data)}};
}

SubStockMarketInfo SubStockMarketInfo::read(JsonReader& r)
{
    SubStockMarketInfo s;
    s.userType = r.integer(QStringLiteral("userType"));
    // The number is kept as sent; telling real-time from delayed is left to the code that uses it.
    s.open = r.integer(QStringLiteral("open"));
    return s;
}

QJsonObject SubStockMarketInfo::toJson() const
{
    return {{QStringLiteral("userType"), userType}, {QStringLiteral("open"), open}};
}

RespSubStockMarket RespSubStockMarket::read(JsonReader& r)
{
    RespSubStockMarket s;
    s.code = r.text(QStringLiteral("code"));
    s.msg = r.text(QStringLiteral("msg"));
    // Here data is a single object and not a list, so it gets a reader of its own, whose error
    // state is separate from that of r.
    JsonReader data(r.object(QStringLiteral("data")), QStringLiteral("data"));
    s.data = SubStockMarketInfo::read(data);
    // The caller sees only r, so an error of the nested reader has to be handed over or it would
    // go unnoticed. If r has failed already, its earlier error is kept, as it may be the cause of
    // the nested one.
    if (r.ok() && !data.ok())
        r.fail(data.error());
    return s;
}

QJsonObject RespSubStockMarket::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data.toJson()}};
}
